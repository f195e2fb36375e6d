#pragma once
// Text files as lists of lines, the way the store files, lyric files and
// title-card files are kept: every line followed by CR LF (the last one too);
// on reading, CR, LF or CR LF ends a line.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace mtv {

using Lines = std::vector<std::string>;

// Splits raw bytes into lines. A terminator at the very end adds no empty line.
Lines splitLines(std::string_view bytes);

// Joins lines, each followed by CR LF.
std::string joinLines(const Lines& lines);

// The line files of the program (the store, the title card, the border list)
// and lyric files hold a few KB; anything larger is not one of them.
inline constexpr size_t LineFileMaxBytes = 8 * 1024 * 1024;

// Reads a whole file of at most `maxBytes` bytes. A FIFO, a device or a
// folder is refused without waiting on it, and so is a larger file: such a
// path never blocks or fills the memory. Throws mtv::Error naming the file.
std::string readFileBytes(const std::filesystem::path& path, size_t maxBytes);

// Writes bytes whole into a temporary file beside `path` and renames it into
// place, so a crash or a full disk never leaves a half-written file behind.
// Throws mtv::Error naming the file on failure; the old file then stays.
void writeFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// The temporaries writeFileAtomically makes for `path` are named
// `path` + AtomicTemporaryMarker + a number; a kill between write and rename
// leaves one behind.
inline constexpr const char* AtomicTemporaryMarker = ".mtvmaker-part";

// Removes the temporaries left beside `path` by interrupted writes of it
// (also those of earlier versions: `path` + ".part" + digits). Silent.
void removeStaleTemporaries(const std::filesystem::path& path);

// True for a name writeFileAtomically gives its temporaries.
bool isAtomicTemporaryName(std::string_view fileName);

// A field of a line file never holds a line break: each run of CR and LF
// becomes one blank, so later lines keep their places on reading.
std::string withoutLineBreaks(std::string_view text);
bool hasLineBreak(std::string_view text);

// Lines of raw bytes (GB18030 on disk). Reading refuses what is not a line
// file (readFileBytes with LineFileMaxBytes); writing puts every line on one
// line (withoutLineBreaks).
Lines readLines(const std::filesystem::path& path);
void writeLines(const std::filesystem::path& path, const Lines& lines);

// Lines converted between GB18030 on disk and UTF-8 in memory.
Lines readGbLinesAsUtf8(const std::filesystem::path& path);
void writeUtf8LinesAsGb(const std::filesystem::path& path, const Lines& utf8Lines);

}  // namespace mtv
