#pragma once
// The record structure of a Windows metafile, read without libwmf: how much
// drawing it asks for and whether its bitmaps have headers libwmf can read
// (it crashes or loops forever on some forged ones).
#include <cstddef>
#include <optional>
#include <string_view>

namespace mtv::media {

// True when the bytes start like a metafile (placeable or plain header).
bool looksLikeWmf(std::string_view bytes);

struct WmfRecords {
    size_t count = 0;               // records before the end record or the first cut one
    bool unreadableBitmap = false;  // a bitmap header no drawing should be trusted with
    bool damagedHeader = false;     // a header claiming a record larger than the file
};

// Walks the records of bytes that look like a metafile; nullopt when they
// do not.
std::optional<WmfRecords> scanWmfRecords(std::string_view bytes);

}  // namespace mtv::media
