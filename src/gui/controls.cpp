/*
 * Builds the small widgets the windows share, each given its object name through named(), and
 * writes values into them inside quietly() so their change signals stay blocked while a value from
 * the model is shown. showText also skips the write when the edit already holds the text, so
 * repeated refreshes leave the edit alone. centreOn places a window over another visible window,
 * or over the screen's free area.
 */
#include "gui/controls.h"

#include <QScreen>

namespace mtv::gui {

QPushButton* button(const char* text, const char* name, const char* hint) {
    auto* b = named(new QPushButton(qs(text)), name);
    b->setAutoDefault(false);
    if (hint) b->setToolTip(qs(hint));
    return b;
}

QSpinBox* spinner(int low, int high, int width, const char* name) {
    auto* s = named(new QSpinBox, name);
    s->setRange(low, high);
    s->setFixedWidth(width);
    s->setAlignment(Qt::AlignRight);
    return s;
}

QComboBox* selector(const QStringList& items, int width, const char* name) {
    auto* c = named(new QComboBox, name);
    c->addItems(items);
    c->setFixedWidth(width);
    return c;
}

QGroupBox* group(const char* title, QLayout* content) {
    auto* box = new QGroupBox(qs(title));
    // The group's margins overwrite whatever margins the caller gave the layout, because they are
    // set just before the layout goes into the box.
    content->setContentsMargins(8, 4, 8, 6);
    box->setLayout(content);
    return box;
}

QLineEdit* readOnlyEdit(const char* name, int width) {
    auto* edit = named(new QLineEdit, name);
    edit->setReadOnly(true);
    // A width of 0 or below leaves the width free, so the edit stretches with its row.
    if (width > 0) edit->setFixedWidth(width);
    return edit;
}

QHBoxLayout* row(std::initializer_list<QWidget*> widgets, int spacing) {
    auto* r = new QHBoxLayout;
    r->setSpacing(spacing);
    for (QWidget* w : widgets) {
        // A null entry becomes a 10-pixel gap: {a, b, nullptr, c} lays out a, b, gap, c.
        if (w) r->addWidget(w);
        else r->addSpacing(10);
    }
    // The closing stretch takes all spare room, which packs the controls to the left.
    r->addStretch();
    return r;
}

void showText(QLineEdit* edit, const std::string& text) {
    // Comparing first keeps refreshes from rewriting an unchanged edit, so its caret and tip stay
    // as they are.
    if (edit->text() == qs(text)) return;
    quietly(edit, [&](QLineEdit* e) { e->setText(qs(text)); });
    edit->setToolTip(qs(text));
}

void setSpinnerValue(QSpinBox* spinner, int value) {
    quietly(spinner, [&](QSpinBox* s) { s->setValue(value); });
}

void centreOn(QWidget* window, const QWidget* over) {
    QRect area;
    if (over && over->isVisible()) area = over->frameGeometry();
    else if (const QScreen* screen = window->screen()) area = screen->availableGeometry();
    else return;
    // Moves the window's centre onto the area's centre: an area centred at (500,400) and a 200×200
    // window (rect centre (99,99)) give a top-left of (401,301).
    window->move(area.center() - window->rect().center());
}

}  // namespace mtv::gui
