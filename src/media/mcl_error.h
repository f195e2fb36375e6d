#pragma once
// The layer's error state behind MclGetError / MclGetErrorStr: one per thread,
// set by every operation that fails.
#include "media/mcl.h"

#include <string>
#include <string_view>

namespace mtv::media {

// Records the error and returns false, so a failing operation can end with
// `return fail(...)`.
bool fail(MclErrorCode code, std::string text);
void clearError();

// A file name as error texts show it: in Chinese quotation marks.
std::string inQuotes(std::string_view path);

}  // namespace mtv::media
