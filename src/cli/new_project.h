#pragma once
// The options of "project new" (which "make" takes too) and the project they
// make: a fresh project built as a user builds one in the main window.
#include "base/colour.h"
#include "cli/console_dialogs.h"
#include "windows/main_window_model.h"
#include "windows/title_window_model.h"

#include <QCommandLineParser>
#include <optional>
#include <string>
#include <vector>

namespace mtv::cli {

struct NewProject {
    std::string song;
    std::optional<std::string> lyrics;
    std::vector<std::string> photos;
    std::optional<int> staySeconds, transitionSeconds;
    std::optional<int> frameRateIndex, videoTypeIndex;
    std::optional<std::string> outputFolder, name;
    std::optional<ColourValue> background;
    std::optional<std::string> lyricFont;
    std::optional<int> lyricSize;
    std::optional<ColourValue> lyricColour, lyricOutline;
    std::optional<int> rowsIndex, displayModeIndex;
    std::optional<int32_t> lyricAdjustMs;
};

void addNewProjectOptions(QCommandLineParser& parser);

// Reads the options; the photos are the values of --photos followed by
// `morePhotos` (the words after them, as a shell's wildcard gives them).
// Files are made absolute. A message when a value is not one the options take.
std::optional<std::string> readNewProject(const QCommandLineParser& parser,
                                          const QStringList& morePhotos, NewProject& project);

// A file (or the output folder) the project names that is not there; empty
// when all are.
std::string missingFile(const NewProject& project);

// The title window's set-up as at program start; a failure is reported.
void setUpTitleWindow(TitleWindowModel& title, UserDialogs& dialogs);

// Makes the project in the model's home and saves it as "是" at closing
// does. What the home held as a project before is discarded first (as "否"
// at closing does), the model starts a new project, and the project is
// built in the order a user works in the main window: the song (probed, its
// same-named lyric picked up), the lyric file when given, the photos in
// order, then the settings. Returns the exit code to leave with on failure.
std::optional<int> saveNewProject(MainWindowModel& model, PresetDialogs& dialogs,
                                  TitleWindowModel& title, const NewProject& project);

}  // namespace mtv::cli
