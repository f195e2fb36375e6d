/*
 * Reads and writes line files. readFileBytes loads a capped regular file, splitLines cuts it at
 * CR, LF or CRLF, and joinLines ends every line with CRLF. Writes go through writeFileAtomically,
 * which fills a temporary file beside the target and renames it over the target;
 * removeStaleTemporaries clears such files left behind. The Gb variants convert each line after
 * splitting or before joining.
 */
#include "base/text_lines.h"

#include "base/error.h"
#include "base/gb18030.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace mtv {
namespace {

bool allDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// `name` is `stem` + `marker` + digits.
bool isTemporaryOf(std::string_view name, std::string_view stem, std::string_view marker) {
    // At least one character must follow the marker, and every character after it must be a digit.
    return name.size() > stem.size() + marker.size() && name.substr(0, stem.size()) == stem &&
           name.substr(stem.size(), marker.size()) == marker &&
           allDigits(name.substr(stem.size() + marker.size()));
}

}  // namespace

Lines splitLines(std::string_view bytes) {
    Lines lines;
    size_t start = 0;
    const size_t n = bytes.size();
    for (size_t i = 0; i < n; ++i) {
        const char c = bytes[i];
        if (c != '\r' && c != '\n') continue;
        lines.emplace_back(bytes.substr(start, i - start));
        // A CR directly followed by LF ends one line, not two, so "a\r\n\r\nb" gives a, an empty
        // line and b.
        if (c == '\r' && i + 1 < n && bytes[i + 1] == '\n') ++i;
        start = i + 1;
    }
    // A final break adds no empty line: "a\n" gives one line and "" gives none.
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
        // The last line is ended too, so splitting the result gives back the same lines as long as
        // none contains CR or LF.
        out += "\r\n";
    }
    return out;
}

std::string readFileBytes(const std::filesystem::path& path, size_t maxBytes) {
    const std::string shown = quotedText(utf8FromPath(path));
    // Non-blocking, so that opening a FIFO without a writer returns at once.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) throw Error("无法打开文件" + shown + "：" + systemErrorText(errno));
    struct stat st {};
    // A directory or a FIFO can open and is refused here.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        throw Error("无法读取文件" + shown + "：它不是普通文件");
    }
    // Closes the descriptor and returns the error, which each caller throws at once.
    const auto tooLarge = [&] {
        ::close(fd);
        return Error("无法读取文件" + shown + "：文件大于 " + std::to_string(maxBytes / 1024) +
                     " KB，不是本软件写下的文件");
    };
    if (uint64_t(st.st_size) > maxBytes) throw tooLarge();
    // The file may grow while it is read: never hold more than the cap.
    std::string bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            const int error = errno;
            ::close(fd);
            throw Error("无法读取文件" + shown + "：" + systemErrorText(error));
        }
        if (got == 0) break;
        if (bytes.size() + size_t(got) > maxBytes) throw tooLarge();
        bytes.append(buffer, size_t(got));
    }
    ::close(fd);
    return bytes;
}

bool isAtomicTemporaryName(std::string_view fileName) {
    const size_t at = fileName.rfind(AtomicTemporaryMarker);
    // The marker's last occurrence must have something before it and at least one digit, with
    // nothing but digits, after it.
    return at != std::string_view::npos && at > 0 &&
           allDigits(fileName.substr(at + std::string_view(AtomicTemporaryMarker).size()));
}

void removeStaleTemporaries(const std::filesystem::path& path) {
    namespace fs = std::filesystem;
    const std::string stem = path.filename().string();
    std::error_code ec;
    // Any error while listing the folder ends the scan quietly.
    for (fs::directory_iterator it(path.parent_path(), ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!isTemporaryOf(name, stem, AtomicTemporaryMarker) &&
            !isTemporaryOf(name, stem, ".part"))
            continue;
        std::error_code ignored;
        // Only regular files that are not symbolic links are removed, and errors are ignored.
        if (it->is_regular_file(ignored) && !it->is_symlink(ignored))
            fs::remove(it->path(), ignored);
    }
}

bool hasLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

std::string withoutLineBreaks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') {
            out += text[i];
            continue;
        }
        // A run of breaks becomes one space, so "a\r\n\nb" gives "a b".
        out += ' ';
        while (i + 1 < text.size() && (text[i + 1] == '\r' || text[i + 1] == '\n')) ++i;
    }
    return out;
}

void writeFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
    const std::string shown = utf8FromPath(path);
    std::filesystem::path temp = path;
    // The temporary sits beside the target, so the rename stays within one file system; O_TRUNC
    // reuses any leftover file of the same name.
    temp += AtomicTemporaryMarker + std::to_string(std::random_device{}() % 1000000);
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
    // fsync puts the data on disk before the rename makes the target name point at it.
    if (!error && ::fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && !error) error = errno;
    if (!error && std::rename(temp.c_str(), path.c_str()) != 0) error = errno;
    // On any failure the temporary is removed, the target is left as it was, and the first error
    // is reported under the target's name.
    if (error) {
        ::unlink(temp.c_str());
        throw Error("无法写入文件" + quotedText(shown) + "：" + systemErrorText(error));
    }
}

Lines readLines(const std::filesystem::path& path) {
    return splitLines(readFileBytes(path, LineFileMaxBytes));
}

void writeLines(const std::filesystem::path& path, const Lines& lines) {
    Lines single;
    single.reserve(lines.size());
    // Breaks inside an entry become spaces, so each entry is written as one line and reads back as
    // one.
    for (const auto& l : lines) single.push_back(withoutLineBreaks(l));
    writeFileAtomically(path, joinLines(single));
}

Lines readGbLinesAsUtf8(const std::filesystem::path& path) {
    Lines lines = readLines(path);
    // Splitting before converting is sound, because no byte of a GB18030 multibyte sequence is CR
    // or LF.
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
