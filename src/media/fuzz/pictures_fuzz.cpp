// Feeds arbitrary bytes through the picture readers the way a photo or a
// border file goes: the file checks and the decoders (BMP, JPEG, PNG, GIF,
// chosen by content) of MclSimpleReadImage; bytes that look like a metafile
// go through the drawing the helper program runs (wmf_drawing.h), here in
// this process so that the fuzzer sees it: the record checks, then libwmf.
//
//   CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DMTVMAKER_FUZZ=ON
//   ninja -C build-fuzz pictures_fuzz
//   build-fuzz/bin/pictures_fuzz -max_total_time=600 CORPUS_DIR src/media/fuzz/corpus/pictures_fuzz
#include "base/startup.h"
#include "media/mcl.h"
#include "media/wmf_drawing.h"
#include "media/wmf_records.h"

#include <QGuiApplication>
#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

std::string pictureFile;

void writeFile(const uint8_t* data, size_t size) {
    FILE* out = std::fopen(pictureFile.c_str(), "wb");
    if (!out) std::abort();
    if (size) std::fwrite(data, 1, size, out);
    std::fclose(out);
}

}  // namespace

extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    mtv::prepareProcess();
    static QGuiApplication app(*argc, *argv);
    pictureFile = "/tmp/pictures_fuzz-" + std::to_string(::getpid()) + ".pic";
    std::atexit([] { std::remove(pictureFile.c_str()); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    if (mtv::media::looksLikeWmf(bytes)) {
        // A small raster: the same records drawn, many more files a second.
        mtv::media::drawWmfAsPng(bytes, {{64, 48}, {256, 256}});
        return 0;
    }
    writeFile(data, size);
    auto image = mtv::MclImgCreate();
    mtv::MclSimpleReadImage(pictureFile, 0, *image);
    return 0;
}
