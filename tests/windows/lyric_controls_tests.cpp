// Which lyric path a song or the lyric button chooses, and which lyric
// controls each choice switches.
#include "support/temp_folder.h"
#include "windows/lyric_controls.h"

#include <gtest/gtest.h>

namespace mtv {
namespace {

using test::TempFolder;
using test::writeBytes;

// Each test works in its own temporary folder. path gives a full path inside it, and touch creates
// a small file there.
class LyricChoiceTest : public ::testing::Test {
protected:
    std::string path(const std::string& name) const { return (folder / name).string(); }
    void touch(const std::string& name) const { writeBytes(folder / name, "x"); }

    TempFolder folder;
    MainWindowControls controls;
};

TEST_F(LyricChoiceTest, SameNamedKscWinsOverLrc) {
    touch("song.ksc");
    touch("song.lrc");
    // Both selectors start off, so the test shows that finding the KSC switches them on.
    controls.LyricRowsSelector = controls.DisplayModeSelector = false;
    std::string lyric;
    pickUpSameNamedLyric(path("song.mp3"), lyric, controls);
    EXPECT_EQ(lyric, path("song.ksc"));
    EXPECT_TRUE(controls.LyricRowsSelector);
    EXPECT_TRUE(controls.DisplayModeSelector);
}

TEST_F(LyricChoiceTest, SameNamedLyricCases) {
    touch("only.lrc");
    touch("upper.KSC");
    touch("clip.MPEG");
    touch("clip.lrc");
    touch("clip.Mlrc");
    // The lyric is looked for under the song's path with its last three characters replaced, so
    // clip.MPEG finds clip.Mlrc, not clip.lrc. A lyric already set survives when its file name
    // matches, whatever its folder.
    const struct {
        const char* name;
        std::string song;
        std::string lyricBefore;
        std::string lyricAfter;
        bool kscSelectors;
    } cases[] = {
        {"an LRC beside the song disables the selectors", path("only.mp3"), "", path("only.lrc"),
         false},
        {"an unrelated lyric is emptied", path("none.mp3"), "/else/other.lrc", "", true},
        {"a lyric named like the song's lrc survives", path("none.mp3"), "/else/none.lrc",
         "/else/none.lrc", true},
        {"a four-letter extension keeps a letter in the base", path("clip.MPEG"), "",
         path("clip.Mlrc"), false},
        {"letter case is ignored on disk", path("upper.mp3"), "", path("upper.KSC"), true},
    };
    for (const auto& c : cases) {
        MainWindowControls controls;
        // Each case starts from fresh controls and its own earlier lyric path.
        std::string lyric = c.lyricBefore;
        pickUpSameNamedLyric(c.song, lyric, controls);
        EXPECT_EQ(lyric, c.lyricAfter) << c.name;
        EXPECT_EQ(controls.LyricRowsSelector, c.kscSelectors) << c.name;
        EXPECT_EQ(controls.DisplayModeSelector, c.kscSelectors) << c.name;
    }
}

TEST_F(LyricChoiceTest, TheLyricButtonSetsTheControlsByExtension) {
    const struct {
        const char* picked;
        bool before;
        bool after;
    } cases[] = {
        {"/a/x.ksc", false, true},
        {"/a/x.LRC", true, false},
        {"/a/x.txt", true, true},
        {"/a/x.txt", false, false},
    };
    for (const auto& c : cases) {
        MainWindowControls controls;
        // All three controls start alike, so each case shows whether the pick switched them. KSC
        // turns them on, LRC in either letter case turns them off, and another extension leaves
        // them as they were.
        controls.LyricRowsSelector = controls.DisplayModeSelector =
            controls.HorizontalOffsetSpinner = c.before;
        std::string lyric = "old";
        applyPickedLyric(c.picked, lyric, controls);
        EXPECT_EQ(lyric, c.picked);
        EXPECT_EQ(controls.LyricRowsSelector, c.after) << c.picked;
        EXPECT_EQ(controls.DisplayModeSelector, c.after) << c.picked;
        EXPECT_EQ(controls.HorizontalOffsetSpinner, c.after) << c.picked;
    }
}

}  // namespace
}  // namespace mtv
