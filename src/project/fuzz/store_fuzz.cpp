// Feeds arbitrary bytes through the project store's real loader: the input
// becomes the three store files (mtvinfo, Lsourcepic, sourcepic) in a temp
// folder, LoadProject reads them, and a project that loaded must come back
// unchanged from a save and a second load.
//
//   CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DMTVMAKER_FUZZ=ON
//   ninja -C build-fuzz store_fuzz
//   build-fuzz/bin/store_fuzz -dict=src/project/fuzz/store.dict \
//       src/project/fuzz/corpus/store_fuzz
#include "base/fuzz/scratch_folder.h"
#include "base/gb18030.h"
#include "base/startup.h"
#include "base/text_lines.h"
#include "project/project_store.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace mtv;

// The input: a byte whose low three bits say which files exist, then the
// files' contents in the order mtvinfo, Lsourcepic, sourcepic, each ended
// by a record separator.
constexpr char FileSeparator = '\x1E';
constexpr const char* FileNames[] = {ProjectStore::SettingsFile, ProjectStore::PhotoListFile,
                                     ProjectStore::PreparedListFile};

fs::path folder;

void writeStoreFiles(const uint8_t* data, size_t size) {
    std::error_code ec;
    for (const char* name : FileNames) fs::remove(folder / name, ec);
    if (size == 0) return;
    const unsigned present = data[0];
    std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    for (int i = 0; i < 3; ++i) {
        const size_t end = rest.find(FileSeparator);
        const std::string_view content = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (present & (1u << i)) writeFileAtomically(folder / FileNames[i], content);
    }
}

// A loaded project is what its files say: saved and loaded again, it is the same.
void checkRoundTrip(const ProjectStore& store, const ProjectState& first) {
    store.SaveProject(first);
    ProjectState second;
    const ProjectLoad again = store.LoadProject(second);
    if (again.Error) __builtin_trap();
    if (second.Photos != first.Photos || second.PreparedPaths != first.PreparedPaths)
        __builtin_trap();
    if (!first.SongPath.empty() &&
        ProjectStore::settingsLines(second) != ProjectStore::settingsLines(first))
        __builtin_trap();
}

}  // namespace

// libmediainfo, which the load's song probe calls, keeps a few buffers of
// its own past the probe in some paths; they are not the store's.
extern "C" const char* __lsan_default_suppressions() { return "leak:libmediainfo.so\n"; }

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    mtv::prepareProcess();
    folder = mtv::fuzz::makeScratchFolder("store_fuzz");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    writeStoreFiles(data, size);
    const ProjectStore store(folder);
    ProjectState state;
    const ProjectLoad load = store.LoadProject(state);
    if (load.NewProject != (size == 0 || (data[0] & 7) == 0)) __builtin_trap();
    if (!load.Error && !load.NewProject) checkRoundTrip(store, state);
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) fs::remove(entry.path(), ec);
    return 0;
}
