/*
 * Keeps the title card's four line texts, their style rows, the display seconds and the title and
 * ending clips, and draws the card's preview through Mcl image and text objects. setUp loads
 * texts, clips and styles from the home's files. open builds the background and the working
 * objects, after which each edit to a line or its style redraws through RenderCardPreview. The
 * style controls mirror the current line's row, and style edits go to both. confirm writes the
 * files and sets the project's title summary, cancel clears that summary, and both free the
 * working objects.
 */
#include "windows/title_window_model.h"

#include "base/error.h"
#include "base/gb18030.h"
#include "base/numbers.h"
#include "pictures/photo_preview.h"
#include "pictures/picture_routines.h"
#include "title/title_clips.h"

#include <system_error>

namespace fs = std::filesystem;

namespace mtv {
namespace {

constexpr ColourValue CardBlue = rgbColour(0, 0, 255);
constexpr ColourValue CardShadowGrey = 8421504;  // 0x808080

// An empty path counts as absent, and the error code turns a failing status check into false
// instead of an exception.
bool fileExists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(pathFromUtf8(path), ec);
}

QImage plainCard(ColourValue colour) {
    QImage card(card_layout::Width, card_layout::Height, QImage::Format_RGB32);
    card.fill(pixelOf(colour));
    return card;
}

// A missing file yields a default ClipInfo, so a stored clip whose file has vanished is dropped.
ClipInfo probedClipOrNone(const std::string& path) {
    if (!fileExists(path)) return {};
    return ClipInfo::fromProbe(path);
}

}  // namespace

TitleWindowModel::TitleWindowModel(MainWindowModel& main) : main_(main) {}

TitleWindowModel::~TitleWindowModel() = default;

void TitleWindowModel::setUp() {
    // Stays false until open or a title clip choice has built the background, so RenderCardPreview
    // draws nothing before then.
    cardReady_ = false;
    // Without a readable topinfo, the texts and clips keep their defaults; the styles are read
    // either way.
    if (auto info = readTopInfo(main_.home().temp() / TopInfoFileName)) {
        texts_ = info->Texts;
        titleClip_ = probedClipOrNone(info->TitleClipPath);
        endingClip_ = probedClipOrNone(info->EndingClipPath);
    }
    styles_ = readFontStyles(main_.home().fontStyleFile());
    ShowLineStyle();
    main_.attachTitleWindow(*this);
    main_.refreshAdvice();
}

TitleCard TitleWindowModel::card() const {
    TitleCard card;
    // Each card line combines the text and style row of the same index.
    for (size_t i = 0; i < card.Lines.size(); ++i)
        card.Lines[i] = titleLineFrom(texts_[i], styles_[i]);
    card.DisplaySeconds = displaySeconds_;
    card.TitleClip = titleClip_;
    card.EndingClip = endingClip_;
    return card;
}

// The first frame of the title clip; else the first photo; else plain blue.
QImage TitleWindowModel::makeCardBackground() {
    if (titleClip_.isSet()) {
        MclImageHandle frame = MclImgCreate();
        main_.runPendingWork();
        if (MclSimpleReadFirstImage(titleClip_.Path, *frame) &&
            MclImgResample(*frame, card_layout::Width, card_layout::Height))
            return MclImgToDIB(*frame);
        // A clip whose first frame cannot be read shows as a dark screen.
        return plainCard(rgbColour(0, 0, 0));
    }
    const ProjectState& project = main_.project();
    // With no clip and no photo, the card is plain blue.
    if (project.Photos.empty()) return plainCard(CardBlue);
    QImage background;
    LoadFittedPicture(fittedPreviewSource(project.Photos.front(), main_.home().temp()), background,
                      card_layout::Width, card_layout::Height, project.BackgroundColour);
    return background;
}

