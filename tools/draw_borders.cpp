// mtvmaker-draw-borders FOLDER: draws the border library shipped with the
// program (720 x 576 pictures and their list file `frame`) into FOLDER.
//
// Every border is see-through where its colour equals its centre pixel, so
// each picture leaves a window of pure white in the middle and keeps pure
// white out of the frame itself. The window is drawn last and without
// antialiasing: its edge stays crisp, and the frame's inner lip is a pale
// colour so that a border scaled down to a smaller frame blends softly.
#include "base/gb18030.h"
#include "base/text_lines.h"

#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Every border is laid out in pixel units of this 720 by 576 canvas, and each drawing function
// measures its bands and windows from these edges.
constexpr int W = 720, H = 576;
// This is the window colour. drawBorder repaints every other pixel of exactly this value to
// 254,254,254, so only the window keeps it.
const QColor SeeThrough(255, 255, 255);

using Window = QPainterPath;

// Pairs the file name that is saved and listed in the frame file with the function that paints
// that border and returns its window.
struct Border {
    const char* fileName;
    std::function<Window(QPainter&)> draw;  // paints the frame, returns its window
};

// Wraps addRoundedRect so that a rounded window can be returned as a path. The same radius is used
// on both axes.
QPainterPath roundedRect(const QRectF& r, qreal radius) {
    QPainterPath p;
    p.addRoundedRect(r, radius, radius);
    return p;
}

// Builds a closed ten-vertex polygon whose vertices alternate between the outer and inner radius,
// which makes a five-pointed star.
QPainterPath star(QPointF centre, qreal outer, qreal inner, qreal turn = 0) {
    QPainterPath p;
    for (int i = 0; i < 10; ++i) {
        const qreal r = i % 2 ? inner : outer;
        // Each step turns by pi/5, which is 36 degrees, and the minus pi/2 puts the first tip
        // straight up when turn is 0. For example, with i = 2 the angle is 72 - 90 = -18 degrees,
        // which is the next outer tip.
        const qreal a = turn + M_PI * i / 5 - M_PI / 2;
        const QPointF pt(centre.x() + r * qCos(a), centre.y() + r * qSin(a));
        i ? p.lineTo(pt) : p.moveTo(pt);
    }
    p.closeSubpath();
    return p;
}

// Draws two cubic curves that mirror each other about c.x. One runs from the bottom tip at c.y +
// 0.9s to the notch at c.y - 0.35s, and the other runs back to the tip, so s scales the whole
// heart.
QPainterPath heart(QPointF c, qreal s) {
    QPainterPath p;
    p.moveTo(c.x(), c.y() + s * 0.9);
    p.cubicTo(c.x() - s * 1.4, c.y() - s * 0.1, c.x() - s * 0.6, c.y() - s * 1.1, c.x(),
              c.y() - s * 0.35);
    p.cubicTo(c.x() + s * 0.6, c.y() - s * 1.1, c.x() + s * 1.4, c.y() - s * 0.1, c.x(),
              c.y() + s * 0.9);
    return p;
}

// Concentric bands from the outside in, each a colour pair for a bevel.
void bevelBands(QPainter& p, const std::vector<std::pair<int, std::pair<QColor, QColor>>>& bands) {
    // Each band fills the whole rectangle left at its inset, and the next band paints over its
    // inner part. A band therefore shows only as a ring of its width, while the last band fills
    // the centre until the window covers it.
    int inset = 0;
    for (const auto& [width, colours] : bands) {
        const QRectF r(inset, inset, W - 2 * inset, H - 2 * inset);
        // The gradient runs from the first colour at the top left to the second at the bottom
        // right, which gives each ring its light and shaded sides.
        QLinearGradient g(r.topLeft(), r.bottomRight());
        g.setColorAt(0, colours.first);
        g.setColorAt(1, colours.second);
        p.fillRect(r, g);
        inset += width;
    }
}

Window giltFrame(QPainter& p) {
    // The widths add up to 10+16+6+12+3+3 = 50, which matches the window's 50-pixel inset. The
    // last band starts at 47, leaving a 3-pixel pale lip around the window.
    bevelBands(p, {{10, {QColor(120, 84, 30), QColor(70, 45, 15)}},
                   {16, {QColor(240, 205, 120), QColor(160, 115, 45)}},
                   {6, {QColor(110, 75, 25), QColor(200, 160, 80)}},
                   {12, {QColor(225, 190, 105), QColor(150, 105, 40)}},
                   {3, {QColor(90, 60, 20), QColor(90, 60, 20)}},
                   {3, {QColor(250, 240, 215), QColor(235, 222, 190)}}});
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 225, 150));
    // Each star sits 18 pixels in from a corner, inside the first two bands, and the turn of pi/10
    // rotates it by 18 degrees.
    for (QPointF c :
         {QPointF(18, 18), QPointF(W - 18, 18), QPointF(18, H - 18), QPointF(W - 18, H - 18)})
        p.drawPath(star(c, 9, 3.5, M_PI / 10));
    QPainterPath window;
    window.addRect(50, 50, W - 100, H - 100);
    return window;
}

