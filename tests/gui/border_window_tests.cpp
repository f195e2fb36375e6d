// The border window through its controls, offscreen: opened from the main
// window, borders assigned with its buttons, the photos stepped through, and
// every way of leaving it.
#include "base/gb18030.h"
#include "base/text_lines.h"
#include "gui/border_window.h"
#include "gui/desktop_fixture.h"
#include "media/pictures.h"
#include "pictures/picture_fixtures.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QTableView>

namespace mtv {
namespace {

namespace fs = std::filesystem;
using test::click;
using test::control;

struct BorderWindowTest : test::DesktopFixture {
    // Three borders, each a frame of its own colour around a see-through
    // white window, and three green photos.
    void startWithThreePhotos() {
        Lines names;
        const QColor colours[] = {Qt::red, Qt::blue, Qt::magenta};
        for (int i = 0; i < 3; ++i) {
            names.push_back("b" + std::to_string(i) + ".png");
            test::savePicture(home / "frame" / names.back(), test::framed(353, 289, 30, colours[i]),
                              "PNG");
        }
        writeUtf8LinesAsGb(home / "frame" / "frame", names);
        start();
        for (int i = 0; i < 3; ++i) {
            const std::string path = test::savePicture(home / ("p" + std::to_string(i) + ".png"),
                                                       test::solid(353, 289, Qt::green), "PNG");
            model().project().Photos.push_back({std::to_string(i + 1), path, "0", ""});
        }
        window().refresh();
    }
    gui::BorderWindow& borders() { return *window().borderWindow(); }
    QString status() { return control<QLabel>(borders(), "statusLine")->text(); }
    QImage previewOnScreen(QWidget& in) {
        return control<QWidget>(in, "TransitionView1")->grab().toImage();
    }
    std::vector<std::string> borderColumn() {
        auto* list = control<QTableView>(window(), "picturelist");
        std::vector<std::string> shown;
        for (int r = 0; r < list->model()->rowCount(); ++r)
            shown.push_back(u8(list->model()->index(r, 3).data().toString()));
        return shown;
    }
    QCheckBox* borderCheck() { return control<QCheckBox>(window(), "CheckBox1"); }
};

TEST_F(BorderWindowTest, TheThreePhotoCaseThroughTheButtons) {
    startWithThreePhotos();
    click(window(), "bordersButton");
    ASSERT_TRUE(borders().isVisible());
    EXPECT_EQ(borders().windowTitle(), qs("设置边框"));
    EXPECT_FALSE(mainWindowEnabled());
    EXPECT_EQ(model().controls().SelectedRow, 0);
    EXPECT_EQ(control<QListWidget>(borders(), "ListBox1")->count(), 3);
    EXPECT_EQ(status(), qs("总共3张图片;当前第1张;当前图片还没有边框"));
    EXPECT_FALSE(control<QPushButton>(borders(), "previousButton")->isEnabled());
    EXPECT_TRUE(control<QPushButton>(borders(), "nextButton")->isEnabled());
    // The first border on the first photo, before anything is assigned.
    EXPECT_TRUE(test::pixelNear(previewOnScreen(borders()), 5, 5, Qt::red));
    EXPECT_TRUE(test::pixelNear(previewOnScreen(borders()), 176, 144, Qt::green));

    click(borders(), "saveButton");
    control<QListWidget>(borders(), "ListBox1")->setCurrentRow(2);
    EXPECT_TRUE(test::pixelNear(previewOnScreen(borders()), 5, 5, Qt::magenta));
    click(borders(), "applyAllButton");
    EXPECT_EQ(borderColumn(), (std::vector<std::string>{"0", "2", "2"}));
    // Border "0" reads as none on the status line.
    EXPECT_EQ(status(), qs("总共3张图片;当前第1张;当前图片还没有边框"));

    click(borders(), "nextButton");
    EXPECT_EQ(model().controls().SelectedRow, 1);
    EXPECT_EQ(status(), qs("总共3张图片;当前第2张;当前图片已有边框"));
    click(borders(), "nextButton");
    click(borders(), "nextButton");  // the last row stays the last
    EXPECT_EQ(model().controls().SelectedRow, 2);
    EXPECT_FALSE(control<QPushButton>(borders(), "nextButton")->isEnabled());

    click(borders(), "backButton");
    EXPECT_FALSE(borders().isVisible());
    EXPECT_TRUE(mainWindowEnabled());
    EXPECT_TRUE(borderCheck()->isChecked());
    EXPECT_TRUE(borderCheck()->styleSheet().contains("red"));
    // No row was selected before the window opened: the row it left on is
    // selected again, now with its border.
    EXPECT_EQ(model().controls().SelectedRow, 2);
    const QImage main = previewOnScreen(window());
    EXPECT_TRUE(test::pixelNear(main, 160, 120, Qt::green));
    EXPECT_TRUE(test::pixelNear(main, 3, 120, Qt::magenta));
}

// The close box and the border-making tool leave as "返回" does, without
// selecting the row again.
TEST_F(BorderWindowTest, EveryWayOutEnablesTheMainWindowAndTicksTheBorderBox) {
    for (const char* way : {"close box", "toolButton"}) {
        SCOPED_TRACE(way);
        startWithThreePhotos();
        click(window(), "bordersButton");
        EXPECT_FALSE(borderCheck()->isChecked());
        if (std::string(way) == "close box") borders().close();
        else click(borders(), way);
        EXPECT_FALSE(borders().isVisible());
        EXPECT_TRUE(mainWindowEnabled());
        EXPECT_TRUE(borderCheck()->isChecked());
        fs::remove_all(home / "frame");
    }
}

TEST_F(BorderWindowTest, WithoutPhotosOrWithoutAListFileTheWindowStaysClosed) {
    start();
    click(window(), "bordersButton");  // no photos
    EXPECT_FALSE(borders().isVisible());
    EXPECT_TRUE(dialogs.shown.empty());

    fs::remove(home / "frame" / "frame");
    model().project().Photos.push_back({"1", utf8FromPath(home / "p.png"), "0", ""});
    window().refresh();
    click(window(), "bordersButton");
    EXPECT_FALSE(borders().isVisible());
    EXPECT_TRUE(mainWindowEnabled());
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].caption, "温馨提示");
    EXPECT_NE(dialogs.shown[0].text.find("frame"), std::string::npos);
}

TEST_F(BorderWindowTest, TheWindowHoldsEveryControlUncut) {
    startWithThreePhotos();
    click(window(), "bordersButton");
    EXPECT_EQ(borders().size(), QSize(458, 368));
    test::expectControlsFit(borders());
}

}  // namespace
}  // namespace mtv
