// mtvmaker-gui: the desktop face of the program.
#include "base/app_home.h"
#include "base/gb18030.h"
#include "base/startup.h"
#include "gui/desktop.h"
#include "gui/qt_dialogs.h"
#include "gui/splash_window.h"
#include "playback/qt_song_player.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>

namespace {

// The icon the windows carry, from the installed data's icon sizes.
QIcon programIcon() {
    QIcon icon;
    for (const int size : {16, 32, 48, 64, 128, 256})
        icon.addFile(mtv::qs(mtv::utf8FromPath(mtv::dataFolder() / "icons" /
                                               ("mtvmaker-" + std::to_string(size) + ".png"))));
    return icon;
}

}  // namespace

int main(int argc, char** argv) {
    mtv::prepareProcess();
    QApplication app(argc, argv);
    // Desktops match the windows to the installed menu entry mtvmaker.desktop.
    QGuiApplication::setDesktopFileName("mtvmaker");
    QApplication::setWindowIcon(programIcon());
    mtv::prepareFonts();
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({"home", "The application home.", "DIR"});
    parser.process(app);
    std::optional<std::filesystem::path> home;
    if (parser.isSet("home")) home = mtv::pathFromUtf8(mtv::u8(parser.value("home")));

    // The splash stays up while the project is restored (the song probed),
    // the title card read and the border library loaded; it goes when the
    // main window shows, or earlier when start-up has something to ask.
    mtv::gui::SplashWindow splash(
        QImage(mtv::qs(mtv::utf8FromPath(mtv::gui::SplashWindow::picturePath()))));
    if (splash.hasPicture()) splash.showNow();
    mtv::gui::QtDialogs dialogs;
    dialogs.setBeforeShowing([&splash] { splash.hide(); });

    mtv::QtSongPlayer player;
    mtv::gui::Desktop desktop(mtv::AppHome::resolve(home), dialogs, player);
    dialogs.setParent(&desktop.window());
    desktop.window().show();
    splash.close();
    return app.exec();
}
