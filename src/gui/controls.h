#pragma once
// Small makers and setters the windows share: controls named after the
// design they come from, rows of controls, and values set without their
// change signals (the model already holds them).
#include "base/gb18030.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <initializer_list>
#include <string>

namespace mtv::gui {

template <typename W>
W* named(W* widget, const char* name) {
    widget->setObjectName(name);
    return widget;
}

inline QLabel* label(const char* text) { return new QLabel(qs(text)); }

// A push button that never takes Return as the window's default.
QPushButton* button(const char* text, const char* name, const char* hint = nullptr);
QSpinBox* spinner(int low, int high, int width, const char* name);
QComboBox* selector(const QStringList& items, int width, const char* name);
QGroupBox* group(const char* title, QLayout* content);
// A read-only edit that shows a value, `width` wide (0: stretches).
QLineEdit* readOnlyEdit(const char* name, int width = 0);

// A row of controls packed to the left; nullptr leaves a gap between groups.
QHBoxLayout* row(std::initializer_list<QWidget*> widgets, int spacing = 4);

// Sets a widget's value without its change signal.
template <typename W, typename F>
void quietly(W* widget, F&& set) {
    const QSignalBlocker block(widget);
    set(widget);
}

// A long path shows its end, the file's name; the whole of it in the tip.
void showText(QLineEdit* edit, const std::string& text);
void setSpinnerValue(QSpinBox* spinner, int value);

// Places a window's centre on another window's centre, or on the screen's
// when there is none.
void centreOn(QWidget* window, const QWidget* over);

}  // namespace mtv::gui
