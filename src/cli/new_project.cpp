/*
 * Turns the command-line options into a NewProject, then plays that project into a main-window
 * model the way a user would. readNewProject validates each value into an optional field and
 * leaves unset options empty. saveNewProject refuses missing files and paths holding a line break,
 * makes sure the home exists, discards any project in its temp folder, starts the model and sets
 * up the title window. buildNewProject then queues each file or colour answer in PresetDialogs
 * just before pressing the control that asks for it, and the result is saved through saveOrFail.
 */
#include "cli/new_project.h"

#include "base/error.h"
#include "base/gb18030.h"
#include "base/numbers.h"
#include "base/text_lines.h"
#include "cli/command.h"
#include "cli/console_dialogs.h"
#include "cli/project_json.h"
#include "lyrics/lyric_style.h"
#include "project/project_store.h"
#include "windows/output_folder_window_model.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace mtv::cli {
namespace {

// When fs::absolute fails, the path is kept as given. Otherwise it is also lexically normalised,
// so "a/../b.jpg" run from /home/u becomes "/home/u/b.jpg".
std::string absolute(const QString& path) {
    std::error_code ec;
    const fs::path p = fs::absolute(pathFromUtf8(u8(path)), ec);
    return utf8FromPath(ec ? pathFromUtf8(u8(path)) : p.lexically_normal());
}

// The position of `value` among `choices`; nothing when it is not one of them.
std::optional<int> positionIn(const QString& value, const QStringList& choices) {
    // Only the value is lower-cased, so "DVD" matches "dvd", and every choice must already be
    // lower case to be found.
    const qsizetype at = choices.indexOf(value.toLower());
    return at < 0 ? std::nullopt : std::optional<int>(int(at));
}

// An option's whole number; a message when it is given but not a number.
std::optional<std::string> readNumber(const QCommandLineParser& parser, const char* name,
                                      std::optional<int>& out) {
    // An unset option leaves `out` untouched, so the NewProject field stays empty and the model's
    // own setting is kept.
    if (!parser.isSet(name)) return std::nullopt;
    const auto value = parseInt32(u8(parser.value(name)));
    // Only the parse is checked here; whether the number is in range is left to buildNewProject.
    if (!value) return std::string("--") + name + " 须为整数";
    out = *value;
    return std::nullopt;
}

std::optional<std::string> readChoice(const QCommandLineParser& parser, const char* name,
                                      const QStringList& choices, std::optional<int>& out) {
    if (!parser.isSet(name)) return std::nullopt;
    // A value that is not among the choices sets `out` to nothing before the message is returned;
    // "30" for --fps gives index 2.
    out = positionIn(parser.value(name), choices);
    if (!out) return std::string("--") + name + " 须为以下之一：" + u8(choices.join("、"));
    return std::nullopt;
}

std::optional<std::string> readColour(const QCommandLineParser& parser, const char* name,
                                      std::optional<ColourValue>& out) {
    if (!parser.isSet(name)) return std::nullopt;
    // The value is parsed by parseRgbOption, which leaves `out` empty when the text is not usable.
    out = parseRgbOption(parser.value(name));
    if (!out) return std::string("--") + name + " 须为 R,G,B，每项 0..255";
    return std::nullopt;
}

// Builds the project in a freshly started model.
void buildNewProject(MainWindowModel& model, PresetDialogs& dialogs, const NewProject& np);

}  // namespace

void addNewProjectOptions(QCommandLineParser& parser) {
    // --photos may repeat, and further photos can follow as plain words; readNewProject joins them
    // in order.
    parser.addOptions({
        {"song", "歌曲（添加音乐）；同名的 LRC 或 KSC 文件会一并读入。", "F"},
        {"lyrics", "歌词文件（LRC 或 KSC），代替同名的歌词。", "F"},
        {"photos", "相片，按顺序（其后的参数也都是相片）。", "F"},
        {"stay", "每张相片停留的秒数（相片停留，2..30）。", "S"},
        {"transition", "每次转场的秒数（转场时间，1..5）。", "T"},
        {"fps", "每秒帧数：24、25、30 或 50。", "N"},
        {"type", "视频类型：vcd、svcd 或 dvd。", "T"},
        {"out", "输出文件夹（选择输出路径）。", "DIR"},
        {"name", "MTV 名，不带扩展名（请输入MTV名）。", "NAME"},
        {"background", "相片的背景色。", "R,G,B"},
        {"lyric-font", "歌词字体。", "NAME"},
        {"lyric-size", "歌词字号（10..72）。", "N"},
        {"lyric-colour", "歌词颜色。", "R,G,B"},
        {"lyric-outline", "歌词描边颜色。", "R,G,B"},
        {"rows", "KSC 歌词的行数：1 或 2。", "N"},
        {"mode", "KSC 显示方式：1、2 或 3。", "N"},
        {"adjust", "歌词时间调整，单位毫秒（负数为提前）。", "MS"},
    });
}

