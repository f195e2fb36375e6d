#pragma once
// The main window: a thin view over MainWindowModel.
#include "windows/main_window_model.h"

#include <QMainWindow>

class QLabel;

namespace mtv::gui {

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(MainWindowModel& model);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void refresh();

    MainWindowModel& model_;
    QLabel* summary_;
};

}  // namespace mtv::gui
