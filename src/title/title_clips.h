#pragma once
// The length checks of the title and ending clips: a clip is accepted only
// while the song leaves room for it beside the other clip.
#include <cstdint>

namespace mtv {

inline constexpr const char* ClipFileFilter =
    "所支持文件格式(*.AVI,*.mpg,*.MPEG,*.DAT)|*.AVI;*.mpg;*.MPEG;*.DAT";
inline constexpr const char* TitleClipTooLong = "片头时间过长，请换其它片头文件！";
inline constexpr const char* EndingClipTooLong = "片尾时间过长，请换其它片尾文件！";

// songMs - 1000 * otherClipSeconds > 1000 * clipSeconds.
bool clipLeavesRoom(int32_t songDurationMs, double otherClipSeconds, double clipSeconds);

}  // namespace mtv
