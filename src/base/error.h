#pragma once
#include <stdexcept>
#include <string>

namespace mtv {

// A failure with a message fit to show a user: which file, what went wrong.
struct Error : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A text that should have been a number was not; the message names the text.
struct ConversionError : Error {
    using Error::Error;
};

}  // namespace mtv
