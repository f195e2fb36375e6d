// mtvmaker title show|set: the title window "片头片尾信息显示" on the command
// line: the card's lines and styles, the title and ending clips, "确定" and
// "取消".
#include "base/error.h"
#include "base/gb18030.h"
#include "base/numbers.h"
#include "cli/command.h"
#include "cli/console_dialogs.h"
#include "cli/project_json.h"
#include "media/probe.h"
#include "windows/title_window_model.h"

namespace mtv::cli {
namespace {

// Indexed like TitleLineLabels and card.Lines: option k sets the text of line k, and --line K uses
// the same numbering.
const char* const LineOptions[TitleLineCount] = {"title", "singer", "producer", "note"};

// The card comes from the window model, while TitleSummary, CardOn and AdviceText come from the
// project. After set, the output therefore shows both what the window holds and what the project
// now records.
Json titleJson(const TitleWindowModel& title, const ProjectState& project) {
    const TitleCard card = title.card();
    Json lines = Json::array();
    for (int i = 0; i < TitleLineCount; ++i) {
        const TitleLine& line = card.Lines[size_t(i)];
        Json j = Json::object();
        j.set("Label", TitleLineLabels[size_t(i)])
            .set("Text", line.Text)
            .set("FontName", line.FontName)
            .set("FontSize", line.FontSize)
            .set("Colour", line.Colour)
            .set("OutlineColour", line.OutlineColour);
        lines.push(j);
    }
    Json out = Json::object();
    out.set("Lines", lines)
        .set("DisplaySeconds", card.DisplaySeconds)
        .set("TitleClip", clipJson(card.TitleClip))
        .set("EndingClip", clipJson(card.EndingClip))
        .set("TitleSummary", project.TitleSummary)
        .set("CardOn", project.titleCardOn())
        .set("AdviceText", project.AdviceText);
    return out;
}

// "确定" writes the styles only when the card has a text or a clip.
bool cardIsEmpty(const TitleCard& card) {
    // The card is empty only when all four lines have no text and neither clip is set. A single
    // non-empty line or a single clip makes it non-empty.
    for (const TitleLine& line : card.Lines)
        if (!line.Text.empty()) return false;
    return !card.TitleClip.isSet() && !card.EndingClip.isSet();
}

// A clip the video can use: a file of its own in which the probe finds video.
// The window takes any file the probe cannot read as a clip of 0 seconds; on
// the command line that would pass for a chosen clip.
std::optional<int> refuseUnusableClip(const QCommandLineParser& parser, const char* option) {
    // An option that was not given passes. A path that is not a regular file is a usage error,
    // while a file with no video is a failure. Both are caught before any model or home is opened.
    if (!parser.isSet(option)) return std::nullopt;
    const std::string path = u8(parser.value(option));
    if (const auto problem = notARegularFile(path))
        return usageError("--" + std::string(option) + "：" + *problem);
    Tvideoaudioinfo probe;
    probe.FileName = path;
    probe.Probe();
    if (!probe.HasVideo) return failure(quotedText(path) + "里读不到视频，没有做任何修改");
    return std::nullopt;
}

// Collects the style options for one line. `line` stays -1 when --line is absent, and any() tells
// whether any style option was given.
struct StyleEdit {
    int line = -1;
    std::optional<std::string> font;
    std::optional<int> size;
    std::optional<ColourValue> colour, outline;
    bool any() const { return font || size || colour || outline; }
};

int runTitle(const QStringList& args) {
    QCommandLineParser parser;
    parser.addOption(homeOption());
    for (int i = 0; i < TitleLineCount; ++i)
        parser.addOption({LineOptions[i],
                          QString("\"%1\"这一行的文字。").arg(qs(TitleLineLabels[size_t(i)])),
                          "T"});
    parser.addOption({"line", "要改样式的行：0 MTV片名，1 演唱人，2 制作人，3 说明。", "K"});
    parser.addOption({"font", "该行的字体。", "NAME"});
    parser.addOption({"size", "该行的字号（10..72）。", "N"});
    parser.addOption({"colour", "该行的颜色。", "R,G,B"});
    parser.addOption({"outline", "该行的描边颜色。", "R,G,B"});
    parser.addOption({"title-clip", "选择片头视频（片头）。", "F"});
    parser.addOption({"ending-clip", "选择片尾视频（片尾）。", "F"});
    parser.addOption({"off", "以\"取消\"关闭（视频中不显示片头信息），而不是\"确定\"。"});
    parser.addOption({"preview", "把片头信息的预览（352 x 288）存为 PNG 图片。", "FILE"});
    parser.addPositionalArgument("ACTION", "show：打印片头信息；set：修改并关闭窗口。");
    parseOrExit(parser, args, "显示或修改片头信息以及片头、片尾视频。");
    const QStringList actions = parser.positionalArguments();
    if (actions.size() != 1 || (actions[0] != "show" && actions[0] != "set"))
        return usageError("title 需要动作 show 或 set");
    const bool set = actions[0] == "set";

    StyleEdit style;
    // --line must parse as an integer from 0 to TitleLineCount - 1. For example, "4", "-1" and "x"
    // are all refused.
    if (parser.isSet("line")) {
        const auto k = parseInt32(u8(parser.value("line")));
        if (!k || *k < 0 || *k >= TitleLineCount) return usageError("--line 须为 0、1、2 或 3");
        style.line = *k;
    }
    if (parser.isSet("font")) style.font = u8(parser.value("font"));
    // Only the integer form is checked here. The value is later passed to noteClamped with
    // TitleLine's minimum and maximum before setFontSize gets it.
    if (parser.isSet("size")) {
        const auto n = parseInt32(u8(parser.value("size")));
        if (!n) return usageError("--size 须为整数");
        style.size = *n;
    }
    // Both colour options share one parse and one message; the conditional chooses the StyleEdit
    // field by the option's name.
    for (const char* name : {"colour", "outline"}) {
        if (!parser.isSet(name)) continue;
        const auto c = parseRgbOption(parser.value(name));
        if (!c) return usageError(std::string("--") + name + " 须为 R,G,B，每项 0..255");
        (std::string(name) == "colour" ? style.colour : style.outline) = *c;
    }
    // Style options need a line to act on, so without --line they are refused before the home is
    // touched.
    if (style.any() && style.line < 0)
        return usageError("--font、--size、--colour 和 --outline 需要 --line K");
    // Line texts, style options and clips all count as changes; --off and --preview do not. A
    // change or --off with show is refused.
    bool changes = style.any() || parser.isSet("title-clip") || parser.isSet("ending-clip");
    for (const char* name : LineOptions) changes = changes || parser.isSet(name);
    if ((changes || parser.isSet("off")) && !set) return usageError("修改需要动作 set");
    // "取消" writes neither file: the changes would be lost with this run.
    if (changes && parser.isSet("off"))
        return usageError("--off 以“取消”关闭，不保存任何修改，不能与修改同用");
    // Clips are probed before the model exists, so an unusable clip ends the run with the home
    // unchanged.
    for (const char* clip : {"title-clip", "ending-clip"})
        if (auto code = refuseUnusableClip(parser, clip)) return *code;

    PresetDialogs dialogs;
    MainWindowModel model(homeFrom(parser), dialogs);
    // Show starts read-only and never creates the home; only set may create it.
    if (auto code = startOrFail(model, set ? HomeUse::Writes : HomeUse::ReadOnly)) return *code;
    TitleWindowModel title(model);
    // A set-up Error is shown as a notice through the preset dialogs, and the command goes on with
    // whatever the window holds.
    try {
        title.setUp();
    } catch (const Error& e) {
        dialogs.message(NoticeCaption, e.what(), MessageButtons::Ok);
    }

    bool refused = false;
    // The window opens for set and for --preview; show without a preview only reads the card.
    if (set || parser.isSet("preview")) title.open();
    if (set) {
        for (int k = 0; k < TitleLineCount; ++k) {
            if (!parser.isSet(LineOptions[k])) continue;
            // Each given text is entered as a user would: the line's edit box is clicked, then its
            // text is set.
            title.clickLineEdit(k);
            title.setLineText(k, u8(parser.value(LineOptions[k])));
        }
        // Style calls act on the selected line, so it is selected first. Each colour is queued in
        // dialogs.colours before its choose call, so the colour dialog answers with it.
        if (style.line >= 0) {
            title.selectLine(style.line);
            if (style.font) title.setFontName(*style.font);
            if (style.size) {
                noteClamped("size", *style.size, TitleLine::MinFontSize, TitleLine::MaxFontSize);
                title.setFontSize(*style.size);
            }
            if (style.colour) {
                dialogs.colours.push_back(*style.colour);
                title.chooseColour();
            }
            if (style.outline) {
                dialogs.colours.push_back(*style.outline);
                title.chooseOutlineColour();
            }
        }
        if (parser.isSet("title-clip")) {
            // The path is queued as the file dialog's answer. If the window leaves the clip unset,
            // `refused` is recorded, and the run ends with ExitFailure after the JSON is printed.
            dialogs.files.push_back({u8(parser.value("title-clip"))});
            title.chooseTitleClip();
            refused = refused || !title.titleClip().isSet();
        }
        if (parser.isSet("ending-clip")) {
            dialogs.files.push_back({u8(parser.value("ending-clip"))});
            title.chooseEndingClip();
            refused = refused || !title.endingClip().isSet();
        }
    }
    // The preview is saved after the edits, so it shows them. A failed write ends the command
    // before confirm or cancel, so nothing is saved.
    if (parser.isSet("preview") && !title.preview().save(parser.value("preview"), "PNG"))
        return failure("无法写入预览图" + quotedText(u8(parser.value("preview"))));
    if (set) {
        try {
            // --off closes with cancel and everything else with confirm. An Error from either is
            // shown as a notice instead of ending the run.
            if (parser.isSet("off")) title.cancel();
            else title.confirm();
        } catch (const Error& e) {
            dialogs.message(NoticeCaption, e.what(), MessageButtons::Ok);
        }
        // A window still visible means the close was not accepted, so the project is not saved.
        if (title.visible()) return failure("片头信息没有保存");
        if (auto code = saveOrFail(model)) return *code;
    }
    printLine(titleJson(title, model.project()).dump());
    // The JSON is printed first. Style edits on a card with no text and no clips then fail the
    // run, because confirm writes no styles for such a card.
    if (style.any() && cardIsEmpty(title.card()))
        return failure("样式没有保存：标题的四行文字和片头片尾都是空的，“确定”不写文件");
    // Without the style problem, only a refused clip turns the exit code into ExitFailure.
    return refused ? ExitFailure : ExitOk;
}

const CommandRegistration registration{
    {"title", "显示或修改片头信息和片头片尾（\"设置片头片尾\"）", runTitle}};

}  // namespace
}  // namespace mtv::cli
