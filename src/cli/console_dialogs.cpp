/*
 * Console answers for UserDialogs: message boxes print to standard error, and the preset choosers
 * hand out queued answers in order.
 */
#include "cli/console_dialogs.h"

#include "base/terminal_text.h"

#include <cstdio>

namespace mtv::cli {

MessageAnswer ConsoleDialogs::message(const std::string& caption, const std::string& text,
                                      MessageButtons buttons) {
    std::fprintf(stderr, "[%s] %s\n", caption.c_str(), terminalText(text).c_str());
    // Boxes with only an Ok button always answer Ok; yes/no questions get the answer fixed at
    // construction.
    return buttons == MessageButtons::Ok ? MessageAnswer::Ok : answer_;
}

std::vector<std::string> PresetDialogs::chooseFilesToOpen(const OpenFileRequest&) {
    // Each call takes one queued list, and an empty queue counts as a cancel.
    if (files.empty()) return {};
    std::vector<std::string> chosen = std::move(files.front());
    files.pop_front();
    return chosen;
}

std::optional<ColourValue> PresetDialogs::chooseColour(ColourValue) {
    if (colours.empty()) return std::nullopt;
    const ColourValue chosen = colours.front();
    colours.pop_front();
    return chosen;
}

}  // namespace mtv::cli
