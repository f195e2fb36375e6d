// mtvmaker-draw-splash FILE: draws the 526 x 340 picture of the splash window
// shown while the desktop program starts: a night-blue stage, a film strip
// of photos, notes, the program's name and a karaoke line half sung.
#include "base/fonts.h"
#include "base/gb18030.h"
#include "base/startup.h"

#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cstdio>

namespace {

// The splash picture is 526 by 340 pixels, and every position below is in these pixels.
constexpr int W = 526, H = 340;

void drawStage(QPainter& p) {
    QLinearGradient sky(0, 0, 0, H);
    sky.setColorAt(0, QColor(10, 24, 66));
    sky.setColorAt(0.6, QColor(58, 26, 96));
    sky.setColorAt(1, QColor(120, 36, 84));
    p.fillRect(0, 0, W, H, sky);
    // A spotlight behind the name.
    QRadialGradient light(W / 2.0, 96, 230);
    // The light fades from alpha 90 to 0 over a radius of 230, centred at x = 263, y = 96, which
    // is the title's baseline.
    light.setColorAt(0, QColor(255, 220, 150, 90));
    light.setColorAt(1, QColor(255, 220, 150, 0));
    p.fillRect(0, 0, W, H, light);
    // Stars.
    p.setPen(Qt::NoPen);
    // Each entry gives the x position, the y position and the radius of one star.
    const int stars[][3] = {{30, 24, 2},  {88, 52, 1},  {140, 18, 2}, {210, 40, 1}, {300, 22, 1},
                            {372, 48, 2}, {430, 16, 1}, {490, 38, 2}, {56, 120, 1}, {470, 110, 1}};
    for (const auto& s : stars) {
        p.setBrush(QColor(255, 255, 230, 200));
        p.drawEllipse(QPointF(s[0], s[1]), s[2], s[2]);
    }
}

void drawFilmStrip(QPainter& p) {
    // save and restore keep the translation and rotation away from the notes and texts drawn
    // afterwards.
    p.save();
    p.translate(W / 2.0, 258);
    p.rotate(-4);
    // The strip runs from -303 to 303 around the centre, 40 pixels wider than the picture on each
    // side, so its tilted ends still reach the picture's edges.
    const QRectF strip(-W / 2.0 - 40, -38, W + 80, 76);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 20, 24));
    p.drawRect(strip);
    // Sprocket holes along both edges.
    p.setBrush(QColor(235, 235, 225));
    for (qreal x = strip.left() + 8; x < strip.right(); x += 18) {
        p.drawRoundedRect(QRectF(x, -34, 9, 7), 1.5, 1.5);
        p.drawRoundedRect(QRectF(x, 27, 9, 7), 1.5, 1.5);
    }
    // Frames of photos: warm and cool little landscapes.
    const QColor tops[] = {QColor(255, 170, 90),  QColor(110, 190, 255), QColor(255, 120, 150),
                           QColor(140, 220, 140), QColor(250, 210, 90),  QColor(120, 150, 255),
                           QColor(255, 150, 110)};
    int i = 0;
    // Frames start at -289 and repeat every 82 pixels while x + 70 < 303. That gives 7 frames, one
    // for each colour in tops.
    for (qreal x = strip.left() + 14; x + 70 < strip.right(); x += 82, ++i) {
        const QRectF frame(x, -22, 70, 44);
        QLinearGradient fill(frame.topLeft(), frame.bottomLeft());
        fill.setColorAt(0, tops[i % 7]);
        // The bottom colour is taken from the entry three places further on and darkened, so no
        // frame fades into its own top colour.
        fill.setColorAt(1, tops[(i + 3) % 7].darker(160));
        p.setBrush(fill);
        p.drawRect(frame);
        // A hill and a sun in each frame.
        QPainterPath hill;
        hill.moveTo(frame.left(), frame.bottom());
        hill.quadTo(frame.center().x(), frame.top() + 18, frame.right(), frame.bottom() - 6);
        hill.lineTo(frame.right(), frame.bottom());
        hill.closeSubpath();
        p.setBrush(QColor(30, 70, 50, 170));
        p.drawPath(hill);
        p.setBrush(QColor(255, 250, 220, 210));
        // (i * 9) % 36 moves the sun to 0, 9, 18, 27, 0, 9 and 18 pixels in for frames 0 to 6.
        p.drawEllipse(QPointF(frame.left() + 16 + (i * 9) % 36, frame.top() + 12), 5, 5);
    }
    p.restore();
}

