// mtvmaker-screenshots FOLDER: starts the desktop windows on the bundled
// sample in a fresh home and writes pictures of them into FOLDER: the main
// window empty, with the sample's song, lyrics and photos, and during the
// song with a lyric line half sung; the output folder window; the title
// window with a card; the border window on a photo; the generation window
// opened and in the middle of a run; the splash.
// The user's choices in the file dialogs are answered from a script, and the
// song "plays" at a position the tool sets, so every run shows the same.
#include "base/app_home.h"
#include "base/gb18030.h"
#include "base/startup.h"
#include "gui/border_window.h"
#include "gui/desktop.h"
#include "gui/generation_window.h"
#include "gui/output_folder_window.h"
#include "gui/splash_window.h"
#include "gui/title_window.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileSystemModel>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QTreeView>
#include <cstdio>
#include <deque>

namespace fs = std::filesystem;

namespace {

// The user's answers, in order.
class ScriptedAnswers : public mtv::UserDialogs {
public:
    std::deque<std::vector<std::string>> files;
    std::deque<std::string> texts;

    mtv::MessageAnswer message(const std::string& caption, const std::string& text,
                               mtv::MessageButtons buttons) override {
        std::fprintf(stderr, "message [%s] %s\n", caption.c_str(), text.c_str());
        return buttons == mtv::MessageButtons::Ok ? mtv::MessageAnswer::Ok : mtv::MessageAnswer::No;
    }
    std::vector<std::string> chooseFilesToOpen(const mtv::OpenFileRequest&) override {
        return next(files);
    }
    std::optional<mtv::ColourValue> chooseColour(mtv::ColourValue) override { return {}; }
    std::optional<std::string> askText(const std::string&, const std::string&,
                                       const std::string&) override {
        return next(texts);
    }

private:
    template <typename T>
    static T next(std::deque<T>& queue) {
        if (queue.empty()) return T{};
        T value = queue.front();
        queue.pop_front();
        return value;
    }
};

// A song that stands still at the position the tool sets.
class StillSong : public mtv::SongPlayer {
public:
    int64_t position = 0;
    bool render(const std::string&, std::string&) override { return true; }
    void play() override {}
    void stop() override {}
    int64_t positionMs() const override { return position; }
    int64_t stopPositionMs() const override { return 30000; }
    std::string failure() const override { return {}; }
};

// Lets the windows lay out, paint and tick for a while.
void settle(int ms = 100) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
}

bool save(QWidget& window, const fs::path& folder, const char* name) {
    settle();
    const fs::path file = folder / name;
    if (!window.grab().save(mtv::qs(mtv::utf8FromPath(file)), "PNG")) {
        std::fprintf(stderr, "mtvmaker-screenshots: cannot write %s\n", file.c_str());
        return false;
    }
    std::printf("%s\n", file.c_str());
    return true;
}

void click(QWidget& window, const char* name) {
    if (auto* button = window.findChild<QPushButton*>(name)) button->click();
}

}  // namespace

