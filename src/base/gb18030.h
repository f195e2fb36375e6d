#pragma once
// The system's texts on disk are in GB18030 (a superset of GBK that loses
// nothing); inside the program texts are UTF-8. These convert at the boundary.
#include <QString>
#include <filesystem>
#include <string>
#include <string_view>

namespace mtv {

// UTF-8 to GB18030. Every Unicode character has a GB18030 form; malformed
// UTF-8 bytes become '?'.
std::string utf8ToGb(std::string_view utf8);

// GB18030 to UTF-8. Bytes that are not GB18030 become U+FFFD, so a garbled
// file still reads as text.
std::string gbToUtf8(std::string_view gb);

// True when the whole text is well-formed GB18030.
bool isValidGb(std::string_view gb);

QString qStringFromGb(std::string_view gb);
std::string gbFromQString(const QString& text);

inline QString qs(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}
inline std::string u8(const QString& text) { return text.toStdString(); }

// File names on disk are UTF-8; a path kept as a UTF-8 text becomes a path here.
std::filesystem::path pathFromUtf8(std::string_view utf8);
std::string utf8FromPath(const std::filesystem::path& path);

}  // namespace mtv