std::optional<std::string> readNewProject(const QCommandLineParser& parser,
                                          const QStringList& morePhotos, NewProject& np) {
    // Stray words are taken as photos only when --photos is set; without it they are reported as
    // extra arguments.
    if (!morePhotos.isEmpty() && !parser.isSet("photos"))
        return "多余的参数：" + u8(morePhotos.join(" ")) + "（相片须跟在 --photos 后面）";
    if (parser.isSet("song")) np.song = absolute(parser.value("song"));
    if (parser.isSet("lyrics")) np.lyrics = absolute(parser.value("lyrics"));
    // All --photos values come first, then the trailing words. So "--photos a.jpg b.jpg c.jpg"
    // yields a, b, c in that order, whichever of them the parser bound to the option.
    for (const QString& photo : parser.values("photos") + morePhotos)
        np.photos.push_back(absolute(photo));
    if (parser.isSet("out")) np.outputFolder = absolute(parser.value("out"));
    if (parser.isSet("name")) np.name = u8(parser.value("name"));
    if (parser.isSet("lyric-font")) np.lyricFont = u8(parser.value("lyric-font"));
    std::optional<int> adjust;
    std::optional<std::string> problem;
    // Every read still runs and fills its field, but only the first message is kept and returned,
    // so the caller reports one problem.
    const auto first = [&](std::optional<std::string> p) {
        if (!problem) problem = std::move(p);
    };
    first(readNumber(parser, "stay", np.staySeconds));
    first(readNumber(parser, "transition", np.transitionSeconds));
    first(readChoice(parser, "fps", {"24", "25", "30", "50"}, np.frameRateIndex));
    first(readChoice(parser, "type", {"vcd", "svcd", "dvd"}, np.videoTypeIndex));
    first(readColour(parser, "background", np.background));
    first(readNumber(parser, "lyric-size", np.lyricSize));
    first(readColour(parser, "lyric-colour", np.lyricColour));
    first(readColour(parser, "lyric-outline", np.lyricOutline));
    // "2行" is the rows selector's first entry, "1行" its second.
    first(readChoice(parser, "rows", {"2", "1"}, np.rowsIndex));
    first(readChoice(parser, "mode", {"1", "2", "3"}, np.displayModeIndex));
    // The adjustment is read into an int first because readNumber takes std::optional<int>, then
    // copied into the int32_t field.
    first(readNumber(parser, "adjust", adjust));
    if (adjust) np.lyricAdjustMs = *adjust;
    return problem;
}

std::string missingFile(const NewProject& np) {
    // Files are checked in the order song, photos, lyric file, then the output folder, and the
    // first one absent is named. An empty song is skipped.
    std::vector<std::string> files = np.photos;
    if (!np.song.empty()) files.insert(files.begin(), np.song);
    if (np.lyrics) files.push_back(*np.lyrics);
    std::error_code ec;
    // The error_code overload does not throw: a path that cannot be examined counts as missing.
    for (const auto& file : files)
        if (!fs::is_regular_file(pathFromUtf8(file), ec)) return file;
    if (np.outputFolder && !fs::is_directory(pathFromUtf8(*np.outputFolder), ec))
        return *np.outputFolder;
    return {};
}

// The store keeps one path per line: a path with a line break in it would
// come back as another path.
std::string pathWithLineBreak(const NewProject& np) {
    std::vector<std::string> paths = np.photos;
    // The song is added even when empty, which is harmless because an empty path has no line
    // break.
    paths.push_back(np.song);
    if (np.lyrics) paths.push_back(*np.lyrics);
    if (np.outputFolder) paths.push_back(*np.outputFolder);
    for (const auto& path : paths)
        if (hasLineBreak(path)) return path;
    return {};
}

void setUpTitleWindow(TitleWindowModel& title, UserDialogs& dialogs) {
    try {
        // A failing set-up is only shown as a message; saveNewProject goes on building the
        // project.
        title.setUp();
    } catch (const Error& e) {
        dialogs.message(NoticeCaption, e.what(), MessageButtons::Ok);
    }
}

