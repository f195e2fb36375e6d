// mtvmaker project show: the project that the start-up restores.
#include "base/error.h"
#include "base/gb18030.h"
#include "base/json.h"
#include "cli/command.h"
#include "cli/console_dialogs.h"
#include "cli/new_project.h"
#include "cli/project_json.h"
#include "windows/main_window_model.h"
#include "windows/title_window_model.h"

namespace mtv::cli {
namespace {

// Rows and DisplayMode are derived from their indices only when the index is 0 or more; a negative
// index prints null instead of calling rows() or displayMode(). For example, RowsIndex -1 gives
// "Rows": null, while RowsIndex 1 gives whatever rows() returns for it.
Json lyricStyleJson(const LyricStyle& l) {
    Json j = Json::object();
    j.set("FontName", l.FontName)
        .set("FontSize", l.FontSize)
        .set("Colour", l.Colour)
        .set("OutlineColour", l.OutlineColour)
        .set("HorizontalOffset", l.HorizontalOffset)
        .set("VerticalOffset", l.VerticalOffset)
        .set("RowsIndex", l.RowsIndex)
        .set("Rows", l.RowsIndex < 0 ? Json() : Json(l.rows()))
        .set("DisplayModeIndex", l.DisplayModeIndex)
        .set("DisplayMode", l.DisplayModeIndex < 0 ? Json() : Json(l.displayMode()));
    return j;
}

// The control states are printed as the main window model reports them, with no checks or changes.
Json controlsJson(const MainWindowControls& c) {
    Json j = Json::object();
    j.set("PhotoListButtons", c.PhotoListButtons)
        .set("FrameRateSelector", c.FrameRateSelector)
        .set("Preprocess", c.Preprocess)
        .set("Generate", c.Generate)
        .set("LyricRowsSelector", c.LyricRowsSelector)
        .set("DisplayModeSelector", c.DisplayModeSelector)
        .set("MoveUp", c.MoveUp)
        .set("MoveDown", c.MoveDown)
        .set("SelectedRow", c.SelectedRow);
    return j;
}

// FramesPerSecond is null when frameRateText() is empty, so framesPerSecond() is only asked for
// when a rate text exists. LoadError is null unless the start-up recorded one. The other fields
// are copied from the project state as they stand.
Json projectJson(const MainWindowModel& model) {
    const ProjectState& p = model.project();
    Json j = Json::object();
    j.set("SongPath", p.SongPath)
        .set("LyricPath", p.LyricPath)
        .set("LyricAdjustMs", p.LyricAdjustMs)
        .set("OutputFolder", p.OutputFolder)
        .set("MtvName", p.MtvName)
        .set("StaySeconds", p.StaySeconds)
        .set("TransitionSeconds", p.TransitionSeconds)
        .set("FrameRateIndex", p.FrameRateIndex)
        .set("VideoTypeIndex", p.VideoTypeIndex)
        .set("BackgroundColour", p.BackgroundColour)
        .set("SongDurationMs", p.SongDurationMs)
        .set("SongTimeText", p.SongTimeText)
        .set("PhotoCountText", p.PhotoCountText)
        .set("AdviceText", p.AdviceText)
        .set("TitleSummary", p.TitleSummary)
        .set("LyricStyle", lyricStyleJson(p.Lyric))
        .set("FramesPerSecond", p.frameRateText().empty() ? Json() : Json(p.framesPerSecond()))
        .set("MsPerFrame", p.MsPerFrame)
        .set("FramesPerSlot", p.FramesPerSlot)
        .set("StayFrames", p.StayFrames)
        .set("SongFrames", p.SongFrames)
        .set("VideoWidth", p.VideoWidth)
        .set("VideoHeight", p.VideoHeight)
        .set("Photos", photosJson(p.Photos))
        .set("PreparedPaths", stringsJson(p.PreparedPaths))
        .set("Controls", controlsJson(model.controls()))
        .set("LoadError", model.loadError() ? Json(*model.loadError()) : Json());
    return j;
}

// The model is started first, and then the title window is set up with the console dialogs. The
// project is printed only after both steps. On a failed load the JSON is still printed, and then
// the command fails with a message naming the temp folder it read from.
int showProject(const AppHome& home) {
    ConsoleDialogs dialogs;
    MainWindowModel model(home, dialogs);
    model.start();
    TitleWindowModel title(model);
    setUpTitleWindow(title, dialogs);
    printLine(projectJson(model).dump());
    if (model.loadError())
        return failure(quotedText(utf8FromPath(home.temp())) +
                       "里的项目加载失败；以上是失败前读到的内容");
    return ExitOk;
}

// Unlike show, this path uses PresetDialogs and calls no start() here. saveNewProject either
// returns an exit code to leave with or has saved the project, which is then printed.
int newProject(const AppHome& home, const NewProject& wanted) {
    PresetDialogs dialogs;
    MainWindowModel model(home, dialogs);
    TitleWindowModel title(model);
    if (auto code = saveNewProject(model, dialogs, title, wanted)) return *code;
    printLine(projectJson(model).dump());
    return ExitOk;
}

int runProject(const QStringList& args) {
    QCommandLineParser parser;
    parser.addOption(homeOption());
    addNewProjectOptions(parser);
    parser.addPositionalArgument("ACTION",
                                 "show：打印从主目录的临时文件夹恢复的项目；"
                                 "new：按选项新建项目并保存。");
    parseOrExit(parser, args, "显示应用程序主目录中保存的项目，或新建一个。");
    const QStringList words = parser.positionalArguments();
    const QString action = words.value(0);
    // Show is taken only as the sole positional word. With "show extra", the size check fails, the
    // action is not "new", and the command ends as a usage error.
    if (action == "show" && words.size() == 1) {
        // optionNames() lists every option found, repeats included, so the size exceeds the count
        // of "home" exactly when some other option was given. For example, ["home", "home"] passes
        // (2 vs 2), but ["home", X] is refused (2 vs 1).
        if (parser.optionNames().size() > parser.optionNames().count("home"))
            return usageError("project show 只接受 --home");
        return showProject(homeFrom(parser));
    }
    // Every action except a lone show and new is refused. New passes the words after it to
    // readNewProject, which either fills `wanted` or returns the problem text.
    if (action != "new") return usageError("project 需要动作 show 或 new");
    NewProject wanted;
    if (auto problem = readNewProject(parser, words.mid(1), wanted)) return usageError(*problem);
    return newProject(homeFrom(parser), wanted);
}

// Pairs the word "project" with its help text and runProject.
const CommandRegistration registration{
    {"project", "显示主目录中保存的项目，或新建一个", runProject}};

}  // namespace
}  // namespace mtv::cli
