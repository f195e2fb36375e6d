#pragma once
// The desktop program over one application home: the main window's model
// and the models of the windows it opens, set up in the order of the
// program's start, and the main window over them. The program, its
// screenshots and its end-to-end tests all start through here.
#include "gui/main_window.h"

#include <memory>
#include <optional>

namespace mtv::gui {

class Desktop {
public:
    // Restores the project, sets up the title window (its card files and
    // the photo suggestion) and loads the border library; a failure on the
    // way is shown and the start goes on.
    Desktop(AppHome home, UserDialogs& dialogs, SongPlayer& player,
            GenerationWindowModel::FolderOpener openFolder =
                GenerationWindowModel::openFolderOnDesktop);
    ~Desktop();

    MainWindowModel& model() { return model_; }
    TitleWindowModel& title() { return title_; }
    BorderWindowModel& borders() { return *borders_; }
    GenerationWindowModel& generation() { return generation_; }
    MainWindow& window() { return *window_; }

private:
    MainWindowModel model_;
    TitleWindowModel title_;
    std::optional<BorderWindowModel> borders_;
    GenerationWindowModel generation_;
    std::unique_ptr<MainWindow> window_;
};

}  // namespace mtv::gui
