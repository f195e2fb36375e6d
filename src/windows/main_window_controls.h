#pragma once
// The enabled states and selection of the main window's controls that the
// project's load, the photo list and pre-processing switch.
#include "project/project_store.h"

namespace mtv {

struct MainWindowControls {
    bool PhotoListButtons = true;         // "添加", "删除", "清除", "上移", "下移"
    bool FrameRateSelector = true;        // "帧率:"
    bool StaySpinner = true;              // "相片停留:"
    bool Preprocess = true;               // "保存预处理"
    bool Generate = true;                 // "进入生成MTV"
    bool LyricRowsSelector = true;        // "同步歌词显示行数："
    bool DisplayModeSelector = true;      // "显示方式："
    bool HorizontalOffsetSpinner = true;  // "歌词水平偏移: "
    bool MoveUp = true;                   // "上移"
    bool MoveDown = true;                 // "下移"
    int SelectedRow = -1;                 // the photo list's selection; -1 none
    bool TextEdits = true;        // the song, lyric, lyric-display, output-folder and name edits
    bool StartGeneration = true;  // the generation window's "开始生成", switched along with editing
    bool BorderCheck = false;   // "加入边框": the preview composes borders while ticked
    bool WindowEnabled = true;  // false while a secondary window is open
    int ProgressMax = 0;        // "保存进度:" bar, range 0 .. ProgressMax
    int ProgressPosition = 0;

    bool operator==(const MainWindowControls&) const = default;
};

// Sets a spinner's or selector's value; true when it really changed, so
// that its change action runs only then.
inline bool changeValue(int& field, int value) {
    if (value == field) return false;
    field = value;
    return true;
}

// The controls after a project's load, by what the load found: a new project
// locks the photo list and the frame rate; a stored one switches pre-processing
// and generation by its photos' states and the lyric selectors by its lyric.
void applyProjectLoad(const ProjectLoad& load, const ProjectState& state,
                      MainWindowControls& controls);

}  // namespace mtv
