#pragma once
// The title window "片头片尾信息显示": the four card lines with their styles,
// the display time, the title and ending clips, and the card's preview.
#include "media/mcl.h"
#include "project/project_rules.h"
#include "title/title_card.h"
#include "windows/main_window_model.h"

#include <QImage>
#include <array>
#include <string>

namespace mtv {

class TitleWindowModel : public TitleClipsSource {
public:
    static constexpr const char* Caption = "片头片尾信息显示";

    // What the style controls show for the current line.
    struct StyleControls {
        std::string FontName;                                         // "字体样式:"
        int FontSize = TitleLine::DefaultFontSize;                    // "字体大小:"
        ColourValue Colour = TitleLine::DefaultColour;                // "字体颜色："
        ColourValue OutlineColour = TitleLine::DefaultOutlineColour;  // "描边颜色："
    };

    explicit TitleWindowModel(MainWindowModel& main);
    ~TitleWindowModel() override;

    // The set-up at program start: the card texts and clips from `topinfo`
    // (clips whose files are gone are dropped), the styles from `Lfontstyle`,
    // then the main window's photo suggestion. Throws mtv::ConversionError
    // when the frame-rate selector holds no choice, as that suggestion does.
    void setUp();

    bool visible() const { return visible_; }
    const std::string& lineText(int line) const { return texts_[size_t(line)]; }
    const std::array<std::string, TitleLineCount>& lineTexts() const { return texts_; }
    const LineStyleTable& styleTable() const { return styles_; }
    int currentLine() const { return currentLine_; }
    const StyleControls& styleControls() const { return controls_; }
    int displaySeconds() const { return displaySeconds_; }
    const ClipInfo& titleClip() const override { return titleClip_; }
    const ClipInfo& endingClip() const override { return endingClip_; }
    bool cardReady() const { return cardReady_; }
    // The card's preview (352 x 288) as last drawn.
    const QImage& preview() const { return preview_; }
    // The card as the video draws it.
    TitleCard card() const;

    // "设置片头片尾": makes the card's background, shows the window and draws.
    void open();
    // Draws the card on its background into the preview.
    void RenderCardPreview();
    // The style controls take the current line's style.
    void ShowLineStyle();

    void selectLine(int line);                            // a radio button
    void clickLineEdit(int line);                         // a click into a line's edit
    void setLineText(int line, const std::string& text);  // typing into a line's edit
    void setFontName(const std::string& name);            // "字体样式:"
    void setFontSize(int size);                           // "字体大小:"
    void chooseColour();                                  // "字体颜色：" panel
    void chooseOutlineColour();                           // "描边颜色：" panel
    void setDisplaySeconds(int seconds);                  // "显示停留时间："
    void chooseTitleClip();                               // "浏览添加" of "片头视频"
    void chooseEndingClip();                              // "浏览添加" of "片尾视频"

    // "确定": stores the card files, switches the card on and closes. A file
    // that cannot be written is reported and the window stays open.
    void confirm();
    // "取消" and the close box: switches the card off and closes.
    void cancel();

private:
    enum class ClipSide { Title, Ending };
    void chooseClip(ClipSide side);
    QImage makeCardBackground();
    void releaseWorkingObjects();
    void leave();
    bool writeCardFiles();
    LineStyleRow& currentRow() { return styles_[size_t(currentLine_)]; }

    MainWindowModel& main_;
    std::array<std::string, TitleLineCount> texts_;
    LineStyleTable styles_;
    int currentLine_ = 0;
    StyleControls controls_;
    int displaySeconds_ = TitleCard::DefaultDisplaySeconds;
    ClipInfo titleClip_;
    ClipInfo endingClip_;
    bool visible_ = false;

    // Working objects from an opening to the next confirm or cancel.
    MclImageHandle cardImage_;
    MclTextHandle cardText_{nullptr, nullptr};
    QImage cardBackground_;
    bool cardReady_ = false;
    QImage preview_;
};

}  // namespace mtv
