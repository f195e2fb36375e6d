#pragma once
// The desktop program on a fresh home, its dialogs answered by a script and
// its song played by a double, for the tests that open the main window's
// secondary windows.
#include "gui/desktop.h"
#include "gui/window_checks.h"
#include "support/fake_song_player.h"
#include "support/scripted_dialogs.h"
#include "support/temp_folder.h"

#include <memory>

namespace mtv::test {

struct DesktopFixture : ::testing::Test {
    TempFolder home;
    ScriptedDialogs dialogs;
    FakeSongPlayer player;
    std::unique_ptr<gui::Desktop> desktop;

    std::vector<std::string> openedFolders;  // the folders "是" to the folder question opened

    // Starts the program on the home as it stands and shows the main window.
    void start() {
        desktop.reset();
        desktop = std::make_unique<gui::Desktop>(
            AppHome(home.path()), dialogs, player,
            [this](const std::string& folder) { openedFolders.push_back(folder); });
        desktop->window().show();
    }
    MainWindowModel& model() { return desktop->model(); }
    gui::MainWindow& window() { return desktop->window(); }
    // The main window's panel of controls: disabled while a secondary window
    // is open.
    bool mainWindowEnabled() { return control<QWidget>(window(), "mainPanel")->isEnabled(); }
};

}  // namespace mtv::test