int main(int argc, char** argv) {
    mtv::prepareProcess();
    QApplication app(argc, argv);
    mtv::prepareFonts();
    if (argc != 2) {
        std::fprintf(stderr, "usage: mtvmaker-screenshots FOLDER\n");
        return 2;
    }
    const fs::path out = fs::absolute(argv[1]);
    fs::create_directories(out);
    QTemporaryDir homeDir;
    const fs::path home = mtv::pathFromUtf8(mtv::u8(homeDir.path()));
    const fs::path sample = mtv::dataFolder() / "sample";
    fs::create_directories(home / "music");
    fs::create_directories(home / "photos");
    for (const auto& entry : fs::directory_iterator(sample)) {
        const bool photo = entry.path().extension() == ".jpg";
        fs::copy_file(entry.path(), home / (photo ? "photos" : "music") / entry.path().filename());
    }

    ScriptedAnswers dialogs;
    StillSong song;
    mtv::gui::Desktop desktop(mtv::AppHome(home), dialogs, song);
    mtv::gui::MainWindow& window = desktop.window();
    window.show();
    bool ok = save(window, out, "main-empty.png");

    // The sample's song (its KSC lyric is picked up beside it), six photos,
    // the third one selected, the name and the output folder.
    dialogs.files.push_back({mtv::utf8FromPath(home / "music" / "sample-song.mp3")});
    click(window, "SpeedButton1");
    std::vector<std::string> photos;
    for (int i = 1; i <= 6; ++i)
        photos.push_back(
            mtv::utf8FromPath(home / "photos" / ("photo" + std::to_string(i) + ".jpg")));
    dialogs.files.push_back(photos);
    click(window, "addPhotos");
    window.findChild<QTableView*>("picturelist")->selectRow(2);
    dialogs.texts.push_back("小河边");
    click(window, "nameButton");
    click(window, "outputFolderButton");
    mtv::gui::OutputFolderWindow* folders = window.outputFolderWindow();
    ok = save(*folders, out, "output-folder.png") && ok;
    // The video goes into the scratch home.
    auto* tree = folders->tree();
    tree->setCurrentIndex(static_cast<QFileSystemModel*>(tree->model())->index(homeDir.path()));
    click(*folders, "okButton");
    ok = save(window, out, "main-project.png") && ok;

    // During the song: the first line (4.0 s to 7.5 s) half sung.
    click(window, "SpeedButton3");
    song.position = 5750;
    ok = save(window, out, "main-playing.png") && ok;
    click(window, "SpeedButton3");

    // The title card over the first photo.
    click(window, "titleButton");
    mtv::gui::TitleWindow& title = *window.titleWindow();
    const char* card[] = {"小河边", "演唱：林小雨", "制作：家庭影像工作室", "2024年夏 摄于江南"};
    for (int i = 0; i < mtv::TitleLineCount; ++i) {
        desktop.title().selectLine(i);
        desktop.title().setFontSize(i == 0 ? 30 : 20);
    }
    for (int i = 0; i < mtv::TitleLineCount; ++i) desktop.title().setLineText(i, card[i]);
    desktop.title().selectLine(1);
    title.refresh();
    ok = save(title, out, "title.png") && ok;
    click(title, "okButton");

    // The third border on the third photo.
    click(window, "bordersButton");
    mtv::gui::BorderWindow& borders = *window.borderWindow();
    borders.findChild<QListWidget*>("ListBox1")->setCurrentRow(2);
    ok = save(borders, out, "borders.png") && ok;
    click(borders, "saveButton");
    click(borders, "backButton");
    ok = save(window, out, "main-bordered.png") && ok;

    // The generation window, opened and in the middle of making the video
    // (which it then cancels).
    click(window, "SpeedButton13");
    click(window, "SpeedButton12");
    mtv::gui::GenerationWindow& generation = *window.generationWindow();
    ok = save(generation, out, "generation.png") && ok;
    QTimer midway;
    bool shot = false;
    QObject::connect(&midway, &QTimer::timeout, [&] {
        // A moment when the labels show the frame count (the progress
        // callback's kinds take turns at them).
        if (shot || generation.findChild<QProgressBar*>("ProgressBar1")->value() < 160 ||
            !generation.findChild<QLabel*>("progressinfo")->text().startsWith(mtv::qs("当前第")))
            return;
        shot = true;
        ok = save(generation, out, "generation-running.png") && ok;
        click(generation, "SpeedButton2");
    });
    midway.start(0);
    click(generation, "SpeedButton1");
    midway.stop();
    ok = shot && ok;
    ok = save(generation, out, "generation-done.png") && ok;
    click(generation, "SpeedButton3");

    mtv::gui::SplashWindow splash(
        QImage(mtv::qs(mtv::utf8FromPath(mtv::gui::SplashWindow::picturePath()))));
    splash.show();
    ok = save(splash, out, "splash.png") && ok;
    splash.close();
    window.hide();
    std::printf("Pictures written to %s\n", out.c_str());
    return ok ? 0 : 1;
}
