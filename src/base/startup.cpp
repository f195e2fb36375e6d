#include "base/startup.h"

#include "base/fonts.h"

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <langinfo.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace mtv {

void prepareProcess() {
    std::setlocale(LC_ALL, "");
    const char* codeset = nl_langinfo(CODESET);
    if (!codeset || std::strcmp(codeset, "UTF-8") != 0) {
        for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8"}) {
            if (std::setlocale(LC_CTYPE, name)) {
                ::setenv("LC_CTYPE", name, 1);
                break;
            }
        }
    }
    // Numbers are written and read with "." whatever the user's locale says.
    std::setlocale(LC_NUMERIC, "C");
    // Qt wants a private runtime folder; a session without one (CI, ssh)
    // gets one of its own instead of a warning on every start.
    if (!std::getenv("XDG_RUNTIME_DIR")) {
        const std::string runtime = "/tmp/mtvmaker-runtime-" + std::to_string(::getuid());
        ::mkdir(runtime.c_str(), 0700);
        struct stat info {};
        if (::lstat(runtime.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
            info.st_uid == ::getuid() && (info.st_mode & 077) == 0)
            ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    }
#ifdef __GLIBC__
    // A video's frames are megabytes each and come and go many times a
    // second: freed frames stay with the process for the next ones instead
    // of going back to the system and being faulted in again page by page.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
#endif
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (!std::getenv("QT_QPA_PLATFORM") && (!display || !*display) && (!wayland || !*wayland))
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
}

void prepareFonts() { installFontSubstitutes(); }

}  // namespace mtv
