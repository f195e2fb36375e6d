#include "base/text_lines.h"

#include "base/error.h"
#include "base/gb18030.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <unistd.h>

namespace mtv {

Lines splitLines(std::string_view bytes) {
    Lines lines;
    size_t start = 0;
    const size_t n = bytes.size();
    for (size_t i = 0; i < n; ++i) {
        const char c = bytes[i];
        if (c != '\r' && c != '\n') continue;
        lines.emplace_back(bytes.substr(start, i - start));
        if (c == '\r' && i + 1 < n && bytes[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < n) lines.emplace_back(bytes.substr(start));
    return lines;
}

std::string joinLines(const Lines& lines) {
    std::string out;
    size_t total = 0;
    for (const auto& l : lines) total += l.size() + 2;
    out.reserve(total);
    for (const auto& l : lines) {
        out += l;
        out += "\r\n";
    }
    return out;
}

std::string readFileBytes(const std::filesystem::path& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        throw Error("无法打开文件" + quotedText(utf8FromPath(path)) + "：" +
                    systemErrorText(errno));
    std::string bytes;
    char buffer[65536];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, got);
    const bool failed = std::ferror(f);
    std::fclose(f);
    if (failed) throw Error("无法读取文件" + quotedText(utf8FromPath(path)) + "：读写磁盘时出错");
    return bytes;
}

void writeFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
    const std::string shown = utf8FromPath(path);
    std::filesystem::path temp = path;
    temp += ".part" + std::to_string(std::random_device{}() % 100000);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) throw Error("无法写入文件" + quotedText(shown) + "：" + systemErrorText(errno));
    const char* p = bytes.data();
    size_t left = bytes.size();
    int error = 0;
    while (left > 0) {
        const ssize_t w = ::write(fd, p, left);
        if (w < 0) {
            if (errno == EINTR) continue;
            error = errno;
            break;
        }
        p += w;
        left -= size_t(w);
    }
    if (!error && ::fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && !error) error = errno;
    if (!error && std::rename(temp.c_str(), path.c_str()) != 0) error = errno;
    if (error) {
        ::unlink(temp.c_str());
        throw Error("无法写入文件" + quotedText(shown) + "：" + systemErrorText(error));
    }
}

Lines readLines(const std::filesystem::path& path) { return splitLines(readFileBytes(path)); }

void writeLines(const std::filesystem::path& path, const Lines& lines) {
    writeFileAtomically(path, joinLines(lines));
}

Lines readGbLinesAsUtf8(const std::filesystem::path& path) {
    Lines lines = readLines(path);
    for (auto& l : lines) l = gbToUtf8(l);
    return lines;
}

void writeUtf8LinesAsGb(const std::filesystem::path& path, const Lines& utf8Lines) {
    Lines gb;
    gb.reserve(utf8Lines.size());
    for (const auto& l : utf8Lines) gb.push_back(utf8ToGb(l));
    writeLines(path, gb);
}

}  // namespace mtv
