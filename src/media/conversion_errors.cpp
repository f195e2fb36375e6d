#include "media/conversion_errors.h"

#include "media/mcl_error.h"

#include <limits>

namespace mtv::media {

// The callback learns the error's code and the number of the frame being
// made when it happened; the text is MclGetErrorStr.
bool ConversionErrors::stopAfter(MclErrorCode code, std::string text, bool fatal) {
    fail(code, std::move(text));
    if (!callback_) return true;
    int action = fatal ? 2 : 0;
    callback_(code, int(std::min<int64_t>(frame_, std::numeric_limits<int>::max())), &action);
    return fatal || action == 2;
}

}  // namespace mtv::media
