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

struct Assignment {
    int photoRow = -1;  // -1: the photo the window starts on
    bool allWithout = false;
    int border = -1;
    QString preview;
};

int assignBorder(const AppHome& home, const Assignment& a) {
    ConsoleDialogs dialogs;
    MainWindowModel model(home, dialogs);
    if (auto code = startOrFail(model, HomeUse::Writes)) return *code;
    BorderWindowModel window(model);
    if (!window.open()) {
        if (model.project().Photos.empty()) return failure("the project has no photos");
        return failure("the border list could not be read");
    }
    if (a.border >= window.borders().count())
        return usageError("--border must be a position in the border list (0.." +
                          std::to_string(window.borders().count() - 1) + ")");
    if (a.photoRow >= int(model.project().Photos.size()))
        return usageError("--photo must be a photo number (1.." +
                          std::to_string(model.project().Photos.size()) + ")");
    if (a.photoRow >= 0) {
        model.selectRow(a.photoRow);
        window.refresh();
    }
    window.selectBorder(a.border);
    if (a.allWithout) window.applyToAllWithoutBorder();
    else window.save();
    if (!a.preview.isEmpty() && !window.preview().save(a.preview, "PNG"))
        return failure("cannot write the preview " + u8(a.preview));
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

int runBorders(const QStringList& args) {
    QCommandLineParser parser;
    parser.addOption(homeOption());
    parser.addOption(
        {"photo", "The photo (its number in the list) that gets the border (\"保存\").", "N"});
    parser.addOption(
        {"all-without", "Gives the border to every photo without one (\"应用到所有无边框图片\")."});
    parser.addOption({"border", "The border's position in the border list, from 0.", "K"});
    parser.addOption(
        {"preview", "Writes the border window's preview of the photo as a PNG picture.", "FILE"});
    parser.addPositionalArgument("ACTION",
                                 "list: prints the border library; assign: gives photos a border.");
    parseOrExit(parser, args,
                "Lists the border library or assigns borders to the project's photos.");
    const QStringList actions = parser.positionalArguments();
    if (actions == QStringList{"list"}) return listBorders(homeFrom(parser));
    if (actions != QStringList{"assign"})
        return usageError("borders needs the action 'list' or 'assign'");

    Assignment a;
    const auto border = parseInt32(u8(parser.value("border")));
    if (!parser.isSet("border") || !border || *border < 0)
        return usageError("assign needs --border K (K from 0)");
    a.border = *border;
    a.allWithout = parser.isSet("all-without");
    if (parser.isSet("photo")) {
        if (a.allWithout) return usageError("--photo and --all-without exclude each other");
        const auto n = parseInt32(u8(parser.value("photo")));
        if (!n || *n < 1) return usageError("--photo must be a photo number from 1");
        a.photoRow = *n - 1;
    }
    a.preview = parser.value("preview");
    return assignBorder(homeFrom(parser), a);
}

const CommandRegistration registration{
    {"borders", "Lists the border library or assigns borders to photos (\"边框设置\")",
     runBorders}};

}  // namespace
}  // namespace mtv::cli
