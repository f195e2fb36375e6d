#pragma once
// The folder a fuzz target writes its files into: one per process, in memory
// where there is one, removed when the process ends.
#include <cstdlib>
#include <filesystem>
#include <stdlib.h>
#include <string>
#include <system_error>

namespace mtv::fuzz {

inline std::filesystem::path makeScratchFolder(const std::string& name) {
    namespace fs = std::filesystem;
    static fs::path folder;
    const char* shm = "/dev/shm";
    const fs::path base = fs::is_directory(shm) ? fs::path(shm) : fs::temp_directory_path();
    std::string pattern = (base / (name + ".XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) std::abort();
    folder = pattern;
    std::atexit([] {
        std::error_code ec;
        fs::remove_all(folder, ec);
    });
    return folder;
}

}  // namespace mtv::fuzz
