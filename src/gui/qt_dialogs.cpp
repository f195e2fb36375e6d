/*
 * Carries out the UserDialogs requests with Qt's standard dialogs, each parented to parent_. Every
 * call first runs the before-showing hook. Text crosses as std::string through qs and u8.
 * Cancelling a dialog gives an empty or absent answer.
 */
#include "gui/qt_dialogs.h"

#include "base/gb18030.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace mtv::gui {
namespace {

// "描述|*.a;*.b" becomes Qt's "描述 (*.a *.b)".
QString qtFilter(const std::string& filter) {
    // Example: "图片|*.jpg;*.bmp" becomes "图片 (*.jpg *.bmp)"; text with no '|' passes unchanged.
    const QString f = qs(filter);
    const qsizetype bar = f.indexOf('|');
    if (bar < 0) return f;
    QString patterns = f.mid(bar + 1);
    patterns.replace(';', ' ');
    return f.left(bar) + " (" + patterns + ")";
}

}  // namespace

MessageAnswer QtDialogs::message(const std::string& caption, const std::string& text,
                                 MessageButtons buttons) {
    prepare();
    if (buttons == MessageButtons::Ok) {
        // An information box has only one answer, so the result is always Ok.
        QMessageBox::information(parent_, qs(caption), qs(text));
        return MessageAnswer::Ok;
    }
    const auto answer =
        QMessageBox::question(parent_, qs(caption), qs(text), QMessageBox::Yes | QMessageBox::No);
    // Any answer but Yes, including closing the box, counts as No.
    return answer == QMessageBox::Yes ? MessageAnswer::Yes : MessageAnswer::No;
}

std::vector<std::string> QtDialogs::chooseFilesToOpen(const OpenFileRequest& request) {
    prepare();
    QStringList chosen;
    if (request.multiple) {
        chosen = QFileDialog::getOpenFileNames(parent_, {}, qs(request.startFolder),
                                               qtFilter(request.filter));
    } else {
        const QString one = QFileDialog::getOpenFileName(parent_, {}, qs(request.startFolder),
                                                         qtFilter(request.filter));
        // Cancelling gives an empty name, which yields an empty vector.
        if (!one.isEmpty()) chosen << one;
    }
    std::vector<std::string> files;
    for (const auto& f : chosen) files.push_back(u8(f));
    return files;
}

std::optional<ColourValue> QtDialogs::chooseColour(ColourValue initial) {
    prepare();
    const QColor c = QColorDialog::getColor(toQColor(initial), parent_);
    // A cancelled colour dialog gives an invalid colour, which yields no value.
    if (!c.isValid()) return std::nullopt;
    return fromQColor(c);
}

std::optional<std::string> QtDialogs::askText(const std::string& caption, const std::string& prompt,
                                              const std::string& initial) {
    prepare();
    bool ok = false;
    const QString text = QInputDialog::getText(parent_, qs(caption), qs(prompt), QLineEdit::Normal,
                                               qs(initial), &ok);
    // Only a cancel gives no value; an accepted empty text gives an empty string.
    if (!ok) return std::nullopt;
    return u8(text);
}

}  // namespace mtv::gui
