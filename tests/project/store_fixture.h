#pragma once
// A project store in a temporary home, with helpers to write store files as
// the program would find them.
#include "base/gb18030.h"
#include "base/text_lines.h"
#include "project/project_store.h"
#include "support/temp_folder.h"
#include "windows/main_window_controls.h"

namespace mtv::test {

struct StoreFixture {
    TempFolder home;
    std::filesystem::path temp = home / "temp";
    ProjectStore store{temp};

    // Writes UTF-8 lines as GB18030 with CR LF into temp/<name>.
    void write(const std::string& name, const Lines& utf8Lines) {
        std::filesystem::create_directories(temp);
        writeUtf8LinesAsGb(temp / name, utf8Lines);
    }
    Lines read(const std::string& name) const { return readGbLinesAsUtf8(temp / name); }

    struct Loaded {
        ProjectState state;
        MainWindowControls controls;
        std::optional<std::string> error;
    };
    // Loads into a fresh state, the main window's controls following the
    // load as at start-up.
    Loaded load(MainWindowControls controls = {}) const {
        Loaded l;
        l.controls = controls;
        const ProjectLoad found = store.LoadProject(l.state);
        applyProjectLoad(found, l.state, l.controls);
        l.error = found.Error;
        return l;
    }

    // The 23 settings lines of a project whose song is `song`.
    static Lines settings(const std::string& song = "/music/song.mp3") {
        ProjectState s;
        s.SongPath = song;
        return ProjectStore::settingsLines(s);
    }
};

}  // namespace mtv::test
