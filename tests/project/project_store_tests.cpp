// The project kept between runs: the three store files, byte for byte, and
// what a load makes of them, good or bad.
#include "base/error.h"
#include "media/probe.h"
#include "project/store_fixture.h"
#include "support/media_fixtures.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mtv {
namespace {

namespace fs = std::filesystem;
using test::StoreFixture;

// Every mtvinfo field holds a value other than its default and most texts are Chinese, so a save
// or load that drops a line, shifts one or misreads GB18030 shows up. The second photo has a "0"
// in its third field and an empty last field.
ProjectState sampleProject() {
    ProjectState s;
    s.SongPath = "/音乐/主题曲.mp3";
    s.LyricPath = "/音乐/主题曲.ksc";
    s.LyricAdjustMs = -300;
    s.Photos = {{"1", "/照片/a.jpg", "1", "2"}, {"2", "/照片/b.jpg", "0", ""}};
    s.PreparedPaths = {"/home/temp/a.jpg"};
    s.OutputFolder = "/视频/";
    s.MtvName = "青春之歌";
    s.StaySeconds = 7;
    s.TransitionSeconds = 3;
    s.FrameRateIndex = 2;
    s.VideoTypeIndex = 2;
    s.BackgroundColour = rgbColour(1, 2, 3);
    s.Lyric = {"黑体", 28, rgbColour(255, 0, 0), rgbColour(0, 0, 0), 40, 60, 1, 0};
    s.SongDurationMs = 61000;
    s.SongTimeText = "音乐播放总时间:61.00s";
    s.PhotoCountText = "已添加2张相片";
    s.AdviceText = "[ 建议添加7张相片 ]";
    s.TitleSummary = "歌  人  制  注";
    return s;
}

TEST(ProjectStore, NewProjectWhenNoStoreFileExists) {
    StoreFixture f;
    // With none of the three store files, the load is no error. The state holds new-project
    // defaults of 25 frames a second (40 ms) and the 352 by 288 size, no row is chosen, and of the
    // checked controls only the pre-process button is enabled.
    const auto l = f.load();
    EXPECT_FALSE(l.error);
    EXPECT_FALSE(l.controls.PhotoListButtons);
    EXPECT_FALSE(l.controls.FrameRateSelector);
    EXPECT_FALSE(l.controls.Generate);
    EXPECT_TRUE(l.controls.Preprocess);
    EXPECT_EQ(l.state.VideoWidth, 352);
    EXPECT_EQ(l.state.VideoHeight, 288);
    EXPECT_EQ(l.state.MsPerFrame, 40.0);
    EXPECT_EQ(l.state.FrameRateIndex, 1);
    EXPECT_EQ(l.state.BackgroundColour, rgbColour(0, 155, 255));
    EXPECT_EQ(l.state.Lyric.Colour, rgbColour(0, 0, 255));
    EXPECT_EQ(l.state.AdviceText, "[ 建议添加      张相片 ]");
    EXPECT_EQ(l.controls.SelectedRow, -1);
}

TEST(ProjectStore, FilesAreByteCompatible) {
    StoreFixture f;
    f.store.SaveProject(sampleProject());
    const std::string photos = test::readBytes(f.temp / "Lsourcepic");
    // Each photo row is its four fields, each followed by " @", and ends in CR LF, all in GB18030;
    // an empty field still gets its separator.
    EXPECT_EQ(photos, utf8ToGb("1 @/照片/a.jpg @1 @2 @\r\n2 @/照片/b.jpg @0 @ @\r\n"));
    EXPECT_EQ(test::readBytes(f.temp / "sourcepic"), "/home/temp/a.jpg\r\n");
    const std::string settings = test::readBytes(f.temp / "mtvinfo");
    // Line by line: song, lyric, output folder, name, lyric shift, advice, stay, background, font
    // size, frame rate index, video type index, rows, display mode, song ms, song time text, photo
    // count text, lyric colour, outline colour, font, title summary, horizontal offset, vertical
    // offset and, last, transition. The background rgbColour(1, 2, 3) is stored as 1 + 2 × 256 + 3
    // × 65536 = 197121.
    EXPECT_EQ(
        settings,
        utf8ToGb("/音乐/主题曲.mp3\r\n/音乐/主题曲.ksc\r\n/视频/\r\n青春之歌\r\n-300\r\n"
                 "[ 建议添加7张相片 ]\r\n7\r\n197121\r\n28\r\n2\r\n2\r\n1\r\n0\r\n61000\r\n"
                 "音乐播放总时间:61.00s\r\n已添加2张相片\r\n255\r\n0\r\n黑体\r\n歌  人  制  注\r\n"
                 "40\r\n60\r\n3\r\n"));
}

TEST(ProjectStore, SavedProjectComesBack) {
    StoreFixture f;
    const ProjectState saved = sampleProject();
    f.store.SaveProject(saved);
    const auto l = f.load();
    ASSERT_FALSE(l.error);
    const ProjectState& s = l.state;
    EXPECT_EQ(s.SongPath, saved.SongPath);
    EXPECT_EQ(s.LyricPath, saved.LyricPath);
    EXPECT_EQ(s.LyricAdjustMs, -300);
    EXPECT_EQ(s.Photos, saved.Photos);
    EXPECT_EQ(s.PreparedPaths, saved.PreparedPaths);
    EXPECT_EQ(s.OutputFolder, saved.OutputFolder);
    EXPECT_EQ(s.MtvName, saved.MtvName);
    EXPECT_EQ(s.StaySeconds, 7);
    EXPECT_EQ(s.TransitionSeconds, 3);
    EXPECT_EQ(s.FrameRateIndex, 2);
    EXPECT_EQ(s.BackgroundColour, saved.BackgroundColour);
    EXPECT_EQ(s.Lyric.FontName, "黑体");
    EXPECT_EQ(s.Lyric.FontSize, 28);
    EXPECT_EQ(s.Lyric.Colour, saved.Lyric.Colour);
    EXPECT_EQ(s.Lyric.OutlineColour, saved.Lyric.OutlineColour);
    EXPECT_EQ(s.Lyric.HorizontalOffset, 40);
    EXPECT_EQ(s.Lyric.VerticalOffset, 60);
    EXPECT_EQ(s.Lyric.RowsIndex, 1);
    EXPECT_EQ(s.Lyric.DisplayModeIndex, 0);
    EXPECT_EQ(s.TitleSummary, saved.TitleSummary);
    EXPECT_EQ(s.PhotoCountText, saved.PhotoCountText);
    // Derived values follow the restored settings: 30 fps, DVD.
    EXPECT_EQ(s.MsPerFrame, 33.33);
    EXPECT_EQ(s.FramesPerSlot, 300);
    EXPECT_EQ(s.StayFrames, 210);
    EXPECT_EQ(s.VideoWidth, 720);
    EXPECT_EQ(s.VideoHeight, 576);
    // The song is gone: its length is probed again as 0.
    EXPECT_EQ(s.SongDurationMs, 0);
    EXPECT_EQ(s.SongTimeText, "音乐播放总时间:0.00s");
    EXPECT_EQ(s.SongFrames, 0);
    // A photo not yet pre-processed: pre-process on, generate off.
    EXPECT_TRUE(l.controls.Preprocess);
    EXPECT_FALSE(l.controls.Generate);
    EXPECT_TRUE(l.controls.PhotoListButtons);
    EXPECT_TRUE(l.controls.FrameRateSelector);
    // The first row is chosen once photos have loaded.
    EXPECT_EQ(l.controls.SelectedRow, 0);
}

TEST(ProjectStore, SongLengthIsProbedAgain) {
    StoreFixture f;
    Lines lines = StoreFixture::settings(test::mediaFixture("tone-3s.mp3").string());
    lines[9] = "3";  // 50 fps
    lines[13] = "999999";
    f.write("mtvinfo", lines);
    const auto l = f.load();
    ASSERT_FALSE(l.error);
    // A 3 s MP3 probes to about 3000 ms. Song frames are the probed ms × 50 / 1000, and the slot
    // is 50 × (5 + 2) = 350, from the default stay and transition.
    EXPECT_NEAR(l.state.SongDurationMs, 3000, 100);
    EXPECT_EQ(l.state.SongTimeText.rfind("音乐播放总时间:3.0", 0), 0u) << l.state.SongTimeText;
    EXPECT_EQ(l.state.SongFrames, l.state.SongDurationMs * 50 / 1000);
    EXPECT_EQ(l.state.MsPerFrame, 20.0);
    EXPECT_EQ(l.state.FramesPerSlot, 50 * (5 + 2));
}

TEST(ProjectStore, ASongClaimingALengthBeyondTheProjectCountsAsUnreadable) {
    StoreFixture f;
    const fs::path song = f.home / "forged.mp3";
    // 165375000 frames of 1152 samples at 44100 Hz is 3750 × 1152 = 4320000 s, whose milliseconds
    // do not fit a 32-bit count.
    test::writeMp3ClaimingFrames(song, 165375000);  // 1200 hours
    Tvideoaudioinfo probe;
    probe.FileName = song.string();
    probe.Probe();
    ASSERT_EQ(probe.AudioSeconds, 4320000);  // the lie reaches the probe
    f.write("mtvinfo", StoreFixture::settings(song.string()));
    const auto l = f.load();
    ASSERT_FALSE(l.error);
    // The probed seconds give no value from songDurationMsOf, and the load then treats the song as
    // one of length 0.
    EXPECT_EQ(l.state.SongDurationMs, 0);
    EXPECT_EQ(l.state.SongTimeText, "音乐播放总时间:0.00s");
    EXPECT_EQ(l.state.SongFrames, 0);
}

TEST(ProjectStore, OnlyAPhotoListGivesRowsAndNoSong) {
    StoreFixture f;
    // Without mtvinfo the load still reads the photo rows. Both third fields are "1", and the test
    // expects generate on and pre-process off, the reverse of a project with a row holding "0".
    f.write("Lsourcepic", {"1 @/p/a.jpg @1 @ @", "2 @/p/b.jpg @1 @3 @"});
    const auto l = f.load();
    ASSERT_FALSE(l.error);
    ASSERT_EQ(l.state.Photos.size(), 2u);
    EXPECT_EQ(l.state.Photos[1].BorderIndex, "3");
    EXPECT_TRUE(l.controls.PhotoListButtons);
    EXPECT_TRUE(l.controls.Generate);
    EXPECT_FALSE(l.controls.Preprocess);
    EXPECT_EQ(l.state.SongPath, "");
    EXPECT_EQ(l.state.SongDurationMs, 0);
}

TEST(ProjectStore, AShortSettingsFileResetsStayAndTransition) {
    for (size_t count : {20u, 21u, 22u}) {
        StoreFixture f;
        Lines lines = StoreFixture::settings();
        lines[6] = "12";
        lines[8] = "30";
        lines[20] = "44";
        lines[22] = "4";
        lines.resize(count);
        f.write("mtvinfo", lines);
        const auto l = f.load();
        ASSERT_FALSE(l.error) << count;
        EXPECT_EQ(l.state.StaySeconds, 5) << count;
        EXPECT_EQ(l.state.TransitionSeconds, 2) << count;
        EXPECT_EQ(l.state.Lyric.FontSize, 30) << count;
        EXPECT_EQ(l.state.Lyric.HorizontalOffset, count > 20 ? 44 : 15) << count;
    }
}

TEST(ProjectStore, TooShortSettingsFileFailsButKeepsWhatCameBefore) {
    StoreFixture f;
    f.write("Lsourcepic", {"1 @/p/a.jpg @1 @ @"});
    f.write("sourcepic", {"/home/temp/a.jpg"});
    Lines lines = StoreFixture::settings("/m/song.mp3");
    lines[3] = "名字";
    lines.resize(19);
    f.write("mtvinfo", lines);
    const auto l = f.load();
    // 19 lines fail the load with the restart message. Yet the photo files and the settings lines
    // read before the failure stay in the state, and no row is chosen.
    ASSERT_TRUE(l.error);
    EXPECT_EQ(*l.error, "软件加载失败，请退出软件，选择\"否\"，再重新启动软件！");
    EXPECT_EQ(l.state.Photos.size(), 1u);
    EXPECT_EQ(l.state.PreparedPaths, Lines{"/home/temp/a.jpg"});
    EXPECT_EQ(l.state.SongPath, "/m/song.mp3");
    EXPECT_EQ(l.state.MtvName, "名字");
    EXPECT_EQ(l.controls.SelectedRow, -1);
}

TEST(ProjectStore, ValuesAreClampedOrDefaulted) {
    const struct {
        size_t line;
        std::string text;
        int ProjectState::*intField;
        int expected;
    } cases[] = {
        {6, "99", &ProjectState::StaySeconds, 30},
        {6, "1", &ProjectState::StaySeconds, 2},
        {6, "five", &ProjectState::StaySeconds, 5},
        {22, "0", &ProjectState::TransitionSeconds, 1},
        {22, " 4 ", &ProjectState::TransitionSeconds, 4},
        {22, "x", &ProjectState::TransitionSeconds, 2},
        {10, "1", &ProjectState::VideoWidth, 480},
        {10, "9", &ProjectState::VideoWidth, 720},  // no choice counts as DVD
        {10, "x", &ProjectState::VideoWidth, 352},
        {9, "x", &ProjectState::FramesPerSlot, 24 * 7},
        {4, "abc", &ProjectState::LyricAdjustMs, 0},
    };
    // Stay is held within 2 to 30 and transition at least 1, with text read after trimming spaces.
    // Unreadable text falls back to 5 s, 2 s, video type 0 (352 wide) and lyric shift 0. An
    // unreadable frame rate gives 24 frames a second, so a slot is 24 × (5 + 2) = 168 frames.
    for (const auto& c : cases) {
        StoreFixture f;
        Lines lines = StoreFixture::settings();
        // Each case starts from the default 23 lines and changes one, so a failure points at that
        // single field.
        lines[c.line] = c.text;
        f.write("mtvinfo", lines);
        const auto l = f.load();
        ASSERT_FALSE(l.error) << c.line << "=" << c.text;
        EXPECT_EQ(l.state.*c.intField, c.expected) << "line " << c.line << " = '" << c.text << "'";
    }
}

TEST(ProjectStore, ColoursAndStyleDefaults) {
    StoreFixture f;
    Lines lines = StoreFixture::settings();
    lines[7] = "red";
    lines[8] = "200";
    lines[16] = "";
    lines[17] = "-16777201";
    lines[18] = "  宋体 \t";
    lines[11] = "5";
    lines[12] = "x";
    f.write("mtvinfo", lines);
    const auto l = f.load();
    ASSERT_FALSE(l.error);
    // An unreadable background gives rgbColour(0, 128, 255), not the new project's (0, 155, 255).
    // A font size of 200 is held to 72, an empty lyric colour gives 16711680, which is
    // rgbColour(0, 0, 255), and the font name loses its spaces and tab.
    EXPECT_EQ(l.state.BackgroundColour, rgbColour(0, 128, 255));
    EXPECT_EQ(l.state.Lyric.FontSize, 72);
    EXPECT_EQ(l.state.Lyric.Colour, 16711680);
    EXPECT_EQ(l.state.Lyric.OutlineColour, -16777201);  // kept as chosen, resolved where used
    EXPECT_EQ(l.state.Lyric.FontName, "宋体");
    // Rows index 5 is past the choices and reads as -1, no choice; an unreadable display mode
    // reads as 0.
    EXPECT_EQ(l.state.Lyric.RowsIndex, -1);
    EXPECT_EQ(l.state.Lyric.DisplayModeIndex, 0);
}

TEST(ProjectStore, FrameRateWithoutAChoiceFailsTheLoad) {
    StoreFixture f;
    Lines lines = StoreFixture::settings();
    lines[9] = "7";
    lines[10] = "1";
    f.write("mtvinfo", lines);
    const auto l = f.load();
    ASSERT_TRUE(l.error);
    EXPECT_EQ(l.state.FrameRateIndex, -1);
    // The steps after the failure did not run.
    EXPECT_EQ(l.state.VideoWidth, 352);
}

TEST(ProjectStore, LyricExtensionSwitchesTheKscSelectors) {
    // The extension check ignores case: .KSC enables both selectors like .ksc does, and .lrc
    // disables them.
    const std::pair<const char*, bool> cases[] = {
        {"/a/b.lrc", false}, {"/a/b.KSC", true}, {"/a/b.ksc", true}};
    for (auto [path, enabled] : cases) {
        StoreFixture f;
        Lines lines = StoreFixture::settings();
        lines[1] = path;
        f.write("mtvinfo", lines);
        auto l = f.load();
        EXPECT_EQ(l.controls.LyricRowsSelector, enabled) << path;
        EXPECT_EQ(l.controls.DisplayModeSelector, enabled) << path;
    }
    // Any other extension leaves them as they were.
    StoreFixture f;
    Lines lines = StoreFixture::settings();
    lines[1] = "/a/b.txt";
    f.write("mtvinfo", lines);
    // Rows off and display mode on show that a .txt lyric leaves each selector as it was, rather
    // than setting both one way.
    MainWindowControls before;
    before.LyricRowsSelector = false;
    const MainWindowControls c = f.load(before).controls;
    EXPECT_FALSE(c.LyricRowsSelector);
    EXPECT_TRUE(c.DisplayModeSelector);
}

TEST(ProjectStore, OddFilesLoadWithoutHarm) {
    StoreFixture f;
    std::filesystem::create_directories(f.temp);
    // CR-only line ends, garbled bytes, an over-long line, a missing separator.
    test::writeBytes(f.temp / "Lsourcepic", "1 @/p/\xFF\xFE.jpg @1 @ @\r2 @/p/b.jpg\r3 @" +
                                                std::string(100000, 'x') + " @0 @ @\r");
    const auto l = f.load();
    ASSERT_FALSE(l.error);
    // Lone CRs end rows as CR LF does, so three rows come back.
    ASSERT_EQ(l.state.Photos.size(), 3u);
    // The two garbled bytes each come back as one replacement character in UTF-8, rather than
    // failing the load.
    EXPECT_EQ(l.state.Photos[0].SourcePath, "/p/\xEF\xBF\xBD\xEF\xBF\xBD.jpg");
    // A row missing its separators keeps only its first field; the other three come back empty.
    EXPECT_EQ(l.state.Photos[1], (PhotoEntry{"2", "", "", ""}));
    EXPECT_EQ(l.state.Photos[2].SourcePath.size(), 100000u);
    EXPECT_FALSE(l.controls.Generate);  // row 3 is "0"
}

// A line break inside a field never reaches the files: every line keeps its
// place on reload.
TEST(ProjectStore, LineBreaksInFieldsNeverShiftTheLines) {
    StoreFixture f;
    ProjectState s = sampleProject();
    // Each lone CR, lone LF or CR LF, and also a run of them, becomes one space when saved: 名, two
    // CR LF and 字 reload as "名 字".
    s.TitleSummary = "A\r\nB  歌手\n";
    s.Lyric.FontName = "黑\r体";
    s.MtvName = "名\r\n\r\n字";
    s.Photos[0].SourcePath = "/照片/x\ry.jpg";
    s.PreparedPaths = {"/home/temp/a\nb.jpg"};
    f.store.SaveProject(s);
    // 23, 2 and 1 lines show that no field added a line to any file.
    EXPECT_EQ(f.read("mtvinfo").size(), 23u);
    EXPECT_EQ(f.read("Lsourcepic").size(), 2u);
    EXPECT_EQ(f.read("sourcepic").size(), 1u);

    const auto l = f.load();
    ASSERT_FALSE(l.error);
    EXPECT_EQ(l.state.TitleSummary, "A B  歌手 ");
    EXPECT_EQ(l.state.Lyric.FontName, "黑 体");
    EXPECT_EQ(l.state.MtvName, "名 字");
    EXPECT_EQ(l.state.TransitionSeconds, 3);
    EXPECT_EQ(l.state.Lyric.HorizontalOffset, 40);
    EXPECT_EQ(l.state.Photos[0], (PhotoEntry{"1", "/照片/x y.jpg", "1", "2"}));
    EXPECT_EQ(l.state.Photos[1], sampleProject().Photos[1]);
    EXPECT_EQ(l.state.PreparedPaths, std::vector<std::string>{"/home/temp/a b.jpg"});
}

// A store file that is a FIFO or a link to a device is refused at once as a
// failed load, never waited on or read without end.
TEST(ProjectStore, AStoreFileThatIsNoPlainFileFailsTheLoad) {
    for (const char* name : {"mtvinfo", "Lsourcepic", "sourcepic"}) {
        for (const bool fifo : {true, false}) {
            StoreFixture f;
            f.store.SaveProject(sampleProject());
            // The saved file is removed first, since mkfifo and create_symlink both fail on an
            // existing name.
            fs::remove(f.temp / name);
            if (fifo) ASSERT_EQ(::mkfifo((f.temp / name).c_str(), 0600), 0);
            else fs::create_symlink("/dev/zero", f.temp / name);
            const auto l = f.load();
            EXPECT_EQ(l.error, std::string(ProjectStore::LoadFailureMessage)) << name << fifo;
        }
    }
}

// A stored song path that names standard input ("-") or a FIFO: the load
// ends at once with the length 0, as for a missing song.
TEST(ProjectStore, ASongThatIsNoPlainFileIsNotWaitedOn) {
    StoreFixture f;
    ASSERT_EQ(::mkfifo((f.home / "song.mp3").c_str(), 0600), 0);
    // Standard input held open and silent, as a terminal's is.
    int input[2];
    // The write end stays open for the whole test, so a read of standard input would block rather
    // than reach its end.
    ASSERT_EQ(::pipe(input), 0);
    const int savedInput = ::dup(STDIN_FILENO);
    ::dup2(input[0], STDIN_FILENO);
    // "-" is tried as a stored song path as well as the FIFO, and neither may block the load.
    for (const std::string song : {std::string("-"), utf8FromPath(f.home / "song.mp3")}) {
        f.write("mtvinfo", StoreFixture::settings(song));
        const auto l = f.load();
        EXPECT_FALSE(l.error) << song;
        EXPECT_EQ(l.state.SongPath, song);
        EXPECT_EQ(l.state.SongDurationMs, 0);
        EXPECT_EQ(l.state.SongTimeText, "音乐播放总时间:0.00s");
    }
    ::dup2(savedInput, STDIN_FILENO);
    for (const int fd : {savedInput, input[0], input[1]}) ::close(fd);
}

TEST(ProjectStore, TemporariesOfAnInterruptedSaveAreRemoved) {
    StoreFixture f;
    f.store.SaveProject(sampleProject());
    // Both the .mtvmaker-part ending and the shorter .part ending count as temporaries of an
    // interrupted save.
    const std::vector<std::string> stale = {"mtvinfo.mtvmaker-part4711", "Lsourcepic.part12",
                                            "sourcepic.mtvmaker-part1"};
    for (const auto& name : stale) test::writeBytes(f.temp / name, "half");
    test::writeBytes(f.temp / "a.jpg", "a copy");
    // A load removes the stale temporaries but leaves other files in temp, such as a prepared
    // photo.
    ASSERT_FALSE(f.load().error);
    for (const auto& name : stale) EXPECT_FALSE(fs::exists(f.temp / name)) << name;
    EXPECT_TRUE(fs::exists(f.temp / "a.jpg"));

    test::writeBytes(f.temp / stale[0], "half");
    // A save also removes a stale temporary.
    f.store.SaveProject(sampleProject());
    EXPECT_FALSE(fs::exists(f.temp / stale[0]));
}

TEST(ProjectStore, SavingWithoutPhotosOrSong) {
    StoreFixture f;
    ProjectState s = sampleProject();
    f.store.SaveProject(s);
    s.Photos.clear();
    s.PreparedPaths.clear();
    f.store.SaveProject(s);
    // With no photos the photo list file is removed, while the prepared paths file is still
    // written, empty.
    EXPECT_FALSE(fs::exists(f.temp / "Lsourcepic"));
    EXPECT_EQ(test::readBytes(f.temp / "sourcepic"), "");
    EXPECT_TRUE(f.load().state.Photos.empty());

    StoreFixture g;
    ProjectState noSong = sampleProject();
    noSong.SongPath.clear();
    // An empty song path leaves mtvinfo unwritten, but the two photo files are saved.
    g.store.SaveProject(noSong);
    EXPECT_TRUE(fs::exists(g.temp / "Lsourcepic"));
    EXPECT_TRUE(fs::exists(g.temp / "sourcepic"));
    EXPECT_FALSE(fs::exists(g.temp / "mtvinfo"));
}

TEST(ProjectStore, AFailedSaveLeavesEveryFileWhole) {
    StoreFixture f;
    f.store.SaveProject(sampleProject());
    const std::string before = test::readBytes(f.temp / "Lsourcepic");
    // sourcepic turned into a folder: writing it fails after Lsourcepic.
    fs::remove(f.temp / "sourcepic");
    fs::create_directory(f.temp / "sourcepic");
    ProjectState changed = sampleProject();
    changed.Photos.push_back({"3", "/照片/c.jpg", "0", ""});
    EXPECT_THROW(f.store.SaveProject(changed), Error);
    EXPECT_NE(test::readBytes(f.temp / "Lsourcepic"), before);  // the first file was replaced whole
    // No temporary of the failed save is left in temp, and mtvinfo from the earlier save still
    // reads as its 23 lines.
    for (const auto& entry : fs::directory_iterator(f.temp))
        EXPECT_FALSE(isAtomicTemporaryName(entry.path().filename().string())) << entry.path();
    EXPECT_EQ(f.read("mtvinfo").size(), 23u);
}

TEST(ProjectStore, DiscardDeletesEveryFileInTemp) {
    StoreFixture f;
    f.store.SaveProject(sampleProject());
    test::writeBytes(f.temp / "a.jpg", "jpeg");
    test::writeBytes(f.temp / "topinfo", "t\r\n");
    test::writeBytes(f.temp / "sub" / "kept.txt", "x");
    test::writeBytes(f.home / "Lfontstyle", "Arial @28 @ @ @\r\n");
    // Only plain files directly in temp are deleted: the store files, a prepared photo and any
    // other file there. The sub folder and its file stay, as does Lfontstyle in home.
    f.store.DiscardProject();
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(f.temp))
        left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"sub"});
    EXPECT_TRUE(fs::exists(f.temp / "sub" / "kept.txt"));
    EXPECT_TRUE(fs::exists(f.home / "Lfontstyle"));
    // Nothing to discard is no error.
    StoreFixture g;
    g.store.DiscardProject();
}

}  // namespace
}  // namespace mtv
