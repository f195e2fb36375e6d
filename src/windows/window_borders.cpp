/*
 * Loads the home's border list for a window after making sure the border library exists. A read
 * error becomes a message instead of propagating.
 */
#include "windows/window_borders.h"

#include "base/error.h"

namespace mtv {

bool loadWindowBorderList(MainWindowModel& main, BorderList& borders, int& selected) {
    ensureBorderLibrary(main.home());
    try {
        LoadBorderList(main.home().frameFolder(), borders);
    } catch (const Error& e) {
        main.dialogs().message(NoticeCaption, e.what(), MessageButtons::Ok);
        return false;
    }
    selected = borders.empty() ? -1 : 0;
    return true;
}

}  // namespace mtv
