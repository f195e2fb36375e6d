// The main window's colours and lyric style: the colour panels, the lyric
// font, size, offsets, rows and display mode, and the style sample that
// shows them on the preview.
#include "lyrics/style_sample.h"
#include "windows/main_window_model.h"

namespace mtv {

void MainWindowModel::redrawStyleSample() {
    if (songPreview_.PlayDown || !previewHoldsPhoto()) return;
    previewPicture_ =
        drawStyleSample(previewBackground_, project_.LyricPath, project_.Lyric, lyrics_.LyricKind);
}

void MainWindowModel::chooseBackgroundColour() {
    const std::optional<ColourValue> colour = dialogs_.chooseColour(project_.BackgroundColour);
    if (!colour) return;
    project_.BackgroundColour = resolveColour(*colour);
    PreviewPhoto(controls_.SelectedRow);
}

void MainWindowModel::chooseLyricColour() {
    const std::optional<ColourValue> colour = dialogs_.chooseColour(project_.Lyric.Colour);
    if (!colour) return;
    project_.Lyric.Colour = resolveColour(*colour);
    redrawStyleSample();
}

void MainWindowModel::chooseLyricOutlineColour() {
    const std::optional<ColourValue> colour = dialogs_.chooseColour(project_.Lyric.OutlineColour);
    if (!colour) return;
    project_.Lyric.OutlineColour = resolveColour(*colour);
    redrawStyleSample();
}

void MainWindowModel::setLyricFontName(const std::string& name) {
    project_.Lyric.FontName = name;
    redrawStyleSample();
}

void MainWindowModel::setLyricFontSize(int size) {
    const int value = clampToRange(size, LyricStyle::MinFontSize, LyricStyle::MaxFontSize);
    if (changeValue(project_.Lyric.FontSize, value)) redrawStyleSample();
}

// The offsets take effect at the next lyric drawing; nothing is redrawn.
void MainWindowModel::setHorizontalOffset(int pixels) {
    project_.Lyric.HorizontalOffset =
        clampToRange(pixels, LyricStyle::MinOffset, LyricStyle::MaxOffset);
}

void MainWindowModel::setVerticalOffset(int pixels) {
    project_.Lyric.VerticalOffset =
        clampToRange(pixels, LyricStyle::MinOffset, LyricStyle::MaxOffset);
}

// Also during playback: the lines on screen move to the new layout at once.
void MainWindowModel::ComboBox3Change(int rowsIndex) {
    project_.Lyric.RowsIndex = selectorPosition(rowsIndex, 2);
    const int rows = project_.Lyric.rows();
    controls_.HorizontalOffsetSpinner = rows == 2;
    reported([&] { lyrics_.ChangeRows(rows); });
}

void MainWindowModel::ComboBox4Change(int modeIndex) {
    project_.Lyric.DisplayModeIndex = selectorPosition(modeIndex, 3);
}

}  // namespace mtv
