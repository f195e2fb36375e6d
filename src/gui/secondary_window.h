#pragma once
// A window the main window opens (output folder, title, borders, generation):
// a fixed-size modeless dialog that opens centred on the main window, runs
// its model's handlers, hides when its model has left, and tells the main
// window when something it shows may have changed.
#include <QDialog>
#include <functional>

namespace mtv::gui {

class SecondaryWindow : public QDialog {
    Q_OBJECT
public:
    struct Look {
        const char* name;     // the design's name of the window: "TForm6"
        const char* caption;  // its title bar
        int width, height;    // its fixed client area
        bool onTop;           // always on top of the other windows
    };
    SecondaryWindow(QWidget* mainWindow, const Look& look);

    // Shows every control as the model has it.
    virtual void refresh() = 0;

signals:
    // The model changed what the main window shows.
    void changed();

protected:
    // Whether the model has the window open.
    virtual bool modelVisible() const = 0;
    // The title bar's close box, in the model.
    virtual void closeBox() = 0;
    // The window in front, centred on the main window (on the screen when
    // there is none to see).
    void showCentred();
    // Runs a model handler, then shows the model's state; the window hides
    // when the handler left it.
    void run(const std::function<void()>& handler);
    // The close box and Esc (QDialog closes through here).
    void reject() override;

    QWidget* mainWindow_;
};

}  // namespace mtv::gui
