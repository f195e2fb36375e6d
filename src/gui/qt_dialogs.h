#pragma once
// The window models' dialogs answered by real Qt dialogs.
#include "base/user_dialogs.h"

#include <functional>

class QWidget;

namespace mtv::gui {

class QtDialogs : public UserDialogs {
public:
    explicit QtDialogs(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }
    // Runs before every dialog: the start-up hides its splash, which stays
    // on top, so that no question is hidden behind it.
    void setBeforeShowing(std::function<void()> hook) { beforeShowing_ = std::move(hook); }

    MessageAnswer message(const std::string& caption, const std::string& text,
                          MessageButtons buttons) override;
    std::vector<std::string> chooseFilesToOpen(const OpenFileRequest& request) override;
    std::optional<ColourValue> chooseColour(ColourValue initial) override;
    std::optional<std::string> askText(const std::string& caption, const std::string& prompt,
                                       const std::string& initial) override;

private:
    void prepare() const {
        if (beforeShowing_) beforeShowing_();
    }

    QWidget* parent_;
    std::function<void()> beforeShowing_;
};

}  // namespace mtv::gui
