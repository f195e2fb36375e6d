#pragma once
// "保存预处理" as the commands run it: the photos pre-processed with a
// progress bar on standard error, every photo left without a copy named with
// why, and the project saved.
#include "windows/main_window_model.h"

namespace mtv::cli {

// ExitOk when every photo has its copy, ExitFailure when one has none (or
// the project could not be saved).
int preprocessAndSave(MainWindowModel& model);

}  // namespace mtv::cli
