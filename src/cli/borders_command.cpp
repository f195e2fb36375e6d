// mtvmaker borders list|assign: the border library and the border window's
// "保存" and "应用到所有无边框图片".
#include "base/error.h"
#include "base/gb18030.h"
#include "base/numbers.h"
#include "cli/command.h"
#include "cli/console_dialogs.h"
#include "cli/project_json.h"
#include "windows/border_window_model.h"

#include <system_error>

namespace mtv::cli {
namespace {

// Builds one JSON object per border in list order, and Position is the zero-based index that
// --border takes. Exists checks each path with an error_code, so a missing or unreadable border
// file yields false instead of throwing. Names and Paths are read by the same index up to count().
Json bordersJson(const BorderList& borders) {
    Json list = Json::array();
    for (int i = 0; i < borders.count(); ++i) {
        std::error_code ec;
        Json j = Json::object();
        j.set("Position", i)
            .set("Name", borders.Names[size_t(i)])
            .set("Path", borders.Paths[size_t(i)])
            .set("Exists",
                 std::filesystem::is_regular_file(pathFromUtf8(borders.Paths[size_t(i)]), ec));
        list.push(j);
    }
    return list;
}

// Runs ensureBorderLibrary before reading the list from the home's frame folder. An mtv::Error
// from LoadBorderList becomes exit code 1 with its message; success prints one JSON line holding
// the folder and the borders.
int listBorders(const AppHome& home) {
    ensureBorderLibrary(home);
    BorderList borders;
    try {
        LoadBorderList(home.frameFolder(), borders);
    } catch (const Error& e) {
        return failure(e.what());
    }
    Json out = Json::object();
    out.set("Folder", utf8FromPath(home.frameFolder())).set("Borders", bordersJson(borders));
    printLine(out.dump());
    return ExitOk;
}

// The parsed options of assign: photoRow and border are zero-based, and an empty preview means no
// preview picture is written.
struct Assignment {
    int photoRow = -1;  // -1: the photo the window starts on
    bool allWithout = false;
    int border = -1;
    QString preview;
};

// Drives the border window as a user would: start the model for writing, open the window, check
// the ranges against the loaded list and project, pick the photo and border, then apply or save.
// The status text is read before back() closes the window. Every failure above saveOrFail returns
// before the project is saved by it.
int assignBorder(const AppHome& home, const Assignment& a) {
    ConsoleDialogs dialogs;
    MainWindowModel model(home, dialogs);
    if (auto code = startOrFail(model, HomeUse::Writes)) return *code;
    BorderWindowModel window(model);
    // A failed open() is told apart only by whether the project has photos; otherwise the border
    // list is reported as unreadable.
    if (!window.open()) {
        if (model.project().Photos.empty()) return failure("项目里没有相片");
        return failure("无法读取边框列表");
    }
    // A negative --border was already refused in runBorders, so only the upper bound is checked
    // here: K = 5 with 3 borders asks for 0..2.
    if (a.border >= window.borders().count())
        return usageError("--border 须为边框列表中的位置（0.." +
                          std::to_string(window.borders().count() - 1) + "）");
    if (a.photoRow >= int(model.project().Photos.size()))
        return usageError("--photo 须为相片序号（1.." +
                          std::to_string(model.project().Photos.size()) + "）");
    // Selecting a row changes the photo the window shows, so refresh() reloads it; without --photo
    // the window keeps the photo it opened on.
    if (a.photoRow >= 0) {
        model.selectRow(a.photoRow);
        window.refresh();
    }
    window.selectBorder(a.border);
    if (a.allWithout) window.applyToAllWithoutBorder();
    else window.save();
    if (!a.preview.isEmpty() && !window.preview().save(a.preview, "PNG"))
        return failure("无法写入预览图" + quotedText(u8(a.preview)));
    const std::string status = window.statusText();
    window.back();
    if (auto code = saveOrFail(model)) return *code;

    Json out = Json::object();
    out.set("Border", window.borders().Names[size_t(a.border)])
        .set("Status", status)
        .set("Photos", photosJson(model.project().Photos));
    printLine(out.dump());
    return ExitOk;
}

// One parser serves both actions, and list ignores the assign options. The positional arguments
// must be exactly "list" or exactly "assign".
int runBorders(const QStringList& args) {
    QCommandLineParser parser;
    parser.addOption(homeOption());
    parser.addOption({"photo", "要加边框的相片在列表中的序号（\"保存\"）。", "N"});
    parser.addOption(
        {"all-without", "给所有没有边框的相片加上此边框（\"应用到所有无边框图片\"）。"});
    parser.addOption({"border", "边框在边框列表中的位置，从 0 起。", "K"});
    parser.addOption({"preview", "把边框窗口中相片的预览存为 PNG 图片。", "FILE"});
    parser.addPositionalArgument("ACTION", "list：列出边框库；assign：给相片加边框。");
    parseOrExit(parser, args, "列出边框库，或给项目的相片加边框。");
    const QStringList actions = parser.positionalArguments();
    if (actions == QStringList{"list"}) return listBorders(homeFrom(parser));
    if (actions != QStringList{"assign"}) return usageError("borders 需要动作 list 或 assign");

    Assignment a;
    // parseInt32 runs even when --border is absent; the isSet check rejects that case, and a
    // negative value is refused as well.
    const auto border = parseInt32(u8(parser.value("border")));
    if (!parser.isSet("border") || !border || *border < 0)
        return usageError("assign 需要 --border K（K 从 0 起）");
    a.border = *border;
    a.allWithout = parser.isSet("all-without");
    if (parser.isSet("photo")) {
        if (a.allWithout) return usageError("--photo 与 --all-without 不能同用");
        const auto n = parseInt32(u8(parser.value("photo")));
        if (!n || *n < 1) return usageError("--photo 须为从 1 起的相片序号");
        // --photo is one-based on the command line: --photo 3 becomes row 2.
        a.photoRow = *n - 1;
    }
    a.preview = parser.value("preview");
    return assignBorder(homeFrom(parser), a);
}

// This static object adds the command to the registry during static initialisation.
const CommandRegistration registration{
    {"borders", "列出边框库或给相片加边框（\"边框设置\"）", runBorders}};

}  // namespace
}  // namespace mtv::cli
