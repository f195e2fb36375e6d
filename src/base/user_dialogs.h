#pragma once
// Message boxes and the standard dialogs, as the window models ask for them.
// The desktop program answers with real dialogs; tests answer with a script.
#include "base/colour.h"

#include <optional>
#include <string>
#include <vector>

namespace mtv {

enum class MessageButtons { Ok, YesNo };
enum class MessageAnswer { Ok, Yes, No };

struct OpenFileRequest {
    std::string filter;       // "所支持文件格式(*.bmp,*.jpg)|*.bmp;*.jpg"
    std::string startFolder;  // empty: the dialog's own choice
    bool multiple = false;
};

class UserDialogs {
public:
    virtual ~UserDialogs() = default;

    // A message box with the given caption, text and buttons.
    virtual MessageAnswer message(const std::string& caption, const std::string& text,
                                  MessageButtons buttons) = 0;

    // The chosen files, in the dialog's order; empty when cancelled.
    virtual std::vector<std::string> chooseFilesToOpen(const OpenFileRequest& request) = 0;

    // The chosen colour; nothing when cancelled.
    virtual std::optional<ColourValue> chooseColour(ColourValue initial) = 0;

    // The typed text; nothing when cancelled.
    virtual std::optional<std::string> askText(const std::string& caption,
                                               const std::string& prompt,
                                               const std::string& initial) = 0;
};

// The caption of the program's message boxes.
inline constexpr const char* NoticeCaption = "温馨提示";

}  // namespace mtv
