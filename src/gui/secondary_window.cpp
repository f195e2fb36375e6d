/*
 * Gives each secondary window its shared frame: a fixed-size modeless dialog, on top if the Look
 * asks for it, which the model opens and closes. Handlers run through run, which refreshes the
 * controls, hides the window once the model no longer has it open, and emits changed.
 */
#include "gui/secondary_window.h"

#include "gui/controls.h"

namespace mtv::gui {

SecondaryWindow::SecondaryWindow(QWidget* mainWindow, const Look& look)
    : QDialog(mainWindow, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint |
                              (look.onTop ? Qt::WindowStaysOnTopHint : Qt::WindowFlags())),
      mainWindow_(mainWindow) {
    setObjectName(look.name);
    setWindowTitle(qs(look.caption));
    setFixedSize(look.width, look.height);
    setModal(false);
}

void SecondaryWindow::showCentred() {
    // refresh comes before show so the first paint already has the model's state.
    refresh();
    centreOn(this, mainWindow_);
    show();
    raise();
    activateWindow();
    emit changed();
}

void SecondaryWindow::run(const std::function<void()>& handler) {
    handler();
    refresh();
    // The window hides only when it is visible and the model no longer has it open.
    if (!modelVisible() && isVisible()) hide();
    emit changed();
}

void SecondaryWindow::reject() {
    // The close box goes through run, so the refresh, the hiding and changed happen even when the
    // model had already closed the window.
    run([this] {
        if (modelVisible()) closeBox();
    });
}

}  // namespace mtv::gui
