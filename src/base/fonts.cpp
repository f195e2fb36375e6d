/*
 * Builds QFonts from the project's stored face names and point sizes, and registers Qt
 * substitutions so those Windows face names resolve to installed fonts.
 */
#include "base/fonts.h"

#include "base/gb18030.h"
#include "base/numbers.h"

#include <QStringList>

namespace mtv {

// Points scale by 4/3, so the fraction is 0, 1/3 or 2/3 and never a half: 9 points give 12 pixels,
// and 11 give 14.67 and so 15.
int pixelSizeForPoints(int points) { return int(roundHalfEven(points * 96.0 / 72.0)); }

QFont projectFont(std::string_view faceUtf8, int points, bool bold) {
    QFont font(qs(faceUtf8));
    // A size of zero or below still yields a 1-pixel font.
    font.setPixelSize(std::max(1, pixelSizeForPoints(points)));
    font.setBold(bold);
    return font;
}

void installFontSubstitutes() {
    static bool installed = false;
    if (installed) return;
    // Later calls return here, so Qt's substitution lists are not extended a second time.
    installed = true;
    const QString kai = QStringLiteral("AR PL UKai CN");
    const QString hei = QStringLiteral("WenQuanYi Zen Hei");
    const QString sans = QStringLiteral("Liberation Sans");
    const QString serif = QStringLiteral("Liberation Serif");
    const QString mono = QStringLiteral("Liberation Mono");
    const struct {
        const char* face;
        QStringList substitutes;
    } table[] = {
        {"楷体_GB2312", {kai, hei}},
        {"楷体", {kai, hei}},
        {"KaiTi_GB2312", {kai, hei}},
        {"KaiTi", {kai, hei}},
        {"宋体", {hei, kai}},
        {"SimSun", {hei, kai}},
        {"新宋体", {hei, kai}},
        {"黑体", {hei}},
        {"SimHei", {hei}},
        {"仿宋_GB2312", {kai, hei}},
        {"Arial", {sans, hei}},
        {"Tahoma", {sans, hei}},
        {"Verdana", {sans, hei}},
        {"MS Sans Serif", {sans, hei}},
        {"Times New Roman", {serif, hei}},
        {"Courier New", {mono, hei}},
    };
    // Each face's substitutes are tried in the order listed; the faces are UTF-8 literals, as
    // fromUtf8 needs.
    for (const auto& row : table)
        QFont::insertSubstitutions(QString::fromUtf8(row.face), row.substitutes);
}

}  // namespace mtv
