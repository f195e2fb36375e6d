/*
 * Turns system error numbers into short Chinese phrases and wraps texts in Chinese quotation
 * marks; Error messages are built from these two pieces.
 */
#include "base/error.h"

#include <cerrno>
#include <cstring>

namespace mtv {

std::string quotedText(std::string_view text) { return "“" + std::string(text) + "”"; }

std::string systemErrorText(int code) {
    // Codes a user meets with files get a fixed phrase, with EACCES and EPERM sharing one, as
    // EMFILE and ENFILE do; any other code shows its number and the C library's strerror text.
    switch (code) {
    case ENOENT:
        return "文件或文件夹不存在";
    case EACCES:
    case EPERM:
        return "没有访问权限";
    case ENOSPC:
        return "磁盘空间不足";
    case EDQUOT:
        return "超出了磁盘配额";
    case EROFS:
        return "磁盘是只读的";
    case EISDIR:
        return "这是一个文件夹";
    case ENOTDIR:
        return "路径中有一部分不是文件夹";
    case EEXIST:
        return "已经存在同名的文件";
    case ENAMETOOLONG:
        return "文件名太长";
    case EMFILE:
    case ENFILE:
        return "打开的文件太多";
    case ENOMEM:
        return "内存不足";
    case EBUSY:
        return "文件正在被使用";
    case EIO:
        return "读写磁盘时出错";
    default:
        return "系统错误 " + std::to_string(code) + "（" + std::strerror(code) + "）";
    }
}

}  // namespace mtv