std::optional<int> saveNewProject(MainWindowModel& model, PresetDialogs& dialogs,
                                  TitleWindowModel& title, const NewProject& np) {
    // Both checks come before anything is created or discarded, so a bad path leaves the home as
    // it was and exits with a usage error.
    if (const std::string gone = missingFile(np); !gone.empty())
        return usageError("没有文件或文件夹" + quotedText(gone));
    if (const std::string broken = pathWithLineBreak(np); !broken.empty())
        return usageError("路径中含有换行符，无法保存在项目中：" +
                          quotedText(withoutLineBreaks(broken)));
    const AppHome& home = model.home();
    try {
        home.ensureExists();
    } catch (const Error& e) {
        return failure(e.what());
    }
    std::error_code ec;
    // An error from fs::exists counts as "no temp folder", so nothing is discarded in that case.
    if (fs::exists(home.temp(), ec)) ProjectStore(home.temp()).DiscardProject();
    // The new project starts only after the old one is discarded; a start failure returns its exit
    // code without building.
    if (auto code = startOrFail(model, HomeUse::Writes)) return code;
    setUpTitleWindow(title, model.dialogs());
    buildNewProject(model, dialogs, np);
    return saveOrFail(model);
}

namespace {

// The main window's controls, in the order a user goes through them; the
// file and colour dialogs answer with what the command line gave.
void buildNewProject(MainWindowModel& model, PresetDialogs& dialogs, const NewProject& np) {
    const auto chooseFiles = [&](std::vector<std::string> files,
                                 void (MainWindowModel::*button)()) {
        // The answer is queued before the button is pressed so the file dialog the button opens
        // finds it already waiting.
        dialogs.files.push_back(std::move(files));
        (model.*button)();
    };
    const auto chooseColour = [&](ColourValue colour, void (MainWindowModel::*panel)()) {
        dialogs.colours.push_back(colour);
        (model.*panel)();
    };
    // The song goes first, so a --lyrics file chosen next replaces the same-named lyric the song
    // brought in.
    if (!np.song.empty()) chooseFiles({np.song}, &MainWindowModel::SpeedButton1Click);
    if (np.lyrics) chooseFiles({*np.lyrics}, &MainWindowModel::SpeedButton2Click);
    if (!np.photos.empty()) chooseFiles(np.photos, &MainWindowModel::addPhotos);
    if (np.staySeconds) {
        // noteClamped is given the value with its allowed range, and the value then goes unchanged
        // to the setter.
        noteClamped("stay", *np.staySeconds, ProjectState::MinStaySeconds,
                    ProjectState::MaxStaySeconds);
        model.setStaySeconds(*np.staySeconds);
    }
    if (np.transitionSeconds) {
        noteClamped("transition", *np.transitionSeconds, ProjectState::MinTransitionSeconds,
                    ProjectState::MaxTransitionSeconds);
        model.setTransitionSeconds(*np.transitionSeconds);
    }
    if (np.frameRateIndex) model.setFrameRateIndex(*np.frameRateIndex);
    if (np.videoTypeIndex) model.setVideoTypeIndex(*np.videoTypeIndex);
    if (np.outputFolder) {
        // The output folder goes through the folder window's open, select and confirm steps, as a
        // user picks it.
        OutputFolderWindowModel folder(model);
        folder.open();
        folder.selectFolder(*np.outputFolder);
        folder.confirm();
    }
    if (np.name) model.setMtvName(*np.name);
    if (np.background) chooseColour(*np.background, &MainWindowModel::chooseBackgroundColour);
    if (np.lyricFont) model.setLyricFontName(*np.lyricFont);
    if (np.lyricSize) {
        noteClamped("lyric-size", *np.lyricSize, LyricStyle::MinFontSize, LyricStyle::MaxFontSize);
        model.setLyricFontSize(*np.lyricSize);
    }
    if (np.lyricColour) chooseColour(*np.lyricColour, &MainWindowModel::chooseLyricColour);
    if (np.lyricOutline) chooseColour(*np.lyricOutline, &MainWindowModel::chooseLyricOutlineColour);
    // rowsIndex and displayModeIndex are already selector positions from readChoice, not the
    // numbers typed.
    if (np.rowsIndex) model.ComboBox3Change(*np.rowsIndex);
    if (np.displayModeIndex) model.ComboBox4Change(*np.displayModeIndex);
    // What the "-100ms" and "+100ms" buttons add up to.
    if (np.lyricAdjustMs) model.project().LyricAdjustMs = *np.lyricAdjustMs;
}

}  // namespace

}  // namespace mtv::cli
