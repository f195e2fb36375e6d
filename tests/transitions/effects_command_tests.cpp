// mtvmaker effects, run as users run it.
#include "effect_pictures.h"
#include "support/temp_folder.h"
#include "transitions/effect_preview.h"

#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

namespace mtv::test {
namespace {

// Holds the outcome of one run of the executable: its exit code and its standard output and
// standard error, each decoded as UTF-8 text.
struct CommandRun {
    int exitCode;
    QString out, err;
};

// Runs the executable with "effects" placed before the given arguments and waits up to 60 seconds
// for it to finish. It then reads the exit code and both output streams, so each test can check
// the code, the output and the error text separately.
CommandRun effects(const QStringList& args) {
    QProcess process;
    process.start(MTVMAKER_EXECUTABLE, QStringList{"effects"} + args);
    process.waitForFinished(60000);
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

// Each test gets a fresh temporary folder holding a.png and b.png. These are 48x36 pattern
// pictures with tags 1 and 2, so no pixel of one picture equals any pixel of the other.
class EffectsCommand : public ::testing::Test {
protected:
    // Every case reads these two files, so a failed save stops the test before any command runs.
    void SetUp() override {
        ASSERT_TRUE(from.save(path("a.png")));
        ASSERT_TRUE(to.save(path("b.png")));
    }
    // Builds a path inside the temporary folder, as a QString ready to pass on the command line.
    QString path(const char* name) const {
        return QString::fromStdString((folder / name).string());
    }

    TempFolder folder;
    QImage from = patternPicture(48, 36, 1), to = patternPicture(48, 36, 2);
};

// The frame written by the command must equal renderTransitionFrame for the same pictures, style
// and progress. The conversion to RGB32 makes the loaded PNG comparable with the engine's frame,
// whatever format the file loads in.
TEST_F(EffectsCommand, RendersOneFrameAsTheEngineComposesIt) {
    const CommandRun run = effects({"--from", path("a.png"), "--to", path("b.png"), "--style", "60",
                                    "--progress", "40", "--out", path("frame.png")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QImage frame(path("frame.png"));
    EXPECT_EQ(frame.convertToFormat(QImage::Format_RGB32), renderTransitionFrame(from, to, 60, 40));

    // Picks the style by a name in mixed case instead of a number. --size 24x18 must then set the
    // output size.
    const CommandRun byName =
        effects({"--from", path("a.png"), "--to", path("b.png"), "--style", "bars IN FROM RIGHT",
                 "--progress", "40", "--out", path("named.png"), "--size", "24x18"});
    ASSERT_EQ(byName.exitCode, 0) << byName.err.toStdString();
    EXPECT_EQ(QImage(path("named.png")).size(), QSize(24, 18));
}

// Checks only that the sheet was written and exceeds the given width and height. The pixels of
// each effect on the sheet are not compared.
TEST_F(EffectsCommand, DrawsAContactSheetOfEveryEffect) {
    const CommandRun run = effects({"--from", path("a.png"), "--to", path("b.png"), "--progress",
                                    "50", "--sheet", path("sheet.png")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QImage sheet(path("sheet.png"));
    ASSERT_FALSE(sheet.isNull());
    EXPECT_GT(sheet.width(), 12 * 192);
    EXPECT_GT(sheet.height(), 15 * 144);
}

// The list has one line per style. Index 75 holds "76", so the list is numbered from 1, with a tab
// between the number and the name.
TEST_F(EffectsCommand, ListsTheEffects) {
    const CommandRun run = effects({"--list"});
    ASSERT_EQ(run.exitCode, 0);
    const QStringList lines = run.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 172);
    EXPECT_EQ(lines[75], "76\tUnven shred from bottom");
}

// Argument errors must exit with 2 and an unreadable input with 1. Each case's error text must
// contain the given fragment, which names the option or file at fault.
TEST_F(EffectsCommand, RefusesBadArgumentsClearly) {
    const QStringList base{"--from", path("a.png"), "--to", path("b.png")};
    struct Case {
        QStringList args;
        int exitCode;
        const char* says;
    };
    // In order, the cases are: progress 101; style 0; style 173; style "Custom" by name; no
    // --style; --sheet given together with --style; neither output option; a size with zero width;
    // no --from; and a --from file that does not exist.
    const Case cases[] = {
        {base + QStringList{"--style", "5", "--progress", "101", "--out", path("x.png")}, 2,
         "--progress"},
        {base + QStringList{"--style", "0", "--progress", "50", "--out", path("x.png")}, 2,
         "没有效果"},
        {base + QStringList{"--style", "173", "--progress", "50", "--out", path("x.png")}, 2,
         "没有效果"},
        {base + QStringList{"--style", "Custom", "--progress", "50", "--out", path("x.png")}, 2,
         "没有效果"},
        {base + QStringList{"--progress", "50", "--out", path("x.png")}, 2, "--style"},
        {base + QStringList{"--style", "5", "--progress", "50", "--sheet", path("x.png")}, 2,
         "--style"},
        {base + QStringList{"--style", "5", "--progress", "50"}, 2, "--out 或 --sheet"},
        {base + QStringList{"--style", "5", "--progress", "50", "--out", path("x.png"), "--size",
                            "0x10"},
         2, "--size"},
        {QStringList{"--to", path("b.png"), "--style", "5", "--progress", "50", "--out",
                     path("x.png")},
         2, "--from"},
        {QStringList{"--from", path("missing.png"), "--to", path("b.png"), "--style", "5",
                     "--progress", "50", "--out", path("x.png")},
         1, "missing.png"},
    };
    for (const Case& c : cases) {
        const CommandRun run = effects(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.args.join(' ').toStdString();
        EXPECT_TRUE(run.err.contains(c.says)) << run.err.toStdString();
    }
    // All cases point their output at x.png, so this checks that no refused run leaves a file
    // behind.
    EXPECT_FALSE(QFile::exists(path("x.png")));
}

}  // namespace
}  // namespace mtv::test
