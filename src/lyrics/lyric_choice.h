#pragma once
// How the lyric path follows a chosen song: a lyric file of the song's name
// beside it is picked up.
#include <optional>
#include <string>

namespace mtv {

// The lyric path after a song is chosen, and the kind of the file found
// beside the song (LyricKindNone when none was found).
struct SameNamedLyric {
    std::string Path;
    int FoundKind;
};

// A KSC file beside the song with the song's name wins over an LRC file; a
// lyric chosen earlier survives only when neither exists and its file name
// is the song's name with the extension lrc.
SameNamedLyric sameNamedLyric(const std::string& songPath, const std::string& lyricPath);

// The file at `path`, or, as on the desktop the projects come from, a file in
// the same folder whose name differs only in letter case; nothing when
// neither exists.
std::optional<std::string> findFileIgnoringCase(const std::string& path);

}  // namespace mtv
