#pragma once
#include <stdexcept>
#include <string>
#include <string_view>

namespace mtv {

// A failure with a message fit to show a user: which file, what went wrong.
// Messages are in Simplified Chinese, as everything the user reads.
struct Error : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A text that should have been a number was not; the message names the text.
struct ConversionError : Error {
    using Error::Error;
};

// A file name or a text as messages show it: in Chinese quotation marks.
std::string quotedText(std::string_view text);

// What a system error number (errno) means, in words fit for a message.
std::string systemErrorText(int code);

}  // namespace mtv
