/*
 * Implements the shared window checks. expectControlsFit walks every child widget of a window and
 * records non-fatal gtest failures for any control that leaves the client rect or is too small for
 * its text, naming the window, the control and its text. typeText hands text to an edit either as
 * single key clicks or as one input-method commit.
 */
#include "gui/window_checks.h"

#include "base/gb18030.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QLabel>

namespace mtv::test {

void expectControlsFit(QWidget& window) {
    const QRect client = window.rect();
    for (QWidget* w : window.findChildren<QWidget*>()) {
        // Hidden widgets are skipped, and so are child widgets that are windows of their own,
        // since they do not lie in this client area.
        if (!w->isVisible() || w->isWindow()) continue;
        // The parts of a composite control are laid out by the control itself.
        QWidget* parent = w->parentWidget();
        if (qobject_cast<QAbstractScrollArea*>(parent) || qobject_cast<QAbstractSpinBox*>(parent) ||
            qobject_cast<QComboBox*>(parent))
            continue;
        // mapTo gives the control's corner in the window's coordinates, so controls nested in
        // frames are checked against the same client rect.
        const QRect placed(w->mapTo(&window, QPoint(0, 0)), w->size());
        const std::string name = u8(window.objectName()) + ": " + u8(w->objectName()) + " " +
                                 u8(w->property("text").toString());
        EXPECT_TRUE(client.contains(placed)) << name << " at " << placed.x() << "," << placed.y()
                                             << " " << placed.width() << "x" << placed.height();
        if (auto* label = qobject_cast<QLabel*>(w); label && !label->wordWrap()) {
            EXPECT_GE(w->width(), w->minimumSizeHint().width()) << name;
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            const int text = button->fontMetrics().horizontalAdvance(button->text());
            EXPECT_GE(w->width(), text + 8) << name;
        }
        // Controls whose hint is taller than 20 pixels need only be 20 pixels high.
        EXPECT_GE(w->height(), std::min(w->minimumSizeHint().height(), 20)) << name;
    }
}

void typeText(QWidget* edit, const QString& text) {
    bool ascii = true;
    for (QChar c : text) ascii = ascii && c.unicode() < 0x80;
    // If any character is 0x80 or above, the whole string goes as one commit event, so the edit
    // receives it at once with no key events in between.
    if (ascii) return QTest::keyClicks(edit, text);
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QCoreApplication::sendEvent(edit, &commit);
}

}  // namespace mtv::test
