// Feeds arbitrary bytes through the title card's real file readers: the input
// is `topinfo` or `Lfontstyle` by its first byte; what was read must come
// back unchanged from a write and a second read.
//
//   CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DMTVMAKER_FUZZ=ON
//   ninja -C build-fuzz title_files_fuzz
//   build-fuzz/bin/title_files_fuzz src/title/fuzz/corpus/title_files_fuzz
#include "base/fuzz/scratch_folder.h"
#include "base/startup.h"
#include "base/text_lines.h"
#include "title/title_card.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace mtv;

fs::path folder;

void checkTopInfo(const fs::path& file) {
    const auto first = readTopInfo(file);
    if (!first) __builtin_trap();
    writeTopInfo(file, *first);
    const auto second = readTopInfo(file);
    if (!second || second->Texts != first->Texts || second->TitleClipPath != first->TitleClipPath ||
        second->EndingClipPath != first->EndingClipPath)
        __builtin_trap();
    titleSummaryOf(first->Texts);
}

void checkFontStyles(const fs::path& file) {
    const LineStyleTable first = readFontStyles(file);
    for (int i = 0; i < TitleLineCount; ++i) {
        const TitleLine line = titleLineFrom("L", first[size_t(i)]);
        if (line.FontSize < TitleLine::MinFontSize || line.FontSize > TitleLine::MaxFontSize)
            __builtin_trap();
    }
    writeFontStyles(file, first);
    if (readFontStyles(file) != first) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    mtv::prepareProcess();
    folder = mtv::fuzz::makeScratchFolder("title_files_fuzz");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const bool topinfo = (data[0] & 1) == 0;
    const fs::path file = folder / (topinfo ? TopInfoFileName : "Lfontstyle");
    writeFileAtomically(file, std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
    if (topinfo) checkTopInfo(file);
    else checkFontStyles(file);
    std::error_code ec;
    fs::remove(file, ec);
    return 0;
}
