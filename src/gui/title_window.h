#pragma once
// The title window "片头片尾信息显示" (TForm6): the four card lines with
// their radio buttons, the current line's style, the display time, the
// card's preview, the title and ending clips, "确定" and "取消". A thin view
// over TitleWindowModel; always on top, centred, modeless.
#include "gui/secondary_window.h"
#include "windows/title_window_model.h"

#include <array>

class QFontComboBox;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QTableWidget;

namespace mtv::gui {

class ColourPanel;
class PictureView;

class TitleWindow : public SecondaryWindow {
public:
    static constexpr int ClientWidth = 690;
    static constexpr int ClientHeight = 456;

    TitleWindow(TitleWindowModel& model, QWidget* mainWindow);

    // "设置片头片尾": the model makes the card's background, then the window
    // shows, centred, and draws the card.
    void open() override;
    void refresh() override;

protected:
    bool modelVisible() const override { return model_.visible(); }
    void closeBox() override { model_.cancel(); }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildLines();
    QWidget* buildStyle();
    QWidget* buildClip(const char* title, bool titleClip);
    void connectControls();

    // One clip group's read-only fields.
    struct ClipFields {
        QLineEdit* path = nullptr;
        QLineEdit* seconds = nullptr;
        QLineEdit* framesPerSecond = nullptr;
        QLineEdit* width = nullptr;
        QLineEdit* height = nullptr;
    };
    static void showClip(const ClipFields& fields, const ClipInfo& clip);

    TitleWindowModel& model_;
    std::array<QRadioButton*, TitleLineCount> lineButtons_{};
    std::array<QLineEdit*, TitleLineCount> lineEdits_{};
    QTableWidget* styleTable_ = nullptr;  // StringGrid1, hidden
    QFontComboBox* fontSelector_ = nullptr;
    QSpinBox* fontSizeSpinner_ = nullptr;
    ColourPanel* colourPanel_ = nullptr;
    ColourPanel* outlinePanel_ = nullptr;
    QSpinBox* secondsSpinner_ = nullptr;
    PictureView* preview_ = nullptr;
    QPushButton* titleClipButton_ = nullptr;
    QPushButton* endingClipButton_ = nullptr;
    ClipFields titleClip_, endingClip_;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
};

}  // namespace mtv::gui
