#include "cli/console_dialogs.h"

#include <cstdio>

namespace mtv::cli {

MessageAnswer ConsoleDialogs::message(const std::string& caption, const std::string& text,
                                      MessageButtons buttons) {
    std::fprintf(stderr, "[%s] %s\n", caption.c_str(), text.c_str());
    return buttons == MessageButtons::Ok ? MessageAnswer::Ok : answer_;
}

}  // namespace mtv::cli
