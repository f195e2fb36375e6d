// `mtvmaker preprocess`, `mtvmaker title` and `mtvmaker borders` as a user runs them.
#include "base/error.h"
#include "base/gb18030.h"
#include "base/text_lines.h"
#include "cli/cli_runner.h"
#include "media/pictures.h"
#include "project/project_store.h"
#include "support/media_fixtures.h"
#include "support/temp_folder.h"

#include <QImage>
#include <QJsonArray>
#include <gtest/gtest.h>

namespace mtv {
namespace {

namespace fs = std::filesystem;
using test::runCli;

// A home with a stored project: a song (so the settings are saved) and photos.
struct StoredProject {
    // home is declared before homeArg, so it is built first and homeArg can read its path;
    // swapping the two would read a folder not yet built.
    test::TempFolder home;
    std::string homeArg = home.path().string();

    // Writes the settings to temp/mtvinfo in GB encoding with the song path set, and writes
    // temp/Lsourcepic only when photos are given.
    explicit StoredProject(const std::vector<PhotoEntry>& photos = {},
                           const char* song = "tone-3s.mp3") {
        ProjectState s;
        s.SongPath = utf8FromPath(test::mediaFixture(song));
        fs::create_directories(home / "temp");
        writeUtf8LinesAsGb(home / "temp" / "mtvinfo", ProjectStore::settingsLines(s));
        Lines rows;
        for (const auto& p : photos) rows.push_back(ProjectStore::photoLine(p));
        if (!rows.empty()) writeUtf8LinesAsGb(home / "temp" / "Lsourcepic", rows);
    }
    // Writes a 160x120 PNG whose two halves share one colour into the home folder and returns its
    // UTF-8 path.
    std::string photo(const char* name, QColor colour = Qt::green) {
        test::writeBytes(home / name, test::encoded(test::halves(160, 120, colour, colour), "PNG"));
        return utf8FromPath(home / name);
    }
    // Reads a stored file from temp back as UTF-8 lines.
    Lines stored(const char* file) const { return readGbLinesAsUtf8(home / "temp" / file); }
};

QString q(const char* utf8) { return QString::fromUtf8(utf8); }

TEST(PreprocessCommand, WritesTheCopiesSavesTheProjectAndNamesFailures) {
    StoredProject p;
    const std::string good = p.photo("a.png");
    // Bytes that no image reader accepts, under a picture extension.
    test::writeBytes(p.home / "b.jpg", "not a picture");
    writeUtf8LinesAsGb(p.home / "temp" / "Lsourcepic",
                       {ProjectStore::photoLine({"1", good, "0", ""}),
                        ProjectStore::photoLine({"2", utf8FromPath(p.home / "b.jpg"), "0", "1"})});

    // One failed photo makes the exit code 1, yet the good photo is still copied.
    const auto r = runCli({"preprocess", "--home", p.homeArg});
    EXPECT_EQ(r.exitCode, 1) << r.err;
    // The photo is named with the reason.
    EXPECT_NE(
        r.err.find(quotedText(utf8FromPath(p.home / "b.jpg")) + "没有生成预处理副本：无法读取图片"),
        std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("2/2"), std::string::npos) << r.err;  // the progress reached the end
    const QJsonArray prepared = r.json()["PreparedPaths"].toArray();
    ASSERT_EQ(prepared.size(), 1);
    // The copy goes to temp under the source's stem with a .jpg extension, and the 160x120 source
    // comes out 720x540.
    EXPECT_EQ(prepared[0].toString().toStdString(), utf8FromPath(p.home / "temp" / "a.jpg"));
    EXPECT_EQ(QImage(prepared[0].toString()).size(), QSize(720, 540));
    // Without a copy the photo stays new, for the next run to try again.
    EXPECT_EQ(p.stored("Lsourcepic")[1],
              ProjectStore::photoLine({"2", utf8FromPath(p.home / "b.jpg"), "0", "1"}));
    // sourcepic lists the prepared copies one per line, so only a.jpg is there.
    EXPECT_EQ(p.stored("sourcepic").size(), 1u);
}

TEST(PreprocessCommand, PhotosWhoseCopiesAreGoneAreMadeAgainOrNamed) {
    StoredProject p;
    const std::string back = p.photo("back.png");
    // Both photos carry 1 in the third field, yet neither copy exists in temp, and the second
    // photo's source is missing too.
    writeUtf8LinesAsGb(
        p.home / "temp" / "Lsourcepic",
        {ProjectStore::photoLine({"1", back, "1", ""}),
         ProjectStore::photoLine({"2", utf8FromPath(p.home / "lost.png"), "1", ""})});
    const auto r = runCli({"preprocess", "--home", p.homeArg});
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_NE(r.err.find(utf8FromPath(p.home / "lost.png")), std::string::npos) << r.err;
    // The first copy is made again from its source. The lost photo is named in the error, and its
    // third field falls back to 0.
    EXPECT_EQ(p.stored("sourcepic"), Lines{utf8FromPath(p.home / "temp" / "back.jpg")});
    EXPECT_EQ(p.stored("Lsourcepic")[1],
              ProjectStore::photoLine({"2", utf8FromPath(p.home / "lost.png"), "0", ""}));

    // Once the source exists, a second run succeeds and both copies are listed.
    p.photo("lost.png");
    const auto again = runCli({"preprocess", "--home", p.homeArg});
    EXPECT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(p.stored("sourcepic").size(), 2u);
}

TEST(PreprocessCommand, AProjectThatFailsToLoadIsLeftAlone) {
    StoredProject p;
    // Two lines are too few for the settings, so loading fails.
    writeUtf8LinesAsGb(p.home / "temp" / "mtvinfo", {"too", "short"});
    writeUtf8LinesAsGb(p.home / "temp" / "Lsourcepic",
                       {ProjectStore::photoLine({"1", p.photo("a.png"), "0", ""})});
    const auto r = runCli({"preprocess", "--home", p.homeArg});
    // A failed load writes nothing: no copy appears and mtvinfo keeps its two lines.
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_FALSE(fs::exists(p.home / "temp" / "a.jpg"));
    EXPECT_EQ(p.stored("mtvinfo").size(), 2u);
}

// A line break typed into a text or a font name: every file reloads in place.
TEST(TitleCommand, LineBreaksInTextsAndFontNamesNeverShiftTheStoredLines) {
    StoredProject p;
    // CRLF and LF are both replaced by a space, so each stored value stays on one line and the
    // line counts checked below hold.
    const auto r = runCli({"title", "set", "--home", p.homeArg, "--title", "A\r\nB", "--note", "注",
                           "--line", "0", "--font", "Ari\nal"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(p.stored("topinfo").size(), 6u);
    EXPECT_EQ(p.stored("topinfo")[0], "A B");
    EXPECT_EQ(p.stored("topinfo")[3], "注");
    // Lfontstyle lives in the home folder itself, not in temp.
    EXPECT_EQ(readGbLinesAsUtf8(p.home / "Lfontstyle").size(), 4u);
    EXPECT_EQ(p.stored("mtvinfo").size(), 23u);
    EXPECT_EQ(p.stored("mtvinfo")[22], "2");

    const auto shown = runCli({"title", "show", "--home", p.homeArg});
    ASSERT_EQ(shown.exitCode, 0) << shown.err;
    const QJsonArray lines = shown.json()["Lines"].toArray();
    EXPECT_EQ(lines[0].toObject()["Text"].toString(), q("A B"));
    EXPECT_EQ(lines[0].toObject()["FontName"].toString(), q("Ari al"));
    EXPECT_EQ(lines[3].toObject()["Text"].toString(), q("注"));
    EXPECT_EQ(lines[3].toObject()["FontName"].toString(), q("Arial"));
}

TEST(TitleCommand, SetsTheCardAndItsStylesAndConfirms) {
    StoredProject p;
    const auto r =
        runCli({"title",    "set",         "--home", p.homeArg,   "--title",
                "青春之歌", "--singer",    "王菲",   "--line",    "1",
                "--font",   "楷体_GB2312", "--size", "30",        "--colour",
                "255,0,0",  "--outline",   "0,0,0",  "--preview", (p.home / "card.png").string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const QJsonObject singer = r.json()["Lines"].toArray()[1].toObject();
    EXPECT_EQ(singer["FontName"].toString(), q("楷体_GB2312"));
    // 255,0,0 becomes 255, with red in the lowest byte. The outline 0,0,0 becomes 0, as the stored
    // style line shows.
    EXPECT_EQ(singer["Colour"].toInt(), 255);
    EXPECT_EQ(r.json()["TitleSummary"].toString(), q("青春之歌  王菲    "));
    // Style fields are joined by " @" in this order: font, size, colour, outline.
    EXPECT_EQ(readGbLinesAsUtf8(p.home / "Lfontstyle")[1], "楷体_GB2312 @30 @255 @0 @");
    EXPECT_EQ(p.stored("topinfo")[0], "青春之歌");
    EXPECT_EQ(p.stored("mtvinfo")[19], "青春之歌  王菲    ");
    // The card preview is written at 352x288.
    EXPECT_EQ(QImage(QString::fromStdString((p.home / "card.png").string())).size(),
              QSize(352, 288));

    const auto shown = runCli({"title", "show", "--home", p.homeArg});
    ASSERT_EQ(shown.exitCode, 0) << shown.err;
    EXPECT_EQ(shown.json()["Lines"].toArray()[0].toObject()["Text"].toString(), q("青春之歌"));
    EXPECT_TRUE(shown.json()["CardOn"].toBool());

    const auto off = runCli({"title", "set", "--home", p.homeArg, "--off"});
    ASSERT_EQ(off.exitCode, 0) << off.err;
    EXPECT_EQ(p.stored("mtvinfo")[19], "");
    EXPECT_EQ(p.stored("topinfo")[1], "王菲");  // texts stay
}

TEST(TitleCommand, AnOutOfRangeSizeIsClampedAsTheSpinnerDoesWithANote) {
    StoredProject p;
    const auto r = runCli(
        {"title", "set", "--home", p.homeArg, "--title", "歌", "--line", "0", "--size", "200"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The size is clamped to 72 and a note goes to stderr, yet the command still exits 0.
    EXPECT_NE(r.err.find("注意：--size 200 超出 10..72，已按 72 设置"), std::string::npos) << r.err;
    EXPECT_EQ(r.json()["Lines"].toArray()[0].toObject()["FontSize"].toInt(), 72);
}

TEST(TitleCommand, ATooLongClipIsRefusedWithItsMessage) {
    // A 2 s song cannot take a 3 s ending clip: exit 1, and the clip path stays empty.
    StoredProject song2s({}, "tone-2s.wav");
    const auto r = runCli({"title", "set", "--home", song2s.homeArg, "--ending-clip",
                           test::mediaFixture("clip-3s.avi").string()});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("片尾时间过长，请换其它片尾文件！"), std::string::npos) << r.err;
    EXPECT_EQ(r.json()["EndingClip"].toObject()["Path"].toString(), "");

    StoredProject p;  // a song of a little over 3 seconds
    const auto ok = runCli({"title", "set", "--home", p.homeArg, "--title-clip",
                            test::mediaFixture("clip-2s.mpg").string()});
    ASSERT_EQ(ok.exitCode, 0) << ok.err;
    // Clip seconds are reported as text, not as a number.
    EXPECT_EQ(ok.json()["TitleClip"].toObject()["Seconds"].toString(), "2");
    // The photo suggestion now leaves the clip's time out: (3000 - 2000) div 7000 + 1.
    const auto shown = runCli({"project", "show", "--home", p.homeArg});
    // 1000 div 7000 is 0, plus 1 gives one photo.
    EXPECT_EQ(shown.json()["AdviceText"].toString(), q("[ 建议添加1张相片 ]"));
}

TEST(BordersCommand, ListsTheShippedLibraryAndAssignsBorders) {
    // Three photos; the third already has border 4.
    StoredProject p({{"1", "", "0", ""}, {"2", "", "0", ""}, {"3", "", "0", "4"}});
    const auto list = runCli({"borders", "list", "--home", p.homeArg});
    ASSERT_EQ(list.exitCode, 0) << list.err;
    const QJsonArray borders = list.json()["Borders"].toArray();
    ASSERT_GE(borders.size(), 3);
    for (const auto& b : borders) EXPECT_TRUE(b.toObject()["Exists"].toBool());

    const auto one =
        runCli({"borders", "assign", "--home", p.homeArg, "--photo", "2", "--border", "1"});
    ASSERT_EQ(one.exitCode, 0) << one.err;
    EXPECT_EQ(ProjectStore::parsePhotoLine(p.stored("Lsourcepic")[1]).BorderIndex, "1");
    const auto all =
        runCli({"borders", "assign", "--home", p.homeArg, "--all-without", "--border", "2"});
    ASSERT_EQ(all.exitCode, 0) << all.err;
    std::vector<std::string> indexes;
    for (const auto& line : p.stored("Lsourcepic"))
        indexes.push_back(ProjectStore::parsePhotoLine(line).BorderIndex);
    // --all-without gives border 2 only to photos without one: photo 1 gets 2, photo 2 keeps 1 and
    // photo 3 keeps 4.
    EXPECT_EQ(indexes, (std::vector<std::string>{"2", "1", "4"}));
}

TEST(BordersCommand, PreviewsTheBorderOnThePhoto) {
    StoredProject p;
    writeUtf8LinesAsGb(p.home / "temp" / "Lsourcepic",
                       {ProjectStore::photoLine({"1", p.photo("a.png"), "0", ""})});
    const std::string preview = (p.home / "preview.png").string();
    const auto r =
        runCli({"borders", "assign", "--home", p.homeArg, "--border", "0", "--preview", preview});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.json()["Status"].toString(), q("总共1张图片;当前第1张;当前图片还没有边框"));
    const QImage shown(QString::fromStdString(preview));
    // The preview is one pixel wider and taller than 352x288. Its centre keeps the photo's green
    // exactly, while the edge column shows the frame.
    ASSERT_EQ(shown.size(), QSize(353, 289));
    EXPECT_TRUE(test::pixelNear(shown, 176, 144, Qt::green, 0));
    EXPECT_FALSE(test::pixelNear(shown, 1, 144, Qt::green, 60));  // the frame
}

TEST(PictureCommands, BadArgumentsExitWithUsage) {
    StoredProject p({{"1", "", "0", ""}});
    // Each case is a usage mistake: an extra argument, a missing action or --line, an option the
    // action does not take, an out-of-range value, or --photo combined with --all-without.
    const std::vector<std::vector<std::string>> bad = {
        {"preprocess", "extra"},
        {"title"},
        {"title", "show", "--title", "x"},
        {"title", "set", "--size", "20"},
        {"title", "set", "--line", "4", "--size", "20"},
        {"title", "set", "--line", "0", "--colour", "300,0,0"},
        {"borders"},
        {"borders", "assign"},
        {"borders", "assign", "--border", "99"},
        {"borders", "assign", "--border", "0", "--photo", "5"},
        {"borders", "assign", "--border", "0", "--photo", "1", "--all-without"},
    };
    // args is a copy, so appending --home leaves the table unchanged.
    for (auto args : bad) {
        args.insert(args.end(), {"--home", p.homeArg});
        const auto r = runCli(args);
        // The failure message names the command and action.
        EXPECT_EQ(r.exitCode, 2) << args[0] << " " << (args.size() > 1 ? args[1] : "");
        EXPECT_FALSE(r.err.empty());
    }
}

}  // namespace
}  // namespace mtv