Window ovalFrame(QPainter& p) {
    // The radius is 504. This is larger than the 461-pixel half-diagonal, so even the corners stop
    // short of the darkest stop.
    QRadialGradient velvet(W / 2.0, H / 2.0, W * 0.7);
    velvet.setColorAt(0, QColor(128, 24, 40));
    velvet.setColorAt(1, QColor(52, 8, 18));
    p.fillRect(0, 0, W, H, velvet);
    const QRectF oval(56, 40, W - 112, H - 80);
    p.setPen(Qt::NoPen);
    QLinearGradient gold(oval.topLeft(), oval.bottomRight());
    gold.setColorAt(0, QColor(246, 214, 130));
    gold.setColorAt(0.5, QColor(176, 128, 52));
    gold.setColorAt(1, QColor(232, 196, 110));
    p.setBrush(gold);
    // The gold ellipse is drawn 10 pixels outside the oval and the pale one 2 pixels outside. Once
    // the window covers the oval, this leaves an 8-pixel gold ring and a 2-pixel pale lip.
    p.drawEllipse(oval.adjusted(-10, -10, 10, 10));
    p.setBrush(QColor(248, 238, 214));
    p.drawEllipse(oval.adjusted(-2, -2, 2, 2));
    QPainterPath window;
    window.addEllipse(oval);
    return window;
}

Window instantPhotoMat(QPainter& p) {
    QLinearGradient paper(0, 0, 0, H);
    paper.setColorAt(0, QColor(248, 246, 240));
    paper.setColorAt(1, QColor(232, 228, 218));
    p.fillRect(0, 0, W, H, paper);
    // The window ends at y = 496, leaving an 80-pixel strip of paper at the bottom where the three
    // dots sit at y = 536.
    const QRectF window(34, 30, W - 68, H - 110);
    p.setPen(QPen(QColor(200, 194, 180), 3));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(window.adjusted(-2, -2, 2, 2), 14, 14);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(214, 206, 190));
    // The dots are centred at x = 330, 360 and 390.
    for (int i = 0; i < 3; ++i) p.drawEllipse(QPointF(W / 2.0 - 30 + 30 * i, H - 40), 5, 5);
    return roundedRect(window, 12);
}

Window filmStrip(QPainter& p) {
    p.fillRect(0, 0, W, H, QColor(18, 18, 20));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(236, 232, 222));
    // Holes start at x = 14 and repeat every 44 pixels while a 26-pixel hole still fits. The last
    // one starts at 674, so each edge gets 16 holes.
    for (int x = 14; x + 26 <= W; x += 44) {
        p.drawRoundedRect(QRectF(x, 18, 26, 30), 4, 4);
        p.drawRoundedRect(QRectF(x, H - 48, 26, 30), 4, 4);
    }
    // The window runs from y = 66 to 510, clear of the holes, which end at 48 at the top and start
    // at 528 at the bottom. The 3-pixel grey rim drawn next frames it.
    const QRectF window(24, 66, W - 48, H - 132);
    p.setBrush(QColor(60, 58, 56));
    p.drawRect(window.adjusted(-3, -3, 3, 3));
    QPainterPath path;
    path.addRect(window);
    return path;
}

Window heartsFrame(QPainter& p) {
    QLinearGradient blush(0, 0, W, H);
    blush.setColorAt(0, QColor(252, 206, 220));
    blush.setColorAt(1, QColor(242, 168, 192));
    p.fillRect(0, 0, W, H, blush);
    p.setPen(Qt::NoPen);
    const QColor hearts[] = {QColor(222, 70, 110), QColor(250, 236, 240), QColor(200, 40, 90)};
    int n = 0;
    // n is incremented before the size is computed. The first heart therefore gets colour 0 and
    // size 11, the second colour 1 and size 13, and the third colour 2 and size 9, after which the
    // cycle repeats.
    auto place = [&](qreal x, qreal y) {
        p.setBrush(hearts[n++ % 3]);
        p.drawPath(heart({x, y}, 9 + (n % 3) * 2));
    };
    // x runs from 28 to 700 in 13 steps. The bottom row is shifted by half a step, 28 pixels, so
    // it alternates with the top row.
    for (qreal x = 28; x < W - 10; x += 56) {
        place(x, 22);
        place(x + 28, H - 20);
    }
    // y runs from 78 to 470 in 8 steps. The right column is offset by 28 pixels, like the bottom
    // row.
    for (qreal y = 78; y < H - 50; y += 56) {
        place(20, y);
        place(W - 20, y + 28);
    }
    const QRectF window(44, 44, W - 88, H - 88);
    p.setBrush(QColor(252, 240, 244));
    p.drawPath(roundedRect(window.adjusted(-5, -5, 5, 5), 30));
    return roundedRect(window, 26);
}

