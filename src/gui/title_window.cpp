/*
 * Builds the title window's widgets and wires them to TitleWindowModel: each control's signal runs
 * one model call through run, and refresh copies the model's state back into every control. The
 * constructor builds the line grid, the style group, the two clip groups and the buttons, and
 * connects signals only after every widget pointer it uses is set. refresh writes controls through
 * quietly and skips texts that already match, so refreshing does not disturb what the user is
 * typing.
 */
#include "gui/title_window.h"

#include "gui/colour_panel.h"
#include "gui/controls.h"
#include "gui/picture_view.h"
#include "title/title_clips.h"

#include <QEvent>
#include <QFontComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace mtv::gui {
namespace {

// Controls numbered as the design numbers them: Edit1 .. Edit4.
QString numbered(const char* stem, int i) { return QString(stem) + QString::number(i + 1); }

}  // namespace

TitleWindow::TitleWindow(TitleWindowModel& model, QWidget* mainWindow)
    : SecondaryWindow(mainWindow,
                      {"TForm6", TitleWindowModel::Caption, ClientWidth, ClientHeight, true}),
      model_(model) {
    preview_ =
        named(new PictureView(card_layout::Width, card_layout::Height, false), "cardPreview");
    auto* top = new QHBoxLayout;
    top->setSpacing(10);
    auto* left = new QVBoxLayout;
    left->setSpacing(8);
    left->addWidget(buildLines());
    left->addWidget(buildStyle(), 1);
    // The left column takes the spare width; the preview gets no stretch and sits at the top.
    top->addLayout(left, 1);
    top->addWidget(preview_, 0, Qt::AlignTop);

    auto* clips = new QHBoxLayout;
    clips->setSpacing(10);
    // Both clip groups get stretch 1 and share the row equally; true selects the title clip's
    // fields and button, false the ending clip's.
    clips->addWidget(buildClip("片头视频", true), 1);
    clips->addWidget(buildClip("片尾视频", false), 1);

    okButton_ = button("确定", "okButton");
    cancelButton_ = button("取消", "cancelButton");
    // Both buttons get the same minimum width of 88.
    for (QPushButton* b : {okButton_, cancelButton_}) b->setMinimumWidth(88);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton_);
    buttons->addWidget(cancelButton_);

    // The style table is the model's; the window keeps it hidden, as a
    // mirror of what "确定" stores in Lfontstyle.
    styleTable_ = named(new QTableWidget(TitleLineCount, 4, this), "StringGrid1");
    // The four headers follow the order in which refresh fills each row: font name, size, colour,
    // outline colour.
    styleTable_->setHorizontalHeaderLabels(
        {qs("字体样式"), qs("字体大小"), qs("字体颜色"), qs("描边颜色")});
    styleTable_->hide();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(8);
    layout->addLayout(top);
    layout->addLayout(clips);
    // This stretch keeps the buttons at the bottom when the window is taller than its content.
    layout->addStretch();
    layout->addLayout(buttons);
    // Connecting comes last because connectControls uses every control pointer built above.
    connectControls();
}

QWidget* TitleWindow::buildLines() {
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(6);
    // Row i holds line i's radio button in column 0 and its edit in column 1; numbered makes i = 0
    // into "RadioButton1" and "Edit1".
    for (int i = 0; i < TitleLineCount; ++i) {
        lineButtons_[size_t(i)] = new QRadioButton(qs(TitleLineLabels[size_t(i)]));
        lineButtons_[size_t(i)]->setObjectName(numbered("RadioButton", i));
        lineEdits_[size_t(i)] = new QLineEdit;
        lineEdits_[size_t(i)]->setObjectName(numbered("Edit", i));
        // The filter lets eventFilter see mouse presses in the edit, so clicking into a line's
        // text selects that line as the radio button would.
        lineEdits_[size_t(i)]->installEventFilter(this);
        grid->addWidget(lineButtons_[size_t(i)], i, 0);
        grid->addWidget(lineEdits_[size_t(i)], i, 1);
    }
    // Only the edit column stretches, so the radio buttons keep their natural width.
    grid->setColumnStretch(1, 1);
    grid->setContentsMargins(8, 8, 8, 8);
    auto* box = new QGroupBox;
    box->setLayout(grid);
    return box;
}