// The stroke is drawn first and the fill on top, so only the outer half of the pen width shows
// outside the glyphs.
void drawOutlined(QPainter& p, const QFont& font, const QString& text, QPointF baseline,
                  const QBrush& fill, QColor outline, qreal width) {
    QPainterPath path;
    path.addText(baseline, font, text);
    p.setPen(QPen(outline, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPath(path);
}

qreal centredX(const QFont& font, const QString& text) {
    QPainterPath path;
    path.addText(0, 0, font, text);
    // Lays the text out at the origin and returns the x that centres its bounding box. Subtracting
    // left allows for a box that does not start at 0.
    return (W - path.boundingRect().width()) / 2 - path.boundingRect().left();
}

void drawNotes(QPainter& p) {
    const QFont notes = mtv::projectFont("宋体", 22);
    const struct {
        int x, y;
        const char* note;
        QColor colour;
    } placed[] = {{48, 92, "♪", QColor(255, 210, 120)},
                  {462, 84, "♫", QColor(150, 210, 255)},
                  {78, 178, "♫", QColor(255, 150, 190)},
                  {440, 176, "♪", QColor(190, 255, 170)}};
    for (const auto& n : placed)
        drawOutlined(p, notes, mtv::qs(n.note), QPointF(n.x, n.y), n.colour, QColor(0, 0, 0, 120),
                     2);
}

void drawTexts(QPainter& p) {
    QFont title = mtv::projectFont("楷体_GB2312", 34, true);
    const QString name = mtv::qs("MTV电子相册制作");
    // The gradient spans y = 50 to 100, which covers the title glyphs above the baseline at 96.
    QLinearGradient gold(0, 50, 0, 100);
    gold.setColorAt(0, QColor(255, 244, 180));
    gold.setColorAt(1, QColor(240, 170, 40));
    drawOutlined(p, title, name, QPointF(centredX(title, name), 96), gold, QColor(70, 20, 10), 5);

    const QFont subtitle = mtv::projectFont("宋体", 11);
    const QString line = mtv::qs("音乐 · 歌词 · 相片，做成你自己的卡拉OK视频");
    p.setPen(QColor(235, 235, 255));
    p.setFont(subtitle);
    p.drawText(QPointF(centredX(subtitle, line), 132), line);

    // A karaoke line half sung: the sung part blue with a white outline, the
    // rest white with a black one.
    const QFont lyric = mtv::projectFont("楷体_GB2312", 18, true);
    const QString sung = mtv::qs("歌词随着歌声");
    const QString rest = mtv::qs("逐字变色");
    // Centres the sung and unsung parts as one line. The rest then starts 2 pixels after the right
    // edge of the sung part's box.
    const qreal x = centredX(lyric, sung + rest);
    QPainterPath sungPath;
    sungPath.addText(0, 0, lyric, sung);
    drawOutlined(p, lyric, sung, QPointF(x, 182), QColor(40, 90, 255), Qt::white, 3);
    drawOutlined(p, lyric, rest, QPointF(x + sungPath.boundingRect().right() + 2, 182), Qt::white,
                 Qt::black, 3);

    const QFont small = mtv::projectFont("宋体", 9);
    p.setFont(small);
    p.setPen(QColor(255, 255, 255, 210));
    // Both lines share the bottom 26 pixels: the status text is aligned 14 pixels from the right
    // edge and the name 14 pixels from the left.
    p.drawText(QRectF(0, H - 26, W - 14, 20), Qt::AlignRight | Qt::AlignVCenter,
               mtv::qs("正在启动……"));
    p.drawText(QRectF(14, H - 26, 200, 20), Qt::AlignLeft | Qt::AlignVCenter, "mtvmaker");
}

}  // namespace

int main(int argc, char** argv) {
    mtv::prepareProcess();
    QGuiApplication app(argc, argv);
    mtv::prepareFonts();
    if (argc != 2) {
        std::fprintf(stderr, "usage: mtvmaker-draw-splash FILE\n");
        return 2;
    }
    // The image is left unfilled because drawStage first paints every pixel with the opaque sky.
    QImage picture(W, H, QImage::Format_RGB32);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // The order matters, because each step paints over the one before it.
    drawStage(p);
    drawFilmStrip(p);
    drawNotes(p);
    drawTexts(p);
    // The painter is ended before saving so that all of its drawing is in the image.
    p.end();
    if (!picture.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "mtvmaker-draw-splash: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
