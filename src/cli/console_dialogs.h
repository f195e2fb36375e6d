#pragma once
// Dialogs of a program without windows: messages go to standard error, every
// question gets the answer given at construction, choosers are cancelled.
#include "base/user_dialogs.h"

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

}  // namespace mtv::cli
