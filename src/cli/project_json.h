#pragma once
// Pieces of the project as the commands print them.
#include "base/json.h"
#include "media/probe.h"
#include "windows/main_window_model.h"

namespace mtv::cli {

// The photo list, one object per row with its four fields.
Json photosJson(const std::vector<PhotoEntry>& photos);
Json stringsJson(const std::vector<std::string>& texts);
// A clip with its probe as the title window shows it.
Json clipJson(const ClipInfo& clip);

// Starts the main window's model as the program does, first making the
// application home when the command will write into it. A failed load is
// reported and ends the command with nothing saved: writing back a project
// that was only partly read would damage it. Returns the exit code to leave
// with, or nothing to go on.
enum class HomeUse { ReadOnly, Writes };
std::optional<int> startOrFail(MainWindowModel& model, HomeUse use);

// Saves the project as the main window's close does with "是否保存" Yes.
// Returns the exit code to leave with, or nothing when it was saved.
std::optional<int> saveOrFail(const MainWindowModel& model);

}  // namespace mtv::cli