QWidget* TitleWindow::buildStyle() {
    fontSelector_ = named(new QFontComboBox, "fontSelector");
    fontSelector_->setFixedWidth(170);
    fontSizeSpinner_ =
        spinner(TitleLine::MinFontSize, TitleLine::MaxFontSize, 56, "fontSizeSpinner");
    colourPanel_ = named(new ColourPanel, "colourPanel");
    outlinePanel_ = named(new ColourPanel, "outlinePanel");
    secondsSpinner_ =
        spinner(TitleCard::MinDisplaySeconds, TitleCard::MaxDisplaySeconds, 72, "secondsSpinner");

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(8);
    // Each row puts a right-aligned label in column 0 and the row's controls layout in column 1.
    const auto add = [grid](int r, const char* text, QLayout* controls) {
        grid->addWidget(label(text), r, 0, Qt::AlignRight);
        grid->addLayout(controls, r, 1);
    };
    add(0, "字体样式:", row({fontSelector_}));
    add(1, "字体大小:", row({fontSizeSpinner_}));
    add(2, "字体颜色：", row({colourPanel_, nullptr, label("描边颜色："), outlinePanel_}));
    add(3, "显示停留时间：", row({secondsSpinner_, label("秒")}));
    // The empty row 4 takes the extra height, keeping rows 0 to 3 packed at the top.
    grid->setRowStretch(4, 1);
    grid->setContentsMargins(8, 8, 8, 8);
    auto* box = new QGroupBox;
    box->setLayout(grid);
    return box;
}

QWidget* TitleWindow::buildClip(const char* title, bool titleClip) {
    // The flag picks both the member fields to fill and the name stem, e.g. "titleClip" + "Path"
    // gives "titleClipPath".
    ClipFields& fields = titleClip ? titleClip_ : endingClip_;
    const QString stem = titleClip ? "titleClip" : "endingClip";
    const auto field = [&](const char* name, int width) {
        return readOnlyEdit(u8(stem + name).c_str(), width);
    };
    fields.path = field("Path", 0);
    fields.seconds = field("Seconds", 64);
    fields.framesPerSecond = field("FramesPerSecond", 52);
    fields.width = field("Width", 44);
    fields.height = field("Height", 44);
    // A reference to the pointer member, so the assignment sets titleClipButton_ or
    // endingClipButton_.
    QPushButton*& browse = titleClip ? titleClipButton_ : endingClipButton_;
    browse = button("浏览添加", u8(stem + "Button").c_str());

    auto* first = new QHBoxLayout;
    first->setSpacing(4);
    first->addWidget(browse);
    first->addSpacing(6);
    first->addWidget(label("文件路径："));
    first->addWidget(fields.path, 1);
    auto* rows = new QVBoxLayout;
    rows->setSpacing(6);
    rows->addLayout(first);
    rows->addLayout(row({label("总时间："), fields.seconds, label("秒"), nullptr, label("帧率："),
                         fields.framesPerSecond, label("帧/秒")}));
    rows->addLayout(
        row({label("尺寸(长 x 宽)："), fields.width, label("x"), fields.height, label("像素")}));
    // The group is named from the stem too, e.g. "endingClipGroup".
    return named(group(title, rows), u8(stem + "Group").c_str());
}

