/*
 * Finds the application home and the installed data folder from an explicit path, environment
 * variables and the running program's location, and creates or seeds folders in the home. resolve
 * and dataFolder both rely on envPath, which treats an unset or empty variable as absent, and on
 * executableFolder, which reads /proc/self/exe. copyShippedFolder copies out of dataFolder, so
 * MTVMAKER_DATA changes both where data is read and what a new home receives.
 */
#include "base/app_home.h"

#include "base/error.h"
#include "base/gb18030.h"

#include <cstdlib>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace mtv {
namespace {

std::optional<fs::path> envPath(const char* name) {
    const char* value = std::getenv(name);
    // An empty value counts as unset, so an exported but blank MTVMAKER_HOME falls through to the
    // next choice.
    if (!value || !*value) return std::nullopt;
    return fs::path(value);
}

bool writableFolder(const fs::path& folder) { return ::access(folder.c_str(), W_OK) == 0; }

}  // namespace

AppHome AppHome::resolve(const std::optional<fs::path>& given) {
    if (given && !given->empty()) return AppHome(fs::absolute(*given));
    if (auto env = envPath("MTVMAKER_HOME")) return AppHome(fs::absolute(*env));
    const fs::path exe = executableFolder();
    // The program's folder is empty when /proc/self/exe cannot be read, and it is used only when
    // the process may write into it.
    if (!exe.empty() && writableFolder(exe)) return AppHome(exe);
    fs::path data;
    if (auto xdg = envPath("XDG_DATA_HOME")) data = *xdg;
    else if (auto home = envPath("HOME")) data = *home / ".local" / "share";
    else data = fs::temp_directory_path();
    return AppHome(data / "mtvmaker");
}

void AppHome::ensureExists() const {
    // Throws at the first folder that cannot be made; temp is never created here.
    for (const fs::path& folder : {root_, musicFolder(), videoFolder()}) {
        std::error_code ec;
        fs::create_directories(folder, ec);
        if (ec)
            throw Error("无法创建文件夹" + quotedText(utf8FromPath(folder)) + "：" +
                        systemErrorText(ec.value()));
    }
}

fs::path executableFolder() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // The symlink target's parent; on failure an empty path, which makes dataFolder look for
    // share/mtvmaker relative to the current directory.
    return ec ? fs::path() : exe.parent_path();
}

fs::path dataFolder() {
    if (auto env = envPath("MTVMAKER_DATA")) return *env;
    const fs::path installed = executableFolder().parent_path() / "share" / "mtvmaker";
    std::error_code ec;
    if (fs::is_directory(installed, ec)) return installed;
    return fs::path(MTVMAKER_SOURCE_DATA_DIR);
}

void copyShippedFolder(const fs::path& name, const fs::path& target) {
    std::error_code ec;
    // A target that exists and holds anything is left alone; lookup errors in ec are ignored here.
    if (fs::exists(target, ec) && !fs::is_empty(target, ec)) return;
    const fs::path shipped = dataFolder() / name;
    if (!fs::is_directory(shipped, ec)) return;
    fs::create_directories(target, ec);
    if (ec) return;
    // skip_existing keeps files already in the target and copies only the missing ones.
    fs::copy(shipped, target, fs::copy_options::recursive | fs::copy_options::skip_existing, ec);
}

}  // namespace mtv
