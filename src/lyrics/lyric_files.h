#pragma once
// Telling the lyric kind from a path, and reading lyric files for playback and
// generation. Lyric files are GBK by tradition; files in UTF-8 (with or without
// a byte-order mark) or UTF-16 with a mark are converted to GB18030 first, so
// they behave exactly like the same text saved in GBK.
#include "lyrics/lrc_document.h"

#include <string>
#include <string_view>
#include <vector>

namespace mtv {

enum LyricKindValue : int { LyricKindNone = -1, LyricKindLrc = 1, LyricKindKsc = 2 };

// By the path's extension (from the last "."), in any letter case.
int LyricKindOf(std::string_view path);

// The bytes of a lyric file as GB18030.
std::string lyricTextAsGb(std::string_view fileBytes);

// A karaoke line as read from the file (GB18030, untrimmed), with its
// 1-based line number for messages.
struct KscLine {
    std::string Text;
    int FileLine = 0;
};

// The lines holding ".add(", in file order.
std::vector<KscLine> kscLinesOf(std::string_view gbText);

// Fills `lines` from the KSC file at `path`. A missing file changes nothing
// and gives false; an unreadable one throws mtv::Error.
bool LoadKscLines(const std::string& path, std::vector<KscLine>& lines);

// The rows of the LRC file at `path`. Throws mtv::Error when the file cannot
// be read and ConversionError (naming the line) for a malformed time.
LrcDocument LoadLrcTable(const std::string& path);

}  // namespace mtv
