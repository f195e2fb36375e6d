#pragma once
// The border window "设置边框" (TForm7): the border names, the preview of
// the selected border on the main window's selected photo, assignment,
// stepping through the photos and the border-making tool. A thin view over
// BorderWindowModel; always on top, centred on the main window, modeless.
#include "windows/border_window_model.h"

#include <QDialog>

class QLabel;
class QListWidget;

namespace mtv {
class TransitionViewWidget;
}

namespace mtv::gui {

class BorderWindow : public QDialog {
    Q_OBJECT
public:
    static constexpr int ClientWidth = 458;
    static constexpr int ClientHeight = 368;

    BorderWindow(BorderWindowModel& model, QWidget* mainWindow);

    // "边框设置": opens when the model does (a border list that can be read,
    // at least one photo).
    void open() override;
    void refresh();

signals:
    // The model changed what the main window shows (the selected row, the
    // border column, "加入边框", its enabled state).
    void changed();

protected:
    void reject() override;

private:
    void connectControls();
    // Runs a model handler, shows the model's state and hides the window
    // when the handler left it.
    void run(const std::function<void()>& handler);

    BorderWindowModel& model_;
    QWidget* mainWindow_;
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