Window starryNight(QPainter& p) {
    QLinearGradient sky(0, 0, 0, H);
    sky.setColorAt(0, QColor(10, 20, 60));
    sky.setColorAt(1, QColor(30, 50, 110));
    p.fillRect(0, 0, W, H, sky);
    p.setPen(Qt::NoPen);
    // Scattered stars from a fixed sequence, the same picture on every run.
    unsigned seed = 7;
    // This is a linear congruential step on the fixed seed. The bits from 16 up are reduced modulo
    // n, giving a value from 0 to n-1.
    auto next = [&seed](int n) {
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 16) % unsigned(n));
    };
    for (int i = 0; i < 90; ++i) {
        // Sides 0 to 3 mean top, bottom, left and right. across is 6 to 39 pixels from that edge,
        // so every star stays outside the window, which is inset by 48.
        const int side = next(4);
        const qreal along = next(side < 2 ? W : H);
        const qreal across = 6 + next(34);
        QPointF c = side == 0   ? QPointF(along, across)
                    : side == 1 ? QPointF(along, H - across)
                    : side == 2 ? QPointF(across, along)
                                : QPointF(W - across, along);
        // Alpha ranges from 140 to 249, so the stars differ in brightness.
        p.setBrush(QColor(250, 240, 190, 140 + next(110)));
        p.drawPath(star(c, 2 + next(4), 1 + next(2) * 0.5, next(10) / 10.0));
    }
    p.setBrush(QColor(250, 236, 170));
    QPainterPath moon;
    moon.addEllipse(QPointF(34, 30), 18, 18);
    QPainterPath bite;
    bite.addEllipse(QPointF(42, 24), 16, 16);
    // Removing the offset bite from the disc leaves a crescent.
    p.drawPath(moon.subtracted(bite));
    const QRectF window(48, 48, W - 96, H - 96);
    p.setBrush(QColor(200, 214, 240));
    p.drawPath(roundedRect(window.adjusted(-3, -3, 3, 3), 22));
    return roundedRect(window, 20);
}

// The list is built once on the first call, and its order is the order of the lines in the frame
// file.
const std::vector<Border>& borders() {
    static const std::vector<Border> all = {
        {"金色画框.png", giltFrame},       {"椭圆相框.png", ovalFrame},
        {"圆角白边.png", instantPhotoMat}, {"电影胶片.png", filmStrip},
        {"粉色心形.png", heartsFrame},     {"星空夜色.png", starryNight},
    };
    return all;
}

QImage drawBorder(const Border& border) {
    // The image is filled with mid grey so that any pixel a border leaves unpainted cannot turn
    // out pure white.
    QImage image(W, H, QImage::Format_RGB32);
    image.fill(QColor(128, 128, 128));
    Window window;
    {
        // The painter lives in its own block so it has finished before the scan lines are read
        // directly.
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        window = border.draw(p);
    }
    // Pure white belongs to the window alone.
    const QRgb key = SeeThrough.rgb();
    // Format_RGB32 stores every pixel as 0xffRRGGBB, so an exact comparison with key finds pure
    // white.
    for (int y = 0; y < H; ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < W; ++x)
            if (row[x] == key) row[x] = qRgb(254, 254, 254);
    }
    // This second painter has no antialiasing hint, so the window is filled with crisp edges and
    // no blended white ones.
    QPainter p(&image);
    p.setPen(Qt::NoPen);
    p.setBrush(SeeThrough);
    p.drawPath(window);
    return image;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("Usage: mtvmaker-draw-borders FOLDER\n", stderr);
        return 2;
    }
    const std::filesystem::path folder = mtv::pathFromUtf8(argv[1]);
    std::filesystem::create_directories(folder);
    mtv::Lines names;
    for (const Border& border : borders()) {
        const std::filesystem::path file = folder / mtv::pathFromUtf8(border.fileName);
        // If any picture cannot be saved, the program exits with 1 before the frame list is
        // written.
        if (!drawBorder(border).save(mtv::qs(mtv::utf8FromPath(file)), "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", mtv::utf8FromPath(file).c_str());
            return 1;
        }
        names.push_back(border.fileName);
    }
    // The list file is written only after every picture has been saved, in the order of borders().
    mtv::writeUtf8LinesAsGb(folder / "frame", names);
    return 0;
}