void TitleWindowModel::open() {
    // Objects left from an earlier opening are freed before new ones are made.
    releaseWorkingObjects();
    cardBackground_ = makeCardBackground();
    cardImage_ = MclImgCreate();
    cardText_ = MclTextCreate();
    cardReady_ = true;
    visible_ = true;
    main_.controls().WindowEnabled = false;
    ShowLineStyle();
    RenderCardPreview();
}

void TitleWindowModel::RenderCardPreview() {
    if (!cardReady_ || !cardImage_ || !cardText_) return;
    MclDIBToImg(*cardImage_, cardBackground_);
    int referenceWidth = 0, referenceHeight = 0;
    // Measured in whatever font the text object holds now: its initial font
    // on the first drawing, the last line's font afterwards.
    MclTextGetExtents(*cardText_, card_layout::ReferenceText, referenceWidth, referenceHeight);
    // A negative top leaves the preview as the bare background, with no lines drawn.
    const int top = card_layout::topY(referenceHeight);
    if (top >= 0) {
        const TitleCard c = card();
        // All four lines are spaced by the first line's font size.
        const int step = c.Lines[0].FontSize;
        for (int i = 0; i < TitleLineCount; ++i) {
            const TitleLine& line = c.Lines[size_t(i)];
            // An empty line is skipped but keeps its slot, because lineY gets the index i and not
            // a count of drawn lines.
            if (line.Text.empty()) continue;
            MclTextSetFont(*cardText_, line.FontName, line.FontSize, 1, 1);
            MclTextSetColor(*cardText_, line.Colour, line.OutlineColour, CardShadowGrey, -1);
            // The first line gets different shadow settings from the others.
            if (i == 0) MclTextShadow(*cardText_, 2, 2, 2);
            else MclTextShadow(*cardText_, 2, 1, 1);
            int w = 0, h = 0;
            MclTextGetExtents(*cardText_, line.Text, w, h);
            MclImgText(*cardImage_, *cardText_, card_layout::centredX(w),
                       card_layout::lineY(i, top, step), line.Text);
        }
    }
    preview_ = MclImgToDIB(*cardImage_);
}

void TitleWindowModel::ShowLineStyle() {
    // An empty text is enough here, since only the style parts of the line reach the controls.
    const TitleLine line = titleLineFrom({}, currentRow());
    controls_.FontName = line.FontName;
    controls_.FontSize = line.FontSize;
    controls_.Colour = line.Colour;
    controls_.OutlineColour = line.OutlineColour;
}

void TitleWindowModel::selectLine(int line) {
    // Out-of-range lines are ignored, so currentLine_ always indexes a row of styles_.
    if (line < 0 || line >= TitleLineCount) return;
    currentLine_ = line;
    ShowLineStyle();
}

void TitleWindowModel::clickLineEdit(int line) { selectLine(line); }

void TitleWindowModel::setLineText(int line, const std::string& text) {
    if (line < 0 || line >= TitleLineCount) return;
    texts_[size_t(line)] = text;
    RenderCardPreview();
}

void TitleWindowModel::setFontName(const std::string& name) {
    // An unchanged name returns early, so picking the same font again does not redraw.
    if (name == controls_.FontName) return;
    controls_.FontName = name;
    currentRow().FontName = name;
    RenderCardPreview();
}

void TitleWindowModel::setFontSize(int size) {
    // The size is clamped before the comparison, so a request above the maximum while the maximum
    // is already shown does nothing.
    size = clampToRange(size, TitleLine::MinFontSize, TitleLine::MaxFontSize);
    if (size == controls_.FontSize) return;
    controls_.FontSize = size;
    // The style row stores the size as decimal text.
    currentRow().FontSize = std::to_string(size);
    RenderCardPreview();
}

void TitleWindowModel::chooseColour() {
    const auto colour = main_.dialogs().chooseColour(controls_.Colour);
    if (!colour) return;
    controls_.Colour = *colour;
    currentRow().Colour = std::to_string(*colour);
    RenderCardPreview();
}

