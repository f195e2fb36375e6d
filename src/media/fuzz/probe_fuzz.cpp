// Feeds arbitrary bytes through the media probe the way a song or a clip
// goes: written to a file, probed with libmediainfo, and the probe turned
// into the texts the title window shows.
//
//   CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DMTVMAKER_FUZZ=ON
//   ninja -C build-fuzz probe_fuzz
//   build-fuzz/bin/probe_fuzz -max_total_time=600 CORPUS_DIR src/media/fuzz/corpus/probe_fuzz
#include "base/error.h"
#include "base/startup.h"
#include "media/probe.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

std::string mediaFile;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    mtv::prepareProcess();
    mediaFile = "/tmp/probe_fuzz-" + std::to_string(::getpid()) + ".media";
    std::atexit([] { std::remove(mediaFile.c_str()); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FILE* out = std::fopen(mediaFile.c_str(), "wb");
    if (!out) std::abort();
    if (size) std::fwrite(data, 1, size, out);
    std::fclose(out);
    const mtv::ClipInfo clip = mtv::ClipInfo::fromProbe(mediaFile);
    clip.secondsValue();
    // The play-time texts the probe reads, straight from the bytes.
    try {
        mtv::ParsePlayTime(
            std::string_view(reinterpret_cast<const char*>(data), std::min<size_t>(size, 64)));
    } catch (const mtv::Error&) {
    }
    return 0;
}
