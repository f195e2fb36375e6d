// The main window's song: choosing song and lyric, playing and stopping, the
// 10 ms tick with the lyrics on the preview, the timing adjustment.
#include "lyrics/song_clock.h"
#include "support/media_fixtures.h"
#include "windows/main_window_fixture.h"

namespace mtv {
namespace {

namespace fs = std::filesystem;

// Tests of the main window's song handling: choosing song and lyric files through the scripted
// file dialog, starting and stopping the song preview against a scripted player that logs its
// calls, the timer tick that moves the lyric rows, the lyric timing buttons and the clock text.
// prepare puts a photo on the preview and sets a song file and a GB-encoded lyric file; play must
// follow it and asserts that the preview runs. Ticks are driven either through
// DSTrackBar1Timer(position, length) in milliseconds, or through tickSongPreview, which reads the
// fake player's position and stop position. kscLine builds one `karaoke.add` line, ending in CRLF,
// with a fixed last field.
std::string kscLine(const std::string& start, const std::string& end, const std::string& text) {
    return "karaoke.add('" + start + "', '" + end + "', '" + text + "', '500,500');\r\n";
}

struct Song : test::MainWindowFixture {
    // "添加音乐" answering one file.
    void chooseSong(const std::string& path) {
        dialogs.files.push_back({path});
        model.SpeedButton1Click();
    }
    // A song the double plays, with the given lyric beside it, and a photo
    // on the preview.
    void prepare(const std::string& lyricName, const std::string& lyricText) {
        addPhotos({photo("photo.png", {320, 240})});
        model.project().SongPath = file("song.mp3", "played by the double");
        // utf8ToGb stores the lyric text GB-encoded, the same encoding the other lyric files in
        // these tests use.
        model.project().LyricPath = file(lyricName, utf8ToGb(lyricText));
    }
    void play() {
        model.SpeedButton3Click();
        // The ASSERT returns only from this helper; the test continues after it fails.
        ASSERT_TRUE(model.songPreviewPlaying());
    }
};

TEST_F(Song, ASongOfFourMinutesFiveSeconds) {
    chooseSong(utf8FromPath(test::mediaFixture("silence-245s.wav")));
    const ProjectState& p = model.project();
    EXPECT_EQ(p.SongTimeText, "音乐播放总时间:245.00s");
    EXPECT_EQ(p.SongDurationMs, 245000);
    EXPECT_EQ(p.AdviceText, "[ 建议添加40张相片 ]");
    // 245 s gives 245000 ms, and 245 × 25 gives 6125 frames.
    EXPECT_EQ(p.SongFrames, 6125);  // 25 frames per second
    EXPECT_TRUE(model.controls().PhotoListButtons);
    EXPECT_TRUE(model.controls().FrameRateSelector);
    EXPECT_TRUE(model.controls().StaySpinner);
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(Song, TheSongAndLyricButtonsShareTheirStartFolder) {
    dialogs.files.push_back({});
    // The lyric button is pressed once before any song, so that request has an empty start folder.
    model.SpeedButton2Click();  // before any song: the dialog's own choice
    const std::string song = file("songs/a.mp3", "x");
    const std::string ksc = file("songs/a.ksc", "karaoke := CreateKaraokeObject;\r\n");
    file("songs/a.lrc", "[00:01.00]x\r\n");
    chooseSong(song);
    dialogs.files.push_back({});
    model.SpeedButton2Click();
    dialogs.files.push_back({});
    model.SpeedButton1Click();

    // The requests come in this order: lyric with no song yet, the song choice, lyric again, song
    // again. Only the last one opens in the chosen song's folder.
    ASSERT_EQ(dialogs.fileRequests.size(), 4u);
    EXPECT_EQ(dialogs.fileRequests[0].startFolder, "");
    EXPECT_EQ(dialogs.fileRequests[0].filter, "所支持文件格式(*.Lrc;*.ksc)|*.lrc;*.ksc");
    EXPECT_EQ(dialogs.fileRequests[1].startFolder, utf8FromPath(home / "music"));
    EXPECT_EQ(dialogs.fileRequests[1].filter,
              "所支持文件格式(*.mp3,*.wav,*.wma,*.ogg,*.mpg,*.MPEG,*.DAT)|*.mp3;*.wma;*.wav;*.ogg;"
              "*.mpg;*.MPEG;*.DAT");
    EXPECT_EQ(dialogs.fileRequests[2].startFolder, utf8FromPath(home / "music"));
    EXPECT_EQ(dialogs.fileRequests[3].startFolder, utf8FromPath(home / "songs"));
    // The KSC beside the song wins over the LRC.
    EXPECT_EQ(model.project().LyricPath, ksc);
    EXPECT_TRUE(model.controls().LyricRowsSelector);
}

TEST_F(Song, ASongThatCannotBeReadIsTakenWithLengthZeroAndReported) {
    const std::string song = file("broken.mp3", "not a song");
    // An unreadable file is still taken as the song, with length zero. The single message must
    // start with the fixed phrase, which `rfind(…, 0) == 0` checks, and it must name the path.
    chooseSong(song);
    EXPECT_EQ(model.project().SongPath, song);
    EXPECT_EQ(model.project().SongDurationMs, 0);
    EXPECT_EQ(model.project().SongTimeText, "音乐播放总时间:0.00s");
    EXPECT_EQ(model.project().AdviceText, "[ 建议添加0张相片 ]");
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_NE(dialogs.shown[0].text.find(song), std::string::npos) << dialogs.shown[0].text;
    EXPECT_EQ(dialogs.shown[0].text.rfind("无法得到音乐的播放时间", 0), 0u);
}

TEST_F(Song, ChoosingASongWhilePlayingStopsFirst) {
    prepare("song.lrc", "[00:01.00]一\r\n");
    play();
    // The log is cleared so the check below sees that choosing a song first calls stop.
    player.calls.clear();
    chooseSong(file("other.mp3", "x"));
    EXPECT_FALSE(model.songPreviewPlaying());
    EXPECT_EQ(model.songPreview().PlayCaption, "播放");
    ASSERT_FALSE(player.calls.empty());
    EXPECT_EQ(player.calls[0], "stop");
}

TEST_F(Song, PlayingRendersTheSongAndStoppingResetsTheControls) {
    prepare("song.lrc", "[00:01.00]一\r\n[00:02.00]二\r\n");
    play();
    // Starting calls stop, then renders the song path, then plays, in that order.
    EXPECT_EQ(player.calls,
              (std::vector<std::string>{"stop", "render " + model.project().SongPath, "play"}));
    EXPECT_EQ(model.songPreview().PlayCaption, "停止");
    EXPECT_TRUE(model.songPreview().PlayEnabled);

    // A position of 1500 ms lies after the 00:01.00 row and before the 00:02.00 row, so the first
    // row shows.
    model.DSTrackBar1Timer(1500, 30000);
    EXPECT_EQ(model.songPreview().LyricLineText, "一");
    model.SpeedButton3Click();
    // Stopping returns every song preview control to its default and empties the LRC table.
    EXPECT_EQ(model.songPreview(), SongPreviewControls{});
    EXPECT_TRUE(model.lyrics().LrcTable.empty());
    EXPECT_EQ(player.calls.back(), "stop");
}

TEST_F(Song, PlayWithoutASongAsksForOne) {
    // An empty path and a path to a missing file get the same prompt, and the player is never
    // called.
    for (const std::string& song : {std::string(), utf8FromPath(home / "gone.mp3")}) {
        dialogs.shown.clear();
        model.project().SongPath = song;
        model.SpeedButton3Click();
        EXPECT_FALSE(model.songPreviewPlaying());
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_EQ(dialogs.shown[0].caption, "温馨提示");
        EXPECT_EQ(dialogs.shown[0].text, "请先添加主题背景音乐文件!");
        EXPECT_TRUE(player.calls.empty());
    }
}

TEST_F(Song, ASongThePlayerRefusesIsReportedAndTheButtonGoesUp) {
    prepare("song.lrc", "[00:01.00]一\r\n");
    // A render error stops the start; the message is exactly the player's text, and the controls
    // return to their defaults.
    player.renderError = "无法播放“song.mp3”：格式不受支持";
    model.SpeedButton3Click();
    EXPECT_FALSE(model.songPreviewPlaying());
    EXPECT_EQ(model.songPreview(), SongPreviewControls{});
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, player.renderError);
}

TEST_F(Song, AMissingLrcFileEndsTheStartWithAMessageNamingIt) {
    prepare("song.lrc", "[00:01.00]一\r\n");
    const std::string gone = utf8FromPath(home / "gone.lrc");
    // The lyric path now points to a missing file, so the start ends before any player call.
    model.project().LyricPath = gone;
    model.SpeedButton3Click();
    EXPECT_FALSE(model.songPreviewPlaying());
    EXPECT_TRUE(player.calls.empty());
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_NE(dialogs.shown[0].text.find(gone), std::string::npos) << dialogs.shown[0].text;
}

TEST_F(Song, LrcRowsRunOnThePreviewAndTheTextBox) {
    prepare("song.lrc", "[00:01.00]第一行\r\n[00:03.00]第二行\r\n[00:05.00]第三行\r\n");
    play();
    model.DSTrackBar1Timer(1500, 30000);
    EXPECT_EQ(model.songPreview().LyricLineText, "第一行");
    EXPECT_NE(model.previewPicture(), model.PreviewBackground());
    // Without a selected photo the rows advance but nothing is drawn.
    model.controls().SelectedRow = -1;
    const QImage shown = model.previewPicture();
    model.DSTrackBar1Timer(3500, 30000);
    EXPECT_EQ(model.songPreview().LyricLineText, "第二行");
    EXPECT_EQ(model.previewPicture(), shown);
    // 3725900 ms is 3725.9 s, which is 1 h 2 min 5.9 s; the fraction is dropped, giving 01:02:05,
    // and the row is the third because the time is past 5 s.
    model.DSTrackBar1Timer(3725900, 9999999);
    EXPECT_EQ(model.songPreview().CurrentTimeText, "当前时间:01:02:05");
    EXPECT_EQ(model.songPreview().LyricLineText, "第三行");
}

TEST_F(Song, KscSweepStartsEarlierWithANegativeAdjustment) {
    prepare("song.ksc",
            "karaoke := CreateKaraokeObject;\r\n" + kscLine("00:10.000", "00:11.000", "[一][二]"));
    // Each press of button 4 moves the timing 100 ms earlier, so three presses give -300; button 5
    // later moves it back by 100 ms, to -200.
    model.SpeedButton4Click();
    model.SpeedButton4Click();
    model.SpeedButton4Click();
    EXPECT_EQ(model.project().LyricAdjustMs, -300);
    int sung = 0;
    model.lyrics().setDrawingListener(
        [&](const TLyricRW&, LyricDrawing drawing) { sung += drawing == LyricDrawing::SungLine; });
    play();
    // The line starts at 10000 ms. With -300 ms it is sung from 9700, so 9699 draws nothing and
    // 9700 draws it once.
    model.DSTrackBar1Timer(9699, 60000);
    EXPECT_EQ(sung, 0);
    EXPECT_EQ(model.songPreview().LyricLineText, "");
    model.DSTrackBar1Timer(9700, 60000);
    EXPECT_EQ(sung, 1);
    // The bracketed syllables show joined, without their brackets.
    EXPECT_EQ(model.songPreview().LyricLineText, "一二");
    EXPECT_NE(model.previewPicture(), model.PreviewBackground());

    model.SpeedButton5Click();
    EXPECT_EQ(model.project().LyricAdjustMs, -200);
}

TEST_F(Song, TheEndOfTheSongStopsThePreview) {
    prepare("song.lrc", "[00:01.00]一\r\n");
    play();
    // Below the stop position the preview keeps playing and the clock shows the position, 29 s
    // here.
    player.position = 29000;
    player.stopPosition = 30000;
    model.tickSongPreview();
    EXPECT_TRUE(model.songPreviewPlaying());
    EXPECT_EQ(model.songPreview().CurrentTimeText, "当前时间:00:00:29");
    // Reaching the stop position stops the preview, resets the clock and puts the play caption
    // back.
    player.position = 30000;
    model.tickSongPreview();
    EXPECT_FALSE(model.songPreviewPlaying());
    EXPECT_EQ(model.songPreview().CurrentTimeText, "当前时间:00:00:00");
    EXPECT_EQ(model.songPreview().PlayCaption, "播放");
    // The preview shows the photo with the style sample again.
    EXPECT_EQ(model.previewPicture().size(), QSize(320, 240));
}

TEST_F(Song, ABrokenKaraokeLineIsReportedAndTheSongPlaysOn) {
    // The third karaoke line has an unreadable start time. Counting the header as the file's first
    // line, it is the fourth line, and the message must name that line and the lyric path.
    const std::string text = "karaoke := CreateKaraokeObject;\r\n" +
                             kscLine("00:01.000", "00:02.000", "[一][二]") +
                             kscLine("00:02.000", "00:03.000", "[三][四]") +
                             kscLine("00:0x.000", "00:04.000", "[五][六]");
    prepare("song.ksc", text);
    play();
    model.DSTrackBar1Timer(1500, 60000);
    model.DSTrackBar1Timer(2200, 60000);  // the move to the broken line
    EXPECT_TRUE(model.songPreviewPlaying());
    ASSERT_EQ(dialogs.shown.size(), 1u);
    const std::string& message = dialogs.shown[0].text;
    EXPECT_NE(message.find(model.project().LyricPath), std::string::npos) << message;
    EXPECT_NE(message.find("第4行"), std::string::npos) << message;
    // A later tick leaves the song playing after the broken line was reported.
    model.DSTrackBar1Timer(2300, 60000);
    EXPECT_TRUE(model.songPreviewPlaying());
}

TEST_F(Song, APlayerThatBreaksOffStopsThePreviewWithItsReason) {
    prepare("song.lrc", "[00:01.00]一\r\n");
    play();
    // A failure text makes the next tick stop the preview and show exactly that text.
    player.failureText = "音乐播放中断";
    model.tickSongPreview();
    EXPECT_FALSE(model.songPreviewPlaying());
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, "音乐播放中断");
}

TEST(FormatClock, WholeSecondsAsHoursMinutesSeconds) {
    struct Case {
        double seconds;
        const char* text;
    };
    // Fractions are dropped (59.999 s gives 00:00:59), and the hours are not limited to two digits
    // (360000 s gives 100:00:00).
    for (const Case& c : {Case{0, "00:00:00"}, Case{59.999, "00:00:59"}, Case{3725.9, "01:02:05"},
                          Case{360000, "100:00:00"}, Case{1e12, "277777777:46"}})
        EXPECT_EQ(FormatClock(c.seconds), c.text) << c.seconds;
}

}  // namespace
}  // namespace mtv
