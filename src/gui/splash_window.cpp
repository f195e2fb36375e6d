/*
 * Shows a borderless, always-on-top splash picture centred on its screen and paints it at once, so
 * it appears before start-up work keeps the event loop busy; a null picture paints the window
 * black.
 */
#include "gui/splash_window.h"

#include "base/app_home.h"

#include <QCoreApplication>
#include <QPainter>
#include <QScreen>

namespace mtv::gui {

std::filesystem::path SplashWindow::picturePath() { return dataFolder() / "splash.png"; }

SplashWindow::SplashWindow(QImage picture)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      picture_(std::move(picture)) {
    setObjectName("TForm5");
    setFixedSize(ClientWidth, ClientHeight);
}

void SplashWindow::showNow() {
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    show();
    repaint();
    // Handling pending events here lets the window system show the window before the caller goes
    // back to its blocking work.
    QCoreApplication::processEvents();
}

void SplashWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (picture_.isNull()) {
        painter.fillRect(rect(), Qt::black);
        return;
    }
    painter.drawImage(rect(), picture_);
}

}  // namespace mtv::gui
