// The application's shared pieces: random generator, home, colours, JSON.
#include "base/app_home.h"
#include "base/app_random.h"
#include "base/colour.h"
#include "base/fonts.h"
#include "base/json.h"
#include "base/terminal_text.h"
#include "support/temp_folder.h"

#include <QFontInfo>
#include <cstdlib>
#include <gtest/gtest.h>

namespace mtv {
namespace {

namespace fs = std::filesystem;

TEST(AppRandom, FollowsTheFixedSequence) {
    // A fixed seed must give the same draws on every run.
    AppRandom r(2342);
    // The clip-transition draws of every generation: entries 3, then 0 of eight.
    EXPECT_EQ(r.below(8), 3);
    EXPECT_EQ(r.below(8), 0);
    AppRandom s(0);
    // Each draw advances the seed, even when the range is 1.
    s.below(1);
    EXPECT_EQ(s.seed(), 1u);
    s.below(1);
    EXPECT_EQ(s.seed(), 134775814u);
    // A zero range gives 0.
    EXPECT_EQ(s.below(0), 0);
}

TEST(AppRandom, DrawsStayInRangeAndSpread) {
    AppRandom r(12345);
    // 100000 draws over 172 buckets average about 581 each; requiring more than 400 in every
    // bucket catches any value that is starved.
    std::array<int, 172> seen{};
    for (int i = 0; i < 100000; ++i) {
        const int v = r.below(172);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 172);
        ++seen[size_t(v)];
    }
    for (int count : seen) EXPECT_GT(count, 400);
    // fraction stays in [0, 1).
    const double f = r.fraction();
    EXPECT_GE(f, 0.0);
    EXPECT_LT(f, 1.0);
}

TEST(AppRandom, PreserveRestoresTheSharedSeed) {
    appRandom().setSeed(77);
    {
        // Saves the shared seed and restores it at scope end, undoing both the draw and the
        // explicit setSeed inside.
        PreserveAppRandom keep;
        appRandom().below(10);
        appRandom().setSeed(5);
    }
    EXPECT_EQ(appRandom().seed(), 77u);
}

TEST(AppHome, GivenFolderWinsThenEnvironment) {
    test::TempFolder dir;
    // A folder passed to resolve is used as the root as given.
    EXPECT_EQ(AppHome::resolve(dir.path()).root(), dir.path());
    ::setenv("MTVMAKER_HOME", (dir / "env").c_str(), 1);
    EXPECT_EQ(AppHome::resolve().root(), dir / "env");
    EXPECT_EQ(AppHome::resolve(dir / "given").root(), dir / "given");
    ::unsetenv("MTVMAKER_HOME");
}

TEST(AppHome, MakesItsStartFoldersButNotTemp) {
    test::TempFolder dir;
    const AppHome home(dir / "home");
    // Makes the music and video folders, but not temp.
    home.ensureExists();
    EXPECT_TRUE(fs::is_directory(home.musicFolder()));
    EXPECT_TRUE(fs::is_directory(home.videoFolder()));
    EXPECT_FALSE(fs::exists(home.temp()));
    EXPECT_EQ(home.fontStyleFile(), dir / "home" / "Lfontstyle");
    EXPECT_EQ(home.frameFolder(), dir / "home" / "frame");
}

TEST(Colour, SystemColoursResolveToPlainColours) {
    EXPECT_EQ(rgbColour(0, 155, 255), 16751360);
    EXPECT_EQ(resolveColour(16711680), 16711680);
    // A value with the 0xFF high byte is read as a system colour; index 0x0F resolves to 240, 240,
    // 240.
    const ColourValue buttonFace = ColourValue(0xFF00000F);
    EXPECT_EQ(resolveColour(buttonFace), rgbColour(240, 240, 240));
    EXPECT_EQ(resolveColour(ColourValue(0x7F0000FF)),
              rgbColour(255, 0, 0));  // stray high byte dropped
    // pixelOf puts an opaque alpha byte in front of red, green and blue.
    EXPECT_EQ(pixelOf(rgbColour(1, 2, 3)), 0xFF010203u);
    EXPECT_EQ(toQColor(rgbColour(10, 20, 30)), QColor(10, 20, 30));
}

TEST(Fonts, ProjectFacesResolveToInstalledFonts) {
    // Points convert to pixels at 4/3 and are rounded: 18 gives 24, 28 gives 37.33 and so 37, and
    // 9 gives 12.
    EXPECT_EQ(pixelSizeForPoints(18), 24);
    EXPECT_EQ(pixelSizeForPoints(28), 37);  // 37.33
    EXPECT_EQ(pixelSizeForPoints(9), 12);
    // These checks depend on the named fonts being installed where the tests run.
    EXPECT_EQ(QFontInfo(projectFont("楷体_GB2312", 18)).family(), "AR PL UKai CN");
    EXPECT_EQ(QFontInfo(projectFont("Arial", 18)).family(), "Liberation Sans");
    EXPECT_EQ(QFontInfo(projectFont("Arial", 18)).pixelSize(), 24);
}

TEST(Json, KeepsKeyOrderAndEscapes) {
    Json o = Json::object();
    // Keys keep their insertion order instead of being sorted, and 40.0 keeps its decimal point.
    o.set("b", 1).set("a", "x\"\n中").set("d", 40.0).set("e", 41.67).set("n", nullptr);
    Json list = Json::array();
    list.push(true).push(Json::object());
    o.set("list", list);
    EXPECT_EQ(o.dump(0), R"({"b":1,"a":"x\"\n中","d":40.0,"e":41.67,"n":null,"list":[true,{}]})");
}

// Texts from files reach a terminal through the JSON output and the messages.
TEST(TerminalText, ControlsAndIllFormedBytesNeverPassRaw) {
    // In the json and terminal forms, each "?" marks one byte that is replaced by U+FFFD.
    const struct {
        const char* name;
        std::string text;
        std::string json;      // the string as Json writes it
        std::string terminal;  // as terminalText gives it
    } cases[] = {
        {"plain text and line feed", "歌\n", R"("歌\n")", "歌\n"},
        {"C0, DEL and a C1 control", "\x1b[2J\x7f\xC2\x9B", R"("\u001b[2J\u007f\u009b")",
         "\uFFFD[2J\uFFFD\uFFFD"},
        {"a lone continuation and a cut-off character",
         "a\x80"
         "b\xE4\xB8",
         "\"a\uFFFDb\uFFFD\uFFFD\"", "a\uFFFDb\uFFFD\uFFFD"},
        {"overlong, surrogate and beyond U+10FFFF", "\xC0\xAF\xED\xA0\x80\xF4\x90\x80\x80",
         "\"" + std::string(9, '?') + "\"", std::string(9, '?')},
        {"four-byte characters pass", "\xF0\x9F\x8E\xA4", "\"\xF0\x9F\x8E\xA4\"",
         "\xF0\x9F\x8E\xA4"},
    };
    const auto replacements = [](std::string s) {
        // Every byte of an ill-formed sequence is replaced on its own.
        for (size_t at; (at = s.find('?')) != std::string::npos;) s.replace(at, 1, "\uFFFD");
        return s;
    };
    // Each case is checked both through Json and through terminalText, and its name is printed on
    // failure.
    for (const auto& c : cases) {
        Json j = Json::array();
        j.push(c.text);
        EXPECT_EQ(j.dump(0), "[" + replacements(c.json) + "]") << c.name;
        EXPECT_EQ(terminalText(c.text), replacements(c.terminal)) << c.name;
    }
}

}  // namespace
}  // namespace mtv
