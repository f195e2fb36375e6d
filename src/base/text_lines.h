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

// Reads a whole file as bytes. Throws mtv::Error naming the file on failure.
std::string readFileBytes(const std::filesystem::path& path);

// Writes bytes whole into a temporary file beside `path` and renames it into
// place, so a crash or a full disk never leaves a half-written file behind.
// Throws mtv::Error naming the file on failure; the old file then stays.
void writeFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// Lines of raw bytes (GB18030 on disk).
Lines readLines(const std::filesystem::path& path);
void writeLines(const std::filesystem::path& path, const Lines& lines);

// Lines converted between GB18030 on disk and UTF-8 in memory.
Lines readGbLinesAsUtf8(const std::filesystem::path& path);
void writeUtf8LinesAsGb(const std::filesystem::path& path, const Lines& utf8Lines);

}  // namespace mtv
