#pragma once
// The border window "设置边框" (TForm7): the border names, the preview of
// the selected border on the main window's selected photo, assignment,
// stepping through the photos and the border-making tool. A thin view over
// BorderWindowModel; always on top, centred on the main window, modeless.
#include "gui/secondary_window.h"
#include "windows/border_window_model.h"

class QLabel;
class QListWidget;

namespace mtv {
class TransitionViewWidget;
}

namespace mtv::gui {

class BorderWindow : public SecondaryWindow {
public:
    static constexpr int ClientWidth = 458;
    static constexpr int ClientHeight = 368;

    BorderWindow(BorderWindowModel& model, QWidget* mainWindow);

    // "边框设置": opens when the model does (a border list that can be read,
    // at least one photo).
    void open() override;
    void refresh() override;

protected:
    bool modelVisible() const override { return model_.visible(); }
    void closeBox() override { model_.closeBox(); }

private:
    void connectControls();

    BorderWindowModel& model_;
    QListWidget* names_ = nullptr;  // ListBox1
    QLabel* status_ = nullptr;
    TransitionViewWidget* preview_ = nullptr;  // TransitionView1
    QPushButton* toolButton_ = nullptr;        // "添加自己的边框"
    QPushButton* saveButton_ = nullptr;
    QPushButton* applyAllButton_ = nullptr;
    QPushButton* previousButton_ = nullptr;
    QPushButton* nextButton_ = nullptr;
    QPushButton* backButton_ = nullptr;
};

}  // namespace mtv::gui