void TitleWindow::connectControls() {
    using M = TitleWindowModel;
    // The inner lambda copies handler because it runs long after onClick returns; the [&] lambda
    // given to run lives only for that call.
    const auto onClick = [this](QPushButton* b, void (M::*handler)()) {
        connect(b, &QPushButton::clicked, this,
                [this, handler] { run([&] { (model_.*handler)(); }); });
    };
    for (int i = 0; i < TitleLineCount; ++i) {
        connect(lineButtons_[size_t(i)], &QRadioButton::clicked, this,
                [this, i] { run([&] { model_.selectLine(i); }); });
        // Every change of a line's text redraws the card.
        connect(lineEdits_[size_t(i)], &QLineEdit::textEdited, this,
                [this, i](const QString& t) { run([&] { model_.setLineText(i, u8(t)); }); });
    }
    // The family name of the chosen font is what goes to the model.
    connect(fontSelector_, &QFontComboBox::currentFontChanged, this,
            [this](const QFont& font) { run([&] { model_.setFontName(u8(font.family())); }); });
    connect(fontSizeSpinner_, &QSpinBox::valueChanged, this,
            [this](int size) { run([&] { model_.setFontSize(size); }); });
    connect(secondsSpinner_, &QSpinBox::valueChanged, this,
            [this](int seconds) { run([&] { model_.setDisplaySeconds(seconds); }); });
    // The colour panels only report clicks; the colour itself comes back through refresh, which
    // sets both panels from the model.
    connect(colourPanel_, &ColourPanel::clicked, this,
            [this] { run([&] { model_.chooseColour(); }); });
    connect(outlinePanel_, &ColourPanel::clicked, this,
            [this] { run([&] { model_.chooseOutlineColour(); }); });
    onClick(titleClipButton_, &M::chooseTitleClip);
    onClick(endingClipButton_, &M::chooseEndingClip);
    onClick(okButton_, &M::confirm);
    onClick(cancelButton_, &M::cancel);
}

void TitleWindow::open() {
    // The model is opened before the window is shown, so what it prepares is in place when the
    // window appears.
    model_.open();
    showCentred();
}

bool TitleWindow::eventFilter(QObject* watched, QEvent* event) {
    // A click into a line's edit makes that line the current one.
    if (event->type() == QEvent::MouseButtonPress) {
        // Only a press inside one of the line edits is handled; any other watched object just
        // falls through.
        for (int i = 0; i < TitleLineCount; ++i)
            if (watched == lineEdits_[size_t(i)]) {
                model_.clickLineEdit(i);
                // Refreshing at once moves the radio buttons and the style controls to the clicked
                // line.
                refresh();
            }
    }
    // The event is passed on rather than consumed, so the edit still gets the press and places its
    // cursor.
    return SecondaryWindow::eventFilter(watched, event);
}

void TitleWindow::refresh() {
    for (int i = 0; i < TitleLineCount; ++i) {
        // Comparing first avoids setText on an unchanged edit, which would move the user's cursor
        // to the end.
        const QString text = qs(model_.lineText(i));
        QLineEdit* edit = lineEdits_[size_t(i)];
        if (edit->text() != text) quietly(edit, [&](QLineEdit* e) { e->setText(text); });
        // Each radio button is checked exactly when its index equals the model's current line.
        quietly(lineButtons_[size_t(i)],
                [&](QRadioButton* b) { b->setChecked(i == model_.currentLine()); });
    }
    const TitleWindowModel::StyleControls& style = model_.styleControls();
    // The stored face name is shown as it is, installed or substituted.
    if (fontSelector_->currentText() != qs(style.FontName))
        quietly(fontSelector_, [&](QFontComboBox* f) { f->setEditText(qs(style.FontName)); });
    setSpinnerValue(fontSizeSpinner_, style.FontSize);
    colourPanel_->setColour(resolveColour(style.Colour));
    outlinePanel_->setColour(resolveColour(style.OutlineColour));
    setSpinnerValue(secondsSpinner_, model_.displaySeconds());
    // The hidden table is rebuilt on every refresh; setItem takes ownership of each new item and
    // deletes the one it replaces.
    const LineStyleTable& rows = model_.styleTable();
    for (int r = 0; r < TitleLineCount; ++r) {
        const LineStyleRow& s = rows[size_t(r)];
        int c = 0;
        // c runs 0 to 3 across the row, matching the header order set in the constructor.
        for (const std::string* cell : {&s.FontName, &s.FontSize, &s.Colour, &s.OutlineColour})
            styleTable_->setItem(r, c++, new QTableWidgetItem(qs(*cell)));
    }
    preview_->setPicture(model_.preview());
    showClip(titleClip_, model_.titleClip());
    showClip(endingClip_, model_.endingClip());
}

// All five fields of one group are set from the matching ClipInfo members.
void TitleWindow::showClip(const ClipFields& fields, const ClipInfo& clip) {
    showText(fields.path, clip.Path);
    showText(fields.seconds, clip.Seconds);
    showText(fields.framesPerSecond, clip.FramesPerSecond);
    showText(fields.width, clip.Width);
    showText(fields.height, clip.Height);
}

}  // namespace mtv::gui
