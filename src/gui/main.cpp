// mtvmaker-gui: the desktop face of the program.
#include "base/startup.h"
#include "gui/main_window.h"
#include "gui/qt_dialogs.h"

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
    if (parser.isSet("home")) home = parser.value("home").toStdString();

    mtv::gui::QtDialogs dialogs;
    mtv::MainWindowModel model(mtv::AppHome::resolve(home), dialogs);
    model.home().ensureExists();
    model.start();
    mtv::gui::MainWindow window(model);
    dialogs.setParent(&window);
    window.show();
    return app.exec();
}
