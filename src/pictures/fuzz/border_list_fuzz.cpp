// Feeds arbitrary bytes through the border library's real list reader: the
// input is the list file `frame`; the lists read must be parallel, name the
// border folder, and come back unchanged from a write and a second read.
//
//   CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DMTVMAKER_FUZZ=ON
//   ninja -C build-fuzz border_list_fuzz
//   build-fuzz/bin/border_list_fuzz src/pictures/fuzz/corpus/border_list_fuzz
#include "base/fuzz/scratch_folder.h"
#include "base/gb18030.h"
#include "base/startup.h"
#include "base/text_lines.h"
#include "pictures/border_list.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace mtv;

fs::path folder;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    mtv::prepareProcess();
    folder = mtv::fuzz::makeScratchFolder("border_list_fuzz");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fs::path file = folder / BorderListFileName;
    writeFileAtomically(file, std::string_view(reinterpret_cast<const char*>(data), size));
    BorderList first;
    LoadBorderList(folder, first);
    if (first.Names.size() != first.Paths.size()) __builtin_trap();
    const std::string prefix = utf8FromPath(folder) + "/";
    for (int i = 0; i < first.count(); ++i) {
        if (first.Paths[size_t(i)] != prefix + first.Names[size_t(i)]) __builtin_trap();
        if (first.pathForIndexText(std::to_string(i)) != first.Paths[size_t(i)]) __builtin_trap();
    }
    if (!first.empty() && first.pathForIndexText("garbage") != first.Paths[0]) __builtin_trap();
    writeUtf8LinesAsGb(file, first.Names);
    BorderList second;
    LoadBorderList(folder, second);
    if (second.Names != first.Names) __builtin_trap();
    return 0;
}
