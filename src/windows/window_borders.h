#pragma once
// The border library as the border and generation windows list it.
#include "pictures/border_list.h"
#include "windows/main_window_model.h"

namespace mtv {

// Reads the home's border list file into the window's lists and selects the
// first name (none in an empty list). A list file that cannot be read is
// reported and the lists keep what they held; false then.
bool loadWindowBorderList(MainWindowModel& main, BorderList& borders, int& selected);

}  // namespace mtv
