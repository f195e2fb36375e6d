#pragma once
// The window models' dialogs answered by real Qt dialogs.
#include "base/user_dialogs.h"

class QWidget;

namespace mtv::gui {

class QtDialogs : public UserDialogs {
public:
    explicit QtDialogs(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }

    MessageAnswer message(const std::string& caption, const std::string& text,
                          MessageButtons buttons) override;
    std::vector<std::string> chooseFilesToOpen(const OpenFileRequest& request) override;
    std::optional<ColourValue> chooseColour(ColourValue initial) override;
    std::optional<std::string> askText(const std::string& caption, const std::string& prompt,
                                       const std::string& initial) override;

private:
    QWidget* parent_;
};

}  // namespace mtv::gui
