/*
 * Builds the desktop program's models and main window in start order. A step that can throw the
 * library's Error has its message shown in a dialog, and construction goes on.
 */
#include "gui/desktop.h"

#include "base/error.h"

namespace mtv::gui {
namespace {

void reportFailure(UserDialogs& dialogs, const std::function<void()>& step) {
    try {
        step();
    } catch (const Error& e) {
        dialogs.message(NoticeCaption, e.what(), MessageButtons::Ok);
    }
}

}  // namespace

Desktop::Desktop(AppHome home, UserDialogs& dialogs, SongPlayer& player,
                 GenerationWindowModel::FolderOpener openFolder)
    : model_(std::move(home), dialogs), title_(model_), generation_(model_, title_, openFolder) {
    // The home folder must exist before the model starts restoring the project from it.
    reportFailure(dialogs, [this] { model_.home().ensureExists(); });
    model_.attachSongPlayer(player);
    model_.start();
    reportFailure(dialogs, [this] { title_.setUp(); });
    // The border model is built only after the title window is set up.
    borders_.emplace(model_);
    generation_.FormCreate();
    // The main window comes last and gets pointers to all three secondary models.
    window_ =
        std::make_unique<MainWindow>(model_, SecondaryModels{&title_, &*borders_, &generation_});
}

Desktop::~Desktop() = default;

}  // namespace mtv::gui
