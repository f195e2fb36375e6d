// mtvmaker-gui: the desktop face of the program.
#include "base/error.h"
#include "base/gb18030.h"
#include "base/startup.h"
#include "gui/main_window.h"
#include "gui/qt_dialogs.h"
#include "gui/splash_window.h"
#include "playback/qt_song_player.h"
#include "windows/border_window_model.h"
#include "windows/title_window_model.h"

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

    mtv::MainWindowModel model(mtv::AppHome::resolve(home), dialogs);
    try {
        model.home().ensureExists();
    } catch (const mtv::Error& e) {
        dialogs.message(mtv::NoticeCaption, e.what(), mtv::MessageButtons::Ok);
    }
    mtv::QtSongPlayer player;
    model.attachSongPlayer(player);
    model.start();
    mtv::TitleWindowModel title(model);
    try {
        title.setUp();
    } catch (const mtv::Error& e) {
        dialogs.message(mtv::NoticeCaption, e.what(), mtv::MessageButtons::Ok);
    }
    mtv::BorderWindowModel borders(model);

    mtv::gui::MainWindow window(model);
    dialogs.setParent(&window);
    window.show();
    splash.close();
    return app.exec();
}
