#pragma once
// Dialogs of a program without windows: messages go to standard error, every
// question gets the answer given at construction, choosers are cancelled or
// answer with what the command line gave.
#include "base/user_dialogs.h"

#include <deque>

namespace mtv::cli {

class ConsoleDialogs : public UserDialogs {
public:
    explicit ConsoleDialogs(MessageAnswer questionAnswer = MessageAnswer::No)
        : answer_(questionAnswer) {}

    MessageAnswer message(const std::string& caption, const std::string& text,
                          MessageButtons buttons) override;
    std::vector<std::string> chooseFilesToOpen(const OpenFileRequest&) override { return {}; }
    std::optional<ColourValue> chooseColour(ColourValue) override { return std::nullopt; }
    std::optional<std::string> askText(const std::string&, const std::string&,
                                       const std::string&) override {
        return std::nullopt;
    }

private:
    MessageAnswer answer_;
};

// Console dialogs whose choosers answer with what the command line gave, in
// order: each file chooser takes the next list of files, each colour chooser
// the next colour; with none left they are cancelled.
class PresetDialogs : public ConsoleDialogs {
public:
    std::deque<std::vector<std::string>> files;
    std::deque<ColourValue> colours;

    std::vector<std::string> chooseFilesToOpen(const OpenFileRequest&) override;
    std::optional<ColourValue> chooseColour(ColourValue) override;
};

}  // namespace mtv::cli
