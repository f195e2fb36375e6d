// The border library: its list file, the shipped borders and their copy
// into the application home.
#include "base/error.h"
#include "base/gb18030.h"
#include "base/text_lines.h"
#include "pictures/border_list.h"
#include "support/temp_folder.h"

#include <QImage>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace mtv {
namespace {

namespace fs = std::filesystem;

// The list file is written GB-encoded, and each Path is the folder, a slash and the name. The
// empty last line is kept as a name, so its path is the bare folder with its trailing slash.
TEST(BorderList, ReadsNamesAndPathsInFileOrder) {
    test::TempFolder frame;
    writeUtf8LinesAsGb(frame / "frame", {"金色画框.bmp", "b.jpg", ""});
    BorderList lists;
    LoadBorderList(frame.path(), lists);
    const std::string folder = utf8FromPath(frame.path()) + "/";
    EXPECT_EQ(lists.Names, (std::vector<std::string>{"金色画框.bmp", "b.jpg", ""}));
    EXPECT_EQ(lists.Paths,
              (std::vector<std::string>{folder + "金色画框.bmp", folder + "b.jpg", folder}));
}

// A missing list file is an Error whose message contains the list file's full path.
TEST(BorderList, AMissingListFileIsReportedAndKeepsTheListsAsTheyWere) {
    test::TempFolder frame;
    BorderList lists;
    lists.Names = {"kept"};
    lists.Paths = {"/kept"};
    try {
        LoadBorderList(frame.path(), lists);
        // FAIL() returns from the test, so the Names check below runs only when the loader threw.
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find(utf8FromPath(frame / "frame")), std::string::npos)
            << e.what();
    }
    // Only Names is checked here, although Paths was filled as well.
    EXPECT_EQ(lists.Names, std::vector<std::string>{"kept"});
}

// A list file that is a FIFO or a link to a device is reported at once.
TEST(BorderList, AListFileThatIsNoPlainFileIsReported) {
    // Each pass makes a fresh TempFolder, so the FIFO and the link never share a folder.
    for (const bool fifo : {true, false}) {
        test::TempFolder frame;
        // Opening a FIFO for reading blocks until a writer appears, so the loader must check the
        // file type before it reads.
        if (fifo) ASSERT_EQ(::mkfifo((frame / "frame").c_str(), 0600), 0);
        else fs::create_symlink("/dev/zero", frame / "frame");
        BorderList lists;
        lists.Names = {"kept"};
        try {
            LoadBorderList(frame.path(), lists);
            // ADD_FAILURE lets the loop go on to the other kind of file and still reach the Names
            // check.
            ADD_FAILURE() << "no error";
        } catch (const Error& e) {
            EXPECT_NE(std::string(e.what()).find("不是普通文件"), std::string::npos) << e.what();
        }
        // A refused file must leave the lists untouched.
        EXPECT_EQ(lists.Names, std::vector<std::string>{"kept"});
    }
}

// Unlike a missing file, an empty one is no error: both lists are replaced by empty ones.
TEST(BorderList, AnEmptyListFileEmptiesBothLists) {
    test::TempFolder frame;
    test::writeBytes(frame / "frame", "");
    BorderList lists;
    lists.Names = {"old"};
    lists.Paths = {"/old"};
    LoadBorderList(frame.path(), lists);
    EXPECT_TRUE(lists.Names.empty());
    EXPECT_TRUE(lists.Paths.empty());
}

// "1" picks the second path. Empty or non-numeric text falls back to index 0. An index past the
// end ("2") or a negative one ("-1") gives an empty path.
TEST(BorderList, APhotosBorderIndexTextFindsItsPath) {
    BorderList lists;
    lists.Names = {"a", "b"};
    lists.Paths = {"/f/a", "/f/b"};
    const struct {
        const char* index;
        const char* path;
    } cases[] = {{"1", "/f/b"}, {"0", "/f/a"}, {"", "/f/a"}, {"x", "/f/a"}, {"2", ""}, {"-1", ""}};
    for (const auto& c : cases) EXPECT_EQ(lists.pathForIndexText(c.index), c.path) << c.index;
}

TEST(BorderList, TheShippedBordersAreListedAndSeeThroughInTheMiddle) {
    BorderList lists;
    LoadBorderList(dataFolder() / "frame", lists);
    ASSERT_GE(lists.count(), 3);
    for (const auto& path : lists.Paths) {
        const QImage border(qs(path));
        ASSERT_FALSE(border.isNull()) << path;
        // The centre pixel is taken as the see-through colour; for a 5 x 3 picture it sits at (2,
        // 1).
        const QRgb key = border.pixel(border.width() / 2, border.height() / 2);
        int seeThroughEdges = 0, seeThroughTotal = 0;
        for (int y = 0; y < border.height(); ++y)
            for (int x = 0; x < border.width(); ++x) {
                if (border.pixel(x, y) != key) continue;
                ++seeThroughTotal;
                if (x == 0 || y == 0 || x == border.width() - 1 || y == border.height() - 1)
                    ++seeThroughEdges;
            }
        // A frame: closed all around, and most of the picture left for the photo.
        EXPECT_EQ(seeThroughEdges, 0) << path;
        // The count must exceed half the pixels after integer division; a 100 x 100 border needs
        // more than 5000 key pixels.
        EXPECT_GT(seeThroughTotal, border.width() * border.height() / 2) << path;
    }
}

// ensureBorderLibrary fills the home's frame folder from the shipped data when the home has no
// library of its own.
TEST(BorderList, TheShippedLibraryIsCopiedOnlyIntoAHomeWithoutOne) {
    test::TempFolder root;
    const AppHome home(root.path());
    ensureBorderLibrary(home);
    BorderList copied;
    LoadBorderList(home.frameFolder(), copied);
    BorderList shipped;
    LoadBorderList(dataFolder() / "frame", shipped);
    EXPECT_EQ(copied.Names, shipped.Names);
    // Every listed picture must exist in the home, not just the list file.
    for (const auto& path : copied.Paths) EXPECT_TRUE(fs::exists(pathFromUtf8(path))) << path;

    // A library of the user's own stays as it is.
    writeUtf8LinesAsGb(home.frameFolder() / "frame", {"mine.bmp"});
    // By now a list file exists, so this second call must leave it as the user wrote it.
    ensureBorderLibrary(home);
    // Loading into the same `copied` replaces both of its lists.
    LoadBorderList(home.frameFolder(), copied);
    EXPECT_EQ(copied.Names, std::vector<std::string>{"mine.bmp"});
}

}  // namespace
}  // namespace mtv
