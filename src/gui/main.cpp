// mtvmaker-gui: the desktop face of the program.
#include "base/gb18030.h"
#include "base/startup.h"
#include "gui/desktop.h"
#include "gui/qt_dialogs.h"
#include "gui/splash_window.h"
#include "playback/qt_song_player.h"

#include <QApplication>
#include <QCommandLineParser>

int main(int argc, char** argv) {
    mtv::prepareProcess();
    QApplication app(argc, argv);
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
