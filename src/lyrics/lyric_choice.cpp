/*
 * Works out which lyric file goes with a chosen song. sameNamedLyric replaces the song's last
 * three characters with "ksc" and then "lrc", and looks each up with findFileIgnoringCase. That
 * lookup tries the exact path first, then scans the folder for a name that differs only in letter
 * case. Paths travel as UTF-8 strings and become filesystem paths only for the lookups.
 */
#include "lyrics/lyric_choice.h"

#include "base/gb18030.h"
#include "lyrics/lyric_files.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace fs = std::filesystem;

namespace mtv {
namespace {

std::string fileNameOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool sameIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) ==
                      std::toupper(static_cast<unsigned char>(y));
           });
}

bool isFile(const fs::path& path) {
    std::error_code error;
    // A lookup error counts as absent, and a directory with the wanted name is never taken as a
    // file.
    return fs::exists(path, error) && !fs::is_directory(path, error);
}

// The path without its last three characters (the extension letters).
std::string withoutLastThreeCharacters(const std::string& utf8) {
    size_t end = utf8.size();
    // Steps back over whole UTF-8 characters by skipping continuation bytes (10xxxxxx), so
    // "Song.mp3" keeps "Song." and a path of fewer than three characters becomes empty.
    for (int dropped = 0; dropped < 3 && end > 0; ++dropped) {
        do --end;
        while (end > 0 && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80);
    }
    return utf8.substr(0, end);
}

}  // namespace

std::optional<std::string> findFileIgnoringCase(const std::string& path) {
    const fs::path file = pathFromUtf8(path);
    if (isFile(file)) return path;
    const std::string wanted = fileNameOf(path);
    // A bare file name is searched for in the current directory, and the result is then returned
    // as a bare name too.
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    std::error_code error;
    std::optional<std::string> found;
    // A folder that cannot be listed, or an error partway through the listing, ends the search
    // with whatever was found so far.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = utf8FromPath(it->path().filename());
        // Of several spellings the first by byte order, so the choice is stable.
        if (sameIgnoringCase(name, wanted) && isFile(it->path()) &&
            (!found || name < fileNameOf(*found)))
            found = utf8FromPath(file.has_parent_path() ? file.parent_path() / it->path().filename()
                                                        : it->path().filename());
    }
    return found;
}

SameNamedLyric sameNamedLyric(const std::string& songPath, const std::string& lyricPath) {
    const std::string base = withoutLastThreeCharacters(songPath);
    if (const auto ksc = findFileIgnoringCase(base + "ksc")) return {*ksc, LyricKindKsc};
    if (const auto lrc = findFileIgnoringCase(base + "lrc")) return {*lrc, LyricKindLrc};
    // Example: song "a/Song.mp3" and earlier lyric "b/Song.lrc", with no lyric beside the song:
    // the file names match, so "b/Song.lrc" is kept; any other earlier lyric is cleared.
    const bool survives = fileNameOf(base + "lrc") == fileNameOf(lyricPath);
    return {survives ? lyricPath : std::string(), LyricKindNone};
}

}  // namespace mtv
