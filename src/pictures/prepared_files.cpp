#include "pictures/prepared_files.h"

#include "base/gb18030.h"

#include <system_error>

namespace fs = std::filesystem;

namespace mtv {
namespace {

bool isFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

fs::path withJpgAppended(fs::path p) {
    p += ".jpg";
    return p;
}

}  // namespace

std::string preparedBaseName(std::string_view sourcePath) {
    const size_t slash = sourcePath.rfind('/');
    std::string_view name =
        slash == std::string_view::npos ? sourcePath : sourcePath.substr(slash + 1);
    const size_t dot = name.rfind('.');
    if (dot != std::string_view::npos) name = name.substr(0, dot);
    return std::string(name);
}

fs::path preparedTarget(const fs::path& tempFolder, std::string_view sourcePath) {
    return tempFolder / pathFromUtf8(preparedBaseName(sourcePath) + ".jpg");
}

fs::path preparedOutputFor(const fs::path& tempFolder, std::string_view sourcePath) {
    const fs::path target = preparedTarget(tempFolder, sourcePath);
    std::error_code ec;
    return fs::exists(target, ec) ? withJpgAppended(target) : target;
}

std::optional<fs::path> lookUpPreparedFile(const fs::path& tempFolder,
                                           std::string_view sourcePath) {
    const fs::path target = preparedTarget(tempFolder, sourcePath);
    if (isFile(target)) return target;
    const fs::path doubled = withJpgAppended(target);
    if (isFile(doubled)) return doubled;
    return std::nullopt;
}

}  // namespace mtv
