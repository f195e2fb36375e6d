// "保存预处理": the copies in `temp`, PreparedPaths, the photo states and the
// editing controls around the run.
#include "base/gb18030.h"
#include "pictures/photo_preview.h"
#include "pictures/picture_fixtures.h"
#include "pictures/prepared_files.h"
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

// Photos of one base name in three folders: each copy shows its own photo,
// after a second run too, and after the first photo left the list.
TEST_F(Preprocessing, PhotosOfTheSameNameEachGetACopyOfTheirOwn) {
    const std::string a = photo("one/p.jpg", {100, 50}, "JPEG");
    const std::string b = photo("two/p.png", {50, 100}, "PNG");
    const std::string c = photo("three/p.bmp", {100, 100}, "BMP");
    for (const auto& path : {a, b, c}) addRow(path);
    const std::string third = utf8FromPath(preparedCandidates(home / "temp", c)[2]);
    const std::vector<std::string> expected = {temp("p.jpg"), temp("p.jpg.jpg"), third};
    const std::vector<QSize> sizes = {{720, 360}, {288, 576}, {576, 576}};
    const auto expectOwnCopies = [&](size_t first) {
        const auto& prepared = model.project().PreparedPaths;
        ASSERT_EQ(prepared.size(), 3 - first);
        for (size_t i = first; i < 3; ++i) {
            EXPECT_EQ(prepared[i - first], expected[i]);
            EXPECT_EQ(test::loadPicture(pathFromUtf8(prepared[i - first])).size(), sizes[i]) << i;
            const PhotoEntry& row = model.project().Photos[i - first];
            EXPECT_EQ(lookUpPreparedFile(home / "temp", row.SourcePath), pathFromUtf8(expected[i]));
            // The plain preview shows the same copy.
            EXPECT_EQ(fittedPreviewSource(row, home / "temp"), expected[i]);
        }
    };

    model.preprocessPhotos();
    expectOwnCopies(0);
    EXPECT_EQ(states(), (std::vector<std::string>{"1", "1", "1"}));

    // A second run with every photo new again rewrites each copy in place.
    for (auto& row : model.project().Photos) row.SaveState = "0";
    model.preprocessPhotos();
    expectOwnCopies(0);

    model.controls().SelectedRow = 0;
    model.deletePhoto();
    model.preprocessPhotos();
    expectOwnCopies(1);
    // The first photo's copy went with it; the others stay where they were.
    EXPECT_FALSE(fs::exists(home / "temp" / "p.jpg"));
}

// Copies written before copies named their photo: the old names still serve.
TEST_F(Preprocessing, CopiesOfAnEarlierVersionAreStillFound) {
    test::savePicture(home / "temp" / "a.jpg", test::quarters(64, 48), "JPEG");
    test::writeBytes(home / "temp" / "b.jpg.jpg", "the doubled copy");
    addRow("/gone/a.jpg", "1");
    addRow("/elsewhere/b.png", "1");  // found under the doubled name
    addRow(photo("c.png"));
    model.preprocessPhotos();
    EXPECT_EQ(model.project().PreparedPaths,
              (std::vector<std::string>{temp("a.jpg"), temp("b.jpg.jpg"), temp("c.jpg")}));
    EXPECT_EQ(test::readBytes(home / "temp" / "b.jpg.jpg"),
              "the doubled copy");  // not processed again, not taken for an orphan
    EXPECT_EQ(states(), (std::vector<std::string>{"1", "1", "1"}));
}

// A photo marked done whose copy is gone is made again; one that cannot be
// read stays not done and is named, with the reason.
TEST_F(Preprocessing, APhotoWithoutACopyIsNotMarkedDoneAndIsTriedAgain) {
    const std::string gone = photo("gone.png");
    addRow(gone, "1");
    test::writeBytes(home / "bad.jpg", "garbage");
    addRow(utf8FromPath(home / "bad.jpg"));
    addRow("/no/such/photo.jpg", "1");
    model.preprocessPhotos();

    EXPECT_EQ(states(), (std::vector<std::string>{"1", "0", "0"}));
    EXPECT_EQ(model.project().PreparedPaths, std::vector<std::string>{temp("gone.jpg")});
    EXPECT_EQ(model.preprocessFailures(),
              (std::vector<std::string>{utf8FromPath(home / "bad.jpg"), "/no/such/photo.jpg"}));
    ASSERT_EQ(model.preprocessFailureReasons().size(), 2u);
    for (const auto& reason : model.preprocessFailureReasons()) EXPECT_FALSE(reason.empty());
    EXPECT_NE(model.preprocessFailureReasons()[1].find("photo.jpg"), std::string::npos);
    EXPECT_TRUE(model.controls().Preprocess);  // the button stays for another try

    // Fixed later: the next run makes its copy.
    test::savePicture(home / "bad.jpg", test::quarters(64, 48), "JPEG");
    model.preprocessPhotos();
    EXPECT_EQ(states(), (std::vector<std::string>{"1", "1", "0"}));
    EXPECT_EQ(model.project().PreparedPaths,
              (std::vector<std::string>{temp("gone.jpg"), temp("bad.jpg")}));
}

// Only copies the program made of photos no longer listed are removed.
TEST_F(Preprocessing, OrphanedCopiesAreRemovedAndNothingElse) {
    addRow(photo("x.png"));
    addRow(photo("y.png"));
    model.preprocessPhotos();
    const fs::path t = home / "temp";
    test::writeBytes(t / "mtvinfo", "store");
    test::writeBytes(t / "topinfo", "card");
    test::savePicture(t / "unrecorded.jpg", test::quarters(8, 8), "JPEG");
    test::writeBytes(t / "x.jpg.mtvmaker-part123", "interrupted copy");
    test::writeBytes(t / "notes.txt.mtvmaker-part5", "not a copy's");
    const std::string inTemp = photo("temp/kept.png");  // a listed photo lying in temp

    model.project().Photos.erase(model.project().Photos.begin());  // x leaves the list
    addRow(inTemp);
    model.preprocessPhotos();
    EXPECT_FALSE(fs::exists(t / "x.jpg"));
    EXPECT_FALSE(fs::exists(t / "x.jpg.mtvmaker-part123"));
    for (const char* kept : {"y.jpg", "mtvinfo", "topinfo", "unrecorded.jpg",
                             "notes.txt.mtvmaker-part5", "kept.png", "kept.jpg"})
        EXPECT_TRUE(fs::exists(t / kept)) << kept;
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

TEST_F(Preprocessing, APhotoKeptInTempIsNeverOverwritten) {
    // The user's own photo lies in temp under a name a copy would take.
    const std::string own = photo("temp/a.jpg.jpg", {50, 50}, "JPEG");
    const std::string ownBytes = test::readBytes(home / "temp" / "a.jpg.jpg");
    addRow(photo("x/a.png"));
    addRow(photo("y/a.png"));
    addRow(own);
    model.preprocessPhotos();
    EXPECT_EQ(test::readBytes(home / "temp" / "a.jpg.jpg"), ownBytes);
    // The second photo takes the third name; the user's photo gets its own, beside it.
    EXPECT_EQ(model.project().PreparedPaths,
              (std::vector<std::string>{temp("a.jpg"),
                                        utf8FromPath(preparedCandidates(
                                            home / "temp", utf8FromPath(home / "y/a.png"))[2]),
                                        temp("a.jpg.jpg.jpg")}));
    EXPECT_TRUE(model.preprocessFailures().empty());
}

}  // namespace
}  // namespace mtv