void TitleWindowModel::chooseOutlineColour() {
    const auto colour = main_.dialogs().chooseColour(controls_.OutlineColour);
    if (!colour) return;
    controls_.OutlineColour = *colour;
    currentRow().OutlineColour = std::to_string(*colour);
    RenderCardPreview();
}

void TitleWindowModel::setDisplaySeconds(int seconds) {
    displaySeconds_ =
        clampToRange(seconds, TitleCard::MinDisplaySeconds, TitleCard::MaxDisplaySeconds);
}

void TitleWindowModel::chooseTitleClip() { chooseClip(ClipSide::Title); }
void TitleWindowModel::chooseEndingClip() { chooseClip(ClipSide::Ending); }

void TitleWindowModel::chooseClip(ClipSide side) {
    OpenFileRequest request;
    request.filter = ClipFileFilter;
    request.startFolder = utf8FromPath(main_.home().videoFolder());
    const std::vector<std::string> chosen = main_.dialogs().chooseFilesToOpen(request);
    // A cancelled dialog or an empty first name leaves both clips unchanged; only the first chosen
    // file is used.
    if (chosen.empty() || chosen.front().empty()) return;

    const bool title = side == ClipSide::Title;
    ClipInfo& clip = title ? titleClip_ : endingClip_;
    const ClipInfo& other = title ? endingClip_ : titleClip_;
    Tvideoaudioinfo probe;
    probe.FileName = chosen.front();
    probe.Probe();
    clip = ClipInfo::fromProbe(probe);
    // The new clip's seconds are weighed together with the other clip's against the song's length;
    // a refusal is reported and the clip emptied.
    if (!clipLeavesRoom(main_.project().SongDurationMs, other.secondsValue(), probe.VideoSeconds)) {
        main_.dialogs().message(NoticeCaption, title ? TitleClipTooLong : EndingClipTooLong,
                                MessageButtons::Ok);
        clip.clear();
    }
    // Only the title clip shapes the background, so an ending clip needs no redraw.
    if (!title) return;
    // The background follows the clip as it now stands: a refused clip
    // leaves the background of a card without one.
    cardBackground_ = makeCardBackground();
    cardReady_ = true;
    RenderCardPreview();
}

bool TitleWindowModel::writeCardFiles() {
    // With no text and no clip, nothing is written and confirm goes ahead.
    bool anything = !titleClip_.Path.empty() || !endingClip_.Path.empty();
    for (const auto& t : texts_) anything = anything || !t.empty();
    if (!anything) return true;
    try {
        writeFontStyles(main_.home().fontStyleFile(), styles_);
        const fs::path temp = main_.home().temp();
        std::error_code ec;
        // The temp folder is made if missing. If it is still not a folder, topinfo is skipped
        // while the styles file has already been written.
        fs::create_directory(temp, ec);
        if (fs::is_directory(temp, ec))
            writeTopInfo(temp / TopInfoFileName,
                         TopInfo{texts_, titleClip_.Path, endingClip_.Path});
    } catch (const Error& e) {
        main_.dialogs().message(NoticeCaption, e.what(), MessageButtons::Ok);
        return false;
    }
    return true;
}

void TitleWindowModel::confirm() {
    if (!writeCardFiles()) return;
    main_.project().TitleSummary = titleSummaryOf(texts_);
    leave();
    main_.refreshAdvice();
}

void TitleWindowModel::cancel() {
    main_.project().TitleSummary.clear();
    leave();
}

void TitleWindowModel::leave() {
    visible_ = false;
    main_.controls().WindowEnabled = true;
    releaseWorkingObjects();
}

void TitleWindowModel::releaseWorkingObjects() {
    // Each handle is freed only when it holds an object, and the background is emptied between
    // openings.
    if (cardText_) MclTextFree(cardText_);
    if (cardImage_) MclImgFree(cardImage_);
    cardBackground_ = QImage();
}

}  // namespace mtv
