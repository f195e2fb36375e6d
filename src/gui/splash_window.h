#pragma once
// The splash window (TForm5): no border, always on top, centred on the
// screen, its 526 x 340 client area filled by the shipped picture.
#include <QImage>
#include <QWidget>
#include <filesystem>

namespace mtv::gui {

class SplashWindow : public QWidget {
public:
    static constexpr int ClientWidth = 526;
    static constexpr int ClientHeight = 340;

    // The shipped picture: splash.png in the installed data.
    static std::filesystem::path picturePath();

    explicit SplashWindow(QImage picture);
    bool hasPicture() const { return !picture_.isNull(); }

    // Shown centred and painted at once, before the start-up work goes on.
    void showNow();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
};

}  // namespace mtv::gui
