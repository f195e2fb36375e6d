// mtvmaker-draw-icon FOLDER: draws the program's icon, in the sizes a desktop
// asks for, as FOLDER/mtvmaker-N.png: a rounded night-blue tile like the
// splash, a photo in a film frame, and a note sung over it.
#include "base/startup.h"

#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>
#include <string>

namespace {

// Drawn on a 256-unit square, scaled to each size.
constexpr qreal Unit = 256;
constexpr int Sizes[] = {16, 32, 48, 64, 128, 256};

void drawTile(QPainter& p) {
    QLinearGradient sky(0, 0, 0, Unit);
    sky.setColorAt(0, QColor(20, 36, 96));
    sky.setColorAt(0.65, QColor(70, 32, 112));
    sky.setColorAt(1, QColor(140, 40, 96));
    p.setPen(Qt::NoPen);
    p.setBrush(sky);
    p.drawRoundedRect(QRectF(8, 8, Unit - 16, Unit - 16), 44, 44);
}

// A film frame with sprocket holes holding a small landscape.
void drawPhoto(QPainter& p) {
    const QRectF film(38, 62, 180, 136);
    p.setBrush(QColor(16, 16, 20));
    p.drawRoundedRect(film, 10, 10);
    p.setBrush(QColor(236, 236, 226));
    for (qreal x = film.left() + 12; x + 14 < film.right(); x += 28) {
        p.drawRoundedRect(QRectF(x, film.top() + 7, 14, 10), 2.5, 2.5);
        p.drawRoundedRect(QRectF(x, film.bottom() - 17, 14, 10), 2.5, 2.5);
    }
    const QRectF photo(film.left() + 12, film.top() + 26, film.width() - 24, film.height() - 52);
    QLinearGradient day(photo.topLeft(), photo.bottomLeft());
    day.setColorAt(0, QColor(255, 186, 96));
    day.setColorAt(1, QColor(255, 120, 150));
    p.setBrush(day);
    p.drawRect(photo);
    p.setBrush(QColor(255, 250, 220));
    p.drawEllipse(QPointF(photo.left() + 40, photo.top() + 24), 12, 12);
    QPainterPath hill;
    hill.moveTo(photo.bottomLeft());
    hill.quadTo(photo.center().x() + 20, photo.top() + 30, photo.right(), photo.bottom() - 14);
    hill.lineTo(photo.bottomRight());
    hill.closeSubpath();
    p.setBrush(QColor(30, 90, 70));
    p.drawPath(hill);
}

// A golden quaver with a white outline, standing over the photo's corner.
void drawNote(QPainter& p) {
    QPainterPath note;
    note.addEllipse(QPointF(178, 196), 26, 20);
    note.addRect(QRectF(196, 92, 10, 104));
    QPainterPath flag;
    flag.moveTo(206, 92);
    flag.cubicTo(236, 104, 246, 126, 230, 150);
    flag.cubicTo(236, 128, 226, 116, 206, 116);
    flag.closeSubpath();
    note = note.united(flag);
    p.setPen(QPen(Qt::white, 8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(note);
    QLinearGradient gold(0, 90, 0, 216);
    gold.setColorAt(0, QColor(255, 240, 170));
    gold.setColorAt(1, QColor(236, 160, 30));
    p.setPen(Qt::NoPen);
    p.setBrush(gold);
    p.drawPath(note);
}

}  // namespace

int main(int argc, char** argv) {
    mtv::prepareProcess();
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: mtvmaker-draw-icon FOLDER\n");
        return 2;
    }
    for (const int size : Sizes) {
        QImage icon(size, size, QImage::Format_ARGB32_Premultiplied);
        icon.fill(Qt::transparent);
        QPainter p(&icon);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(size / Unit, size / Unit);
        drawTile(p);
        drawPhoto(p);
        drawNote(p);
        p.end();
        const std::string file =
            std::string(argv[1]) + "/mtvmaker-" + std::to_string(size) + ".png";
        if (!icon.save(QString::fromLocal8Bit(file.c_str()), "PNG")) {
            std::fprintf(stderr, "mtvmaker-draw-icon: cannot write %s\n", file.c_str());
            return 1;
        }
    }
    return 0;
}
