// "保存预处理": the copies in `temp`, PreparedPaths, the photo states and the
// editing controls around the run.
#include "base/gb18030.h"
#include "pictures/picture_fixtures.h"
#include "support/scripted_dialogs.h"
#include "support/temp_folder.h"
#include "windows/main_window_model.h"

#include <gtest/gtest.h>

namespace mtv {
namespace {

namespace fs = std::filesystem;

struct Preprocessing : ::testing::Test {
    test::TempFolder home;
    test::ScriptedDialogs dialogs;
    MainWindowModel model{AppHome(home.path()), dialogs};

    std::string photo(const std::string& relative, QSize size = {64, 48},
                      const char* format = "PNG") {
        return test::savePicture(home / relative, test::quarters(size.width(), size.height()),
                                 format);
    }
    void addRow(const std::string& path, const std::string& state = "0",
                const std::string& border = "") {
        auto& photos = model.project().Photos;
        photos.push_back({std::to_string(photos.size() + 1), path, state, border});
    }
    std::string temp(const std::string& name) const { return utf8FromPath(home / "temp" / name); }
    std::vector<std::string> states() const {
        std::vector<std::string> s;
        for (const auto& p : model.project().Photos) s.push_back(p.SaveState);
        return s;
    }
};

TEST_F(Preprocessing, PhotosOfTheSameNameGetTheSingleThenTheDoubledName) {
    addRow(photo("one/a.bmp", {400, 600}, "BMP"));
    addRow(photo("two/a.jpg", {3000, 2000}, "JPEG"));
    // Read by content: a picture that only carries the metafile extension.
    addRow(photo("three/a.wmf", {100, 100}, "BMP"));
    model.preprocessPhotos();

    EXPECT_EQ(model.project().PreparedPaths,
              (std::vector<std::string>{temp("a.jpg"), temp("a.jpg.jpg"), temp("a.jpg.jpg")}));
    EXPECT_EQ(states(), (std::vector<std::string>{"1", "1", "1"}));
    EXPECT_EQ(test::loadPicture(home / "temp" / "a.jpg").size(), QSize(384, 576));
    // The third photo overwrote the second one's copy.
    EXPECT_EQ(test::loadPicture(home / "temp" / "a.jpg.jpg").size(), QSize(576, 576));
    EXPECT_TRUE(model.preprocessFailures().empty());
}

TEST_F(Preprocessing, PreparedPhotosAreOnlyLookedUpAndMissingCopiesSkipped) {
    test::writeBytes(home / "temp" / "b.jpg.jpg", "the doubled copy");
    addRow("/gone/a.jpg", "1");       // its copy is gone: no entry
    addRow("/elsewhere/b.png", "1");  // found under the doubled name
    addRow(photo("c.png"));
    model.preprocessPhotos();
    EXPECT_EQ(model.project().PreparedPaths,
              (std::vector<std::string>{temp("b.jpg.jpg"), temp("c.jpg")}));
    EXPECT_EQ(test::readBytes(home / "temp" / "b.jpg.jpg"),
              "the doubled copy");  // not processed again
}

TEST_F(Preprocessing, EditingIsOffDuringTheRunAndPreprocessingStaysOffAfterIt) {
    addRow(photo("a.png"));
    addRow(photo("b.png"));
    std::vector<MainWindowControls> seen;
    model.setPendingWork([&] { seen.push_back(model.controls()); });
    model.preprocessPhotos();

    ASSERT_FALSE(seen.empty());
    for (const auto& c : seen) {
        EXPECT_FALSE(c.Preprocess || c.Generate || c.TextEdits || c.StartGeneration);
        EXPECT_EQ(c.ProgressMax, 1);
    }
    EXPECT_EQ(seen.front().ProgressPosition, 0);
    EXPECT_EQ(seen.back().ProgressPosition, 1);
    const MainWindowControls& after = model.controls();
    EXPECT_FALSE(after.Preprocess);
    EXPECT_TRUE(after.Generate && after.TextEdits && after.StartGeneration);
}

TEST_F(Preprocessing, AnEmptyListDoesNothing) {
    model.controls().Generate = false;
    const MainWindowControls before = model.controls();
    model.project().PreparedPaths = {"/kept"};
    model.preprocessPhotos();
    EXPECT_EQ(model.controls(), before);
    EXPECT_EQ(model.project().PreparedPaths, std::vector<std::string>{"/kept"});
    EXPECT_FALSE(fs::exists(home / "temp"));
}

TEST_F(Preprocessing, AnUnreadablePhotoIsMarkedDoneWithoutACopy) {
    test::writeBytes(home / "bad.jpg", "garbage");
    addRow(utf8FromPath(home / "bad.jpg"));
    addRow(photo("good.png"));
    model.preprocessPhotos();
    EXPECT_EQ(states(), (std::vector<std::string>{"1", "1"}));
    EXPECT_EQ(model.project().PreparedPaths,
              (std::vector<std::string>{temp("bad.jpg"), temp("good.jpg")}));
    EXPECT_FALSE(fs::exists(home / "temp" / "bad.jpg"));
    EXPECT_EQ(model.preprocessFailures(), std::vector<std::string>{utf8FromPath(home / "bad.jpg")});
}

TEST_F(Preprocessing, APhotoKeptInTempIsNeverOverwritten) {
    // The user's own photo lies in temp under a name a copy would take.
    const std::string own = photo("temp/a.jpg.jpg", {50, 50}, "JPEG");
    const std::string ownBytes = test::readBytes(home / "temp" / "a.jpg.jpg");
    addRow(photo("x/a.png"));
    addRow(photo("y/a.png"));
    addRow(own);
    model.preprocessPhotos();
    EXPECT_EQ(test::readBytes(home / "temp" / "a.jpg.jpg"), ownBytes);
    // The second photo gets no copy; the user's photo gets its own, beside it.
    EXPECT_EQ(model.project().PreparedPaths,
              (std::vector<std::string>{temp("a.jpg"), temp("a.jpg.jpg.jpg")}));
    EXPECT_EQ(model.preprocessFailures(),
              std::vector<std::string>{utf8FromPath(home / "y" / "a.png")});
}

}  // namespace
}  // namespace mtv
