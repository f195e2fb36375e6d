// Each command's exit code says whether it did what was asked: a failure is
// never reported as success, and what a refused command would have changed
// stays as it was.
#include "base/error.h"
#include "base/gb18030.h"
#include "base/text_lines.h"
#include "cli/cli_runner.h"
#include "project/project_store.h"
#include "support/media_fixtures.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

namespace mtv {
namespace {

namespace fs = std::filesystem;
using test::runCli;

// A home whose stored project has a song of a little over 3 seconds.
struct Home {
    test::TempFolder folder;
    // This is initialised from folder, which must stay declared above it so that the folder exists
    // first.
    std::string arg = folder.path().string();

    // Creates temp first, then writes the settings as GB18030 lines into temp/mtvinfo.
    explicit Home(Lines settings = songSettings()) {
        fs::create_directories(folder / "temp");
        writeUtf8LinesAsGb(folder / "temp" / "mtvinfo", settings);
    }
    // Only the song path is set; ProjectStore::settingsLines turns the rest of a default
    // ProjectState into lines.
    static Lines songSettings() {
        ProjectState s;
        s.SongPath = test::mediaFixture("tone-3s.mp3").string();
        return ProjectStore::settingsLines(s);
    }
    // Either file shows that a title card was saved; refused title commands must leave both
    // absent.
    bool cardFilesWritten() const {
        return fs::exists(folder / "temp" / "topinfo") || fs::exists(folder / "Lfontstyle");
    }
};

// As the table pairs them, exit code 1 marks a command that failed in its work and 2 one refused
// for its arguments, and each message starts with 'mtvmaker: '. One home serves every case, so
// card files written by any case would also fail the checks of all later ones.
TEST(ExitCodes, FailuresAreNeverReportedAsSuccess) {
    Home home;
    test::writeBytes(home.folder / "notes.avi", "not a video");
    const std::string folder = home.folder.path().string();
    const std::string text = (home.folder / "notes.avi").string();
    const struct {
        std::vector<std::string> args;
        int exitCode;
        const char* message;
    } cases[] = {
        {{"probe", "/no/such/file.avi"}, 1, "没有文件“/no/such/file.avi”"},
        {{"probe", folder}, 1, "是文件夹"},
        {{"probe", "/dev/zero"}, 1, "不是普通文件"},
        // No text and no clip: "确定" writes no file, so the style is not kept.
        {{"title", "set", "--home", home.arg, "--line", "0", "--size", "30"}, 1, "样式没有保存"},
        {{"title", "set", "--home", home.arg, "--title-clip", "/no/such.avi"}, 2, "没有文件"},
        {{"title", "set", "--home", home.arg, "--title-clip", folder}, 2, "是文件夹"},
        {{"title", "set", "--home", home.arg, "--ending-clip", "/dev/zero"}, 2, "不是普通文件"},
        {{"title", "set", "--home", home.arg, "--title-clip", text}, 1, "读不到视频"},
        // "取消" stores nothing: edits with it would be lost without a word.
        {{"title", "set", "--home", home.arg, "--title", "x", "--off"}, 2, "--off"},
    };
    for (const auto& c : cases) {
        const auto r = runCli(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.message;
        EXPECT_NE(r.err.find(std::string("mtvmaker: ")), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_FALSE(home.cardFilesWritten()) << c.message;
    }
}

TEST(ExitCodes, MakeMakesNoVideoWhileAPhotoHasNoCopy) {
    test::TempFolder folder;
    test::writeBytes(folder / "bad.jpg", "not a picture");
    fs::create_directories(folder / "out");
    const auto r =
        runCli({"make", "--home", (folder / "home").string(), "--song",
                test::mediaFixture("tone-3s.mp3").string(), "--out", (folder / "out").string(),
                "--name", "v", "--photos", (folder / "bad.jpg").string()});
    // With a photo that has no readable copy, make fails with 1 and no v.mpg appears in the output
    // folder.
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("没有生成预处理副本：无法读取图片"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(folder / "out" / "v.mpg"));
}

TEST(ExitCodes, APathWithALineBreakIsRefusedBeforeAnythingIsWritten) {
    test::TempFolder folder;
    const fs::path photo = folder / "a\nb.png";
    test::writeBytes(photo, "whatever");
    const std::string home = (folder / "home").string();
    const auto r = runCli({"project", "new", "--home", home, "--photos", photo.string()});
    // A line break in a path is refused as bad input, with 2, and temp/Lsourcepic is never
    // written.
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("路径中含有换行符"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(folder / "home" / "temp" / "Lsourcepic"));
}

TEST(ExitCodes, AProjectThatFailsToLoadIsShownAsFarAsItWasRead) {
    Lines settings = Home::songSettings();
    // Resized to 19 lines, the settings no longer load, while the first line, the song path, stays
    // for the partial JSON checked below.
    settings.resize(19);
    Home home(settings);
    const auto r = runCli({"project", "show", "--home", home.arg});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("里的项目加载失败"), std::string::npos) << r.err;
    EXPECT_EQ(r.json()["LoadError"].toString(),
              QString::fromUtf8("软件加载失败，请退出软件，选择\"否\"，再重新启动软件！"));
    EXPECT_EQ(r.json()["SongPath"].toString().toStdString(), settings[0]);
}

TEST(ExitCodes, ASongClaimingAnAbsurdLengthIsTakenAsUnreadable) {
    test::TempFolder folder;
    const fs::path song = folder / "forged.mp3";
    test::writeMp3ClaimingFrames(song, 165375000);  // 1200 hours
    const std::string home = (folder / "home").string();
    const auto made = runCli({"project", "new", "--home", home, "--song", song.string()});
    // The forged length only warns: the project is still made, with exit code 0.
    EXPECT_NE(made.err.find("不可信"), std::string::npos) << made.err;
    // Both the new project and the one read back show zero length and frames and no '-' in the
    // advice text, so the forged length reaches none of them.
    for (const auto& r : {made, runCli({"project", "show", "--home", home})}) {
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.json()["SongDurationMs"].toInt(), 0);
        EXPECT_EQ(r.json()["SongFrames"].toInt(), 0);
        EXPECT_EQ(r.json()["AdviceText"].toString().indexOf('-'), -1);
    }
}

}  // namespace
}  // namespace mtv
