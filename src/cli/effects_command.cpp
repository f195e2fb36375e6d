// mtvmaker effects: one frame of a transition effect, or a contact sheet of all
// of them, for choosing and checking effects.
#include "base/error.h"
#include "base/fonts.h"
#include "base/gb18030.h"
#include "base/numbers.h"
#include "cli/command.h"
#include "media/mcl.h"
#include "transitions/effect_preview.h"
#include "transitions/style_table.h"

#include <QPainter>
#include <optional>

namespace mtv::cli {
namespace {

// The largest allowed side, both for --size and for picture B's own size when no --size is given.
constexpr int MaxSide = 4096;
constexpr int SheetColumns = 12;
constexpr int TileSide = 192;  // the larger side of a tile on the sheet
constexpr int Gap = 8;

// Accepts "WxH" with either case of x, so "640X480" gives 640 by 480. A zero or negative side, a
// side over MaxSide, or a wrong number of parts gives nothing.
std::optional<QSize> parseSize(const QString& text) {
    const QStringList parts = text.toLower().split('x');
    if (parts.size() != 2) return std::nullopt;
    const auto w = parseInt32(u8(parts[0])), h = parseInt32(u8(parts[1]));
    if (!w || !h || *w < 1 || *h < 1 || *w > MaxSide || *h > MaxSide) return std::nullopt;
    return QSize(*w, *h);
}

// An effect by number (1 ... 172) or by name.
std::optional<int> parseStyle(const QString& text) {
    // Text that parses as a number is taken only as a number, so an out-of-range number is refused
    // rather than looked up as a name. A name is accepted only when styleNumberOf gives a positive
    // number.
    if (const auto number = parseInt32(u8(text))) {
        if (*number >= 1 && *number <= StyleCount) return *number;
        return std::nullopt;
    }
    const auto named = styleNumberOf(u8(text));
    if (named && *named > 0) return named;
    return std::nullopt;
}

// Through the media layer, as photos are read: upright, any picture format
// the program takes, and a pipe or a huge picture refused with its reason.
std::optional<QImage> readPicture(const QString& path, std::string& error) {
    MclImage picture;
    // On failure, the media layer's error text becomes the command's message.
    if (!MclSimpleReadImage(u8(path), 0, picture)) {
        error = MclGetErrorStr();
        return std::nullopt;
    }
    return picture.pixels;
}

// Stretches without keeping the aspect ratio, so both pictures get exactly the frame size; an
// image already that size is returned as is.
QImage fitted(const QImage& image, const QSize& size) {
    if (image.size() == size) return image;
    return image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// Every effect at the progress, in rows of SheetColumns tiles, each with its
// number and name underneath.
QImage contactSheet(const QImage& from, const QImage& to, int progress) {
    // Tiles keep B's aspect ratio within TileSide and are never smaller than 1x1: a B of 1920x1080
    // gives a 192x108 tile.
    const QSize tile =
        to.size().scaled(TileSide, TileSide, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    const QFont font = projectFont("Arial", 8);
    const int lineHeight = QFontMetrics(font).height();
    const int labelHeight = 2 * lineHeight + 4;
    // Cells are at least TileSide wide, so the two-line label has room even under a tall, narrow
    // tile.
    const int cellWidth = std::max(tile.width(), TileSide) + Gap,
              cellHeight = tile.height() + labelHeight + Gap;
    // Rows round up: 172 effects in 12 columns need 15 rows, and the last row holds 4.
    const int rows = (StyleCount + SheetColumns - 1) / SheetColumns;
    const int header = lineHeight + 2 * Gap;
    QImage sheet(SheetColumns * cellWidth + Gap, header + rows * cellHeight, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRect(Gap, Gap, sheet.width() - 2 * Gap, lineHeight), Qt::AlignLeft,
                     QString("转场效果，进度 %1").arg(progress));
    // Each effect is rendered at full frame size and then scaled down into its tile. Style s goes
    // to column (s-1)%12 and row (s-1)/12, so style 13 starts the second row.
    for (int style = 1; style <= StyleCount; ++style) {
        const int column = (style - 1) % SheetColumns, row = (style - 1) / SheetColumns;
        const QPoint corner(Gap + column * cellWidth, header + row * cellHeight);
        const QImage frame = renderTransitionFrame(from, to, style, progress);
        painter.drawImage(QRect(corner, tile),
                          frame.scaled(tile, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        const QRect label(corner.x(), corner.y() + tile.height() + 2, cellWidth - Gap, labelHeight);
        painter.drawText(
            label, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
            QString("%1 %2").arg(style).arg(QString::fromUtf8(styleNameOf(style).data())));
    }
    return sheet;
}

// Checks run in order: --list cuts everything short, then exactly one of --out/--sheet, both
// pictures, progress 0..100, a style only with --out, and an optional size. Pictures are read only
// after all of these pass.
int runEffects(const QStringList& args) {
    QCommandLineParser parser;
    const QCommandLineOption fromOption("from", "转出的图片。", "A");
    const QCommandLineOption toOption("to", "转入的图片。", "B");
    const QCommandLineOption sizeOption(
        "size", "按 W x H 绘制（默认：B 的大小）；两张图片都拉伸到此大小。", "WxH");
    const QCommandLineOption styleOption("style", "效果，用编号（1 ... 172）或名称。", "N");
    const QCommandLineOption progressOption("progress", "进度，0 ... 100。", "P");
    const QCommandLineOption outOption("out", "把效果 N 的这一帧写入此 PNG 文件。", "PNG");
    const QCommandLineOption sheetOption("sheet", "把所有效果的总览图写入此 PNG 文件。", "PNG");
    const QCommandLineOption listOption("list", "按编号和名称列出所有效果。");
    parser.addOptions({fromOption, toOption, sizeOption, styleOption, progressOption, outOption,
                       sheetOption, listOption});
    parseOrExit(parser, args,
                "按某个进度绘制从图片 A 到图片 B 的转场效果：一个效果的一帧（--style、--out），\n"
                "或全部 172 个效果的总览图（--sheet），与转场引擎合成的完全相同。");
    if (!parser.positionalArguments().isEmpty()) return usageError("effects 不接受位置参数");

    // --list skips all other checks, so it works without --from, --to or --progress.
    if (parser.isSet(listOption)) {
        for (int style = 1; style <= StyleCount; ++style)
            printLine(std::to_string(style) + "\t" + std::string(styleNameOf(style)));
        return ExitOk;
    }
    // Equal isSet results mean that both or neither were given.
    if (parser.isSet(outOption) == parser.isSet(sheetOption))
        return usageError("请给出 --out 或 --sheet（只选其一）");
    if (!parser.isSet(fromOption) || !parser.isSet(toOption))
        return usageError("需要 --from 和 --to");
    if (!parser.isSet(progressOption)) return usageError("需要 --progress");
    const auto progress = parseInt32(u8(parser.value(progressOption)));
    if (!progress || *progress < 0 || *progress > 100)
        return usageError("--progress 须为 0 ... 100 的整数");
    std::optional<int> style;
    if (parser.isSet(outOption)) {
        if (!parser.isSet(styleOption)) return usageError("--out 需要 --style");
        style = parseStyle(parser.value(styleOption));
        if (!style)
            return usageError("没有效果" + quotedText(u8(parser.value(styleOption))) +
                              "（见 --list）");
    } else if (parser.isSet(styleOption)) {
        return usageError("--sheet 绘制全部效果，不要给 --style");
    }
    std::optional<QSize> size;
    if (parser.isSet(sizeOption)) {
        size = parseSize(parser.value(sizeOption));
        if (!size) return usageError("--size 须为 WxH，每项 1 ... " + std::to_string(MaxSide));
    }

    std::string error;
    const auto from = readPicture(parser.value(fromOption), error);
    if (!from) return failure(error);
    const auto to = readPicture(parser.value(toOption), error);
    if (!to) return failure(error);
    // Without --size the frame takes B's size, which parseSize never checked, hence the MaxSide
    // test that follows.
    const QSize frameSize = size ? *size : to->size();
    if (frameSize.width() > MaxSide || frameSize.height() > MaxSide)
        return failure("图片 B 大于 " + std::to_string(MaxSide) + " 像素，请给出 --size");
    // Both pictures are stretched to the same frame size before rendering, so A's aspect ratio is
    // not kept.
    const QImage outgoing = fitted(*from, frameSize), incoming = fitted(*to, frameSize);

    const QString target =
        parser.isSet(outOption) ? parser.value(outOption) : parser.value(sheetOption);
    // A style is set only on the --out path, so when it is absent the contact sheet is drawn.
    const QImage result = style ? renderTransitionFrame(outgoing, incoming, *style, *progress)
                                : contactSheet(outgoing, incoming, *progress);
    // Saved as PNG whatever extension the target has.
    if (!result.save(target, "PNG")) return failure("无法写入" + quotedText(u8(target)));
    return ExitOk;
}

// This static object adds the effects command to the registry during static initialisation.
const CommandRegistration registration{
    {"effects", "绘制转场效果的一帧，或全部效果的总览图", runEffects}};

}  // namespace
}  // namespace mtv::cli
