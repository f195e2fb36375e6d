// `mtvmaker project show` and `mtvmaker probe` as a user runs them.
#include "base/text_lines.h"
#include "cli/cli_runner.h"
#include "project/project_store.h"
#include "support/media_fixtures.h"
#include "support/temp_folder.h"

#include <QJsonArray>
#include <gtest/gtest.h>

namespace mtv {
namespace {

namespace fs = std::filesystem;
using test::runCli;

// Settings for a song with frame rate index 3, built through the same ProjectStore::settingsLines
// the program uses to write them.
Lines settingsFor(const std::string& song) {
    ProjectState s;
    s.SongPath = song;
    s.FrameRateIndex = 3;
    return ProjectStore::settingsLines(s);
}

// Creates temp under the home folder and writes the lines GB-encoded, the way the store keeps
// them.
void writeStoreFile(const test::TempFolder& home, const char* name, const Lines& lines) {
    fs::create_directories(home / "temp");
    writeUtf8LinesAsGb(home / "temp" / name, lines);
}

test::CliResult showProject(const test::TempFolder& home) {
    return runCli({"project", "show", "--home", home.path().string()});
}

TEST(ProjectShowCommand, PrintsTheRestoredProject) {
    test::TempFolder home;
    Lines settings = settingsFor(test::mediaFixture("tone-3s.mp3").string());
    settings[6] = "99";
    settings[22] = "0";
    writeStoreFile(home, "mtvinfo", settings);
    writeStoreFile(home, "Lsourcepic", {"1 @/照片/a @b.jpg @1 @2 @"});
    writeStoreFile(home, "sourcepic", {"/home/temp/a @b.jpg"});

    const auto r = showProject(home);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const QJsonObject j = r.json();
    EXPECT_EQ(j["StaySeconds"].toInt(), 30);
    EXPECT_EQ(j["TransitionSeconds"].toInt(), 1);
    // With 50 frames a second, a 30 s stay and a 1 s transition: 1000 / 50 = 20 ms a frame, a slot
    // of 50 * 31 = 1550 frames and a stay of 1500 frames.
    EXPECT_EQ(j["FramesPerSecond"].toInt(), 50);
    EXPECT_EQ(j["MsPerFrame"].toDouble(), 20.0);
    EXPECT_EQ(j["FramesPerSlot"].toInt(), 50 * 31);
    EXPECT_EQ(j["StayFrames"].toInt(), 50 * 30);
    EXPECT_NEAR(j["SongDurationMs"].toInt(), 3000, 100);
    EXPECT_EQ(j["AdviceText"].toString(), QString::fromUtf8("[ 建议添加1张相片 ]"));
    EXPECT_EQ(j["LyricStyle"].toObject()["FontName"].toString(), QString::fromUtf8("楷体_GB2312"));
    const QJsonObject photo = j["Photos"].toArray()[0].toObject();
    EXPECT_EQ(photo["SourcePath"].toString(), QString::fromUtf8("/照片/a"));  // cut at " @"
    // The text after the cut, b.jpg, is read as the next field.
    EXPECT_EQ(photo["SaveState"].toString(), "b.jpg");
    // sourcepic lines are taken whole, so the " @" stays in the prepared path.
    EXPECT_EQ(j["PreparedPaths"].toArray()[0].toString(), "/home/temp/a @b.jpg");
    // LoadError is null when the store loaded.
    EXPECT_TRUE(j["LoadError"].isNull());
}

TEST(ProjectShowCommand, AGoneSongHasLengthZero) {
    test::TempFolder home;
    Lines settings = settingsFor("/gone/song.mp3");
    // Settings cut to 22 lines still load. A song that does not exist gives length 0, a blank
    // photo count, a 5 s stay and a 2 s transition.
    settings.resize(22);
    writeStoreFile(home, "mtvinfo", settings);
    const auto r = showProject(home);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.json()["SongDurationMs"].toInt(), 0);
    EXPECT_EQ(r.json()["SongTimeText"].toString(), QString::fromUtf8("音乐播放总时间:0.00s"));
    EXPECT_EQ(r.json()["AdviceText"].toString(), QString::fromUtf8("[ 建议添加  张相片 ]"));
    EXPECT_EQ(r.json()["StaySeconds"].toInt(), 5);
    EXPECT_EQ(r.json()["TransitionSeconds"].toInt(), 2);
}

TEST(ProbeCommand, PrintsTheProbeAndClipTexts) {
    const auto r = runCli({"probe", test::mediaFixture("clip-2s.mpg").string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const QJsonObject j = r.json();
    EXPECT_EQ(j["Width"].toInt(), 352);
    EXPECT_TRUE(j["HasVideo"].toBool());
    // ClipInfo fields are text, so the frame rate is "25" and not a number.
    EXPECT_EQ(j["ClipInfo"].toObject()["FramesPerSecond"].toString(), "25");
}

TEST(Commands, BadArgumentsExitWithUsage) {
    struct Case {
        std::vector<std::string> args;
        std::string says;  // in Chinese, Qt's own parser messages included
    };
    const Case bad[] = {
        {{}, "用法：mtvmaker COMMAND"},
        {{"nonsense"}, "没有命令“nonsense”"},
        {{"probe"}, "probe 需要且只需要一个 FILE"},
        {{"probe", "a", "b"}, "probe 需要且只需要一个 FILE"},
        {{"project"}, "project 需要动作 show 或 new"},
        {{"project", "show", "--bogus"}, "没有选项“bogus”"},
        {{"borders", "assign", "--border"}, "“--border”后面缺少值"},
    };
    // Each usage error exits 2. The message may be on stdout or stderr, so both are searched.
    for (const Case& c : bad) {
        const auto r = runCli(c.args);
        const std::string name = c.args.empty() ? "(none)" : c.args[0];
        EXPECT_EQ(r.exitCode, 2) << name;
        EXPECT_NE((r.err + r.out).find(c.says), std::string::npos) << name << ": " << r.err;
    }
    const std::vector<std::pair<std::vector<std::string>, std::string>> helps = {
        {{"--help"}, "用法：mtvmaker COMMAND"},
        {{"probe", "--help"}, "用法：mtvmaker probe [options] FILE"},
        {{"project", "--help"}, "选项："},
    };
    for (const auto& [args, says] : helps) {
        const auto r = runCli(args);
        // Help is not an error: it exits 0 and prints to stdout.
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_NE(r.out.find(says), std::string::npos) << r.out;
    }
}

}  // namespace
}  // namespace mtv
