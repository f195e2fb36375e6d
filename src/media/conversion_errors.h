#pragma once
// Errors met while converting: recorded for MclGetError and told to the
// caller's error callback, which may stop the conversion.
#include "media/mcl.h"

#include <string>

namespace mtv::media {

class ConversionErrors {
public:
    ConversionErrors(const MclErrorFunc& callback, const int64_t& frame)
        : callback_(callback), frame_(frame) {}

    // True when the conversion must stop: always after a fatal error (the
    // output cannot go on), after another when the callback writes 2 or when
    // there is no callback to ask.
    bool stopAfter(MclErrorCode code, std::string text, bool fatal);

private:
    const MclErrorFunc& callback_;
    const int64_t& frame_;
};

}  // namespace mtv::media
