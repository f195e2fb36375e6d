#pragma once
// A main window model in a temporary home, its dialogs scripted and its song
// played by a double, with helpers to write the photos and songs a user picks.
#include "base/gb18030.h"
#include "pictures/picture_fixtures.h"
#include "support/fake_song_player.h"
#include "support/scripted_dialogs.h"
#include "support/temp_folder.h"
#include "windows/main_window_model.h"

#include <gtest/gtest.h>

namespace mtv::test {

struct MainWindowFixture : ::testing::Test {
    TempFolder home;
    ScriptedDialogs dialogs;
    FakeSongPlayer player;
    MainWindowModel model{AppHome(home.path()), dialogs};

    MainWindowFixture() {
        model.start();
        model.attachSongPlayer(player);
    }

    // A real photo file (quartered colours) under the home; its UTF-8 path.
    std::string photo(const std::string& relative, QSize size = {64, 48}) {
        return savePicture(home / relative, quarters(size.width(), size.height()), "PNG");
    }
    // A file with the given bytes under the home; its UTF-8 path.
    std::string file(const std::string& relative, std::string_view bytes) {
        writeBytes(home / relative, bytes);
        return utf8FromPath(home / relative);
    }
    // "添加" with the dialog answering these files.
    void addPhotos(std::vector<std::string> files) {
        dialogs.files.push_back(std::move(files));
        model.addPhotos();
    }
    std::vector<std::string> column(std::string PhotoEntry::*field) const {
        std::vector<std::string> values;
        for (const PhotoEntry& p : model.project().Photos) values.push_back(p.*field);
        return values;
    }
};

}  // namespace mtv::test
