/*
 * TempFolder picks a random folder name that does not exist yet and removes the whole tree when
 * destroyed; writeBytes and readBytes move raw bytes to and from files inside it.
 */
#include "support/temp_folder.h"

#include "base/gb18030.h"

#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <sstream>

namespace fs = std::filesystem;

namespace mtv::test {

TempFolder::TempFolder() {
    std::random_device rd;
    for (;;) {
        path_ = fs::temp_directory_path() / ("mtvmaker-test-" + std::to_string(rd()));
        // create_directory returns false when the name is already taken, so another number is
        // tried.
        if (fs::create_directory(path_)) break;
    }
}

TempFolder::~TempFolder() {
    std::error_code ec;
    // Owner permissions are restored first so that a folder a test locked can still be removed.
    // Errors are swallowed so that the destructor never throws.
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path_, ec);
}

fs::path TempFolder::operator/(std::string_view name) const { return path_ / pathFromUtf8(name); }

void writeBytes(const fs::path& file, std::string_view bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    // ASSERT_TRUE returns only from this function; the calling test goes on.
    ASSERT_TRUE(out.good()) << "cannot write " << file;
}

std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace mtv::test
