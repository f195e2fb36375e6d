#pragma once
// What every window of the desktop program must hold to, and a way to find
// and press its controls by the names of the design.
#include <QPushButton>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace mtv::test {

// Every visible control lies inside the window's fixed client area, every
// label and button is wide enough for its text, nothing is squeezed flat.
void expectControlsFit(QWidget& window);

template <typename W>
W* control(const QWidget& window, const char* name) {
    W* w = window.findChild<W*>(name);
    if (!w) ADD_FAILURE() << "no control " << name;
    return w;
}

// Types into an edit: key by key for plain ASCII, else as an input method
// commits a composed text (QTest has keys for ASCII only).
void typeText(QWidget* edit, const QString& text);

inline void click(const QWidget& window, const char* name) {
    if (auto* b = control<QAbstractButton>(window, name)) QTest::mouseClick(b, Qt::LeftButton);
}

}  // namespace mtv::test
