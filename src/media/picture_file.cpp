/*
 * Opens a picture file in three checked steps: with O_NONBLOCK, so opening a FIFO returns at once,
 * then `fstat` on the descriptor for a regular file, then the size against the limit. Only then is
 * blocking mode restored and the descriptor handed to the QFile, which closes it itself from then
 * on.
 */
#include "media/picture_file.h"

#include "base/error.h"
#include "base/gb18030.h"
#include "media/mcl_error.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mtv::media {

// The open does not wait for a FIFO's writer, and the checks are made on
// what was opened, not on the path.
bool openPictureFile(const std::string& path, QFile& file) {
    const int fd = ::open(pathFromUtf8(path).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        // A missing file gets its own message; every other open error gets the system's text.
        if (error == ENOENT) return fail(MclErrorFileMissing, "图片" + inQuotes(path) + "不存在");
        return fail(MclErrorFileMissing,
                    "无法打开图片" + inQuotes(path) + "：" + systemErrorText(error));
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return fail(MclErrorUnreadable, "无法读取图片" + inQuotes(path) + "：不是普通文件");
    }
    if (info.st_size > kMaxPictureFileBytes) {
        ::close(fd);
        return fail(MclErrorTooLarge, "图片" + inQuotes(path) + "太大，无法打开（文件超过 " +
                                          std::to_string(kMaxPictureFileBytes >> 20) + " MB）");
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // When QFile refuses the descriptor, it has not taken ownership of it, so the descriptor is
    // closed here.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return fail(MclErrorFileMissing, "无法打开图片" + inQuotes(path) + "：读取文件时出错");
    }
    return true;
}

}  // namespace mtv::media
