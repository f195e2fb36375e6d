/*
 * Loads and saves the project's three store files in the temp folder: the settings lines, the
 * photo list with its fields joined by at-signs, and the list of prepared paths. All three are
 * GB-encoded on disk and UTF-8 in memory. When none of them exists, a load sets up a new project.
 * Otherwise it reads each file that is present, applies the settings, then recomputes the derived
 * values and probes the song. A read error, a settings file too short for its required lines or a
 * frame rate with no choice becomes LoadFailure and ends up in load.Error. settingsLines fixes the
 * line positions that applySettings reads.
 */
#include "project/project_store.h"

#include "base/at_fields.h"
#include "base/error.h"
#include "base/gb18030.h"
#include "base/numbers.h"
#include "media/mcl.h"
#include "media/probe.h"
#include "project/project_rules.h"

#include <algorithm>
#include <system_error>

namespace fs = std::filesystem;

namespace mtv {
namespace {

// Ends the load at the step that failed.
struct LoadFailure {};

bool fileExists(const fs::path& p) {
    // The error_code form makes an unreadable path count as absent instead of throwing.
    std::error_code ec;
    return fs::exists(p, ec);
}

Lines readStoreFile(const fs::path& path) {
    // Library errors become LoadFailure so that LoadProject's single catch handles every read
    // failure.
    try {
        return readGbLinesAsUtf8(path);
    } catch (const Error&) {
        throw LoadFailure{};
    }
}

// A stored selector position, 0 when not a number.
int storedPosition(const std::string& text, int itemCount) {
    // An out-of-range number gives -1: "7" with four items is no choice.
    return selectorPosition(parseInt32Or(text, 0), itemCount);
}

// Applies mtvinfo in the order its lines are read: 0 to 5, 7, 9 to 19, then
// the guarded group 6, 8, 20, 21, 22.
void applySettings(const Lines& lines, ProjectState& s, ProjectLoad& load) {
    auto line = [&](size_t i) -> const std::string& {
        if (i >= lines.size()) throw LoadFailure{};
        return lines[i];
    };
    s.SongPath = line(0);
    s.LyricPath = line(1);
    // Kept apart from the state as the path the file held.
    load.StoredLyricPath = s.LyricPath;
    s.OutputFolder = line(2);
    s.MtvName = line(3);
    s.LyricAdjustMs = parseInt32Or(line(4), 0);
    s.AdviceText = line(5);
    s.BackgroundColour = parseInt32Or(line(7), rgbColour(0, 128, 255));
    s.FrameRateIndex = storedPosition(line(9), int(ProjectState::FrameRateTexts.size()));
    s.VideoTypeIndex = storedPosition(line(10), int(ProjectState::VideoTypeTexts.size()));
    s.Lyric.RowsIndex = storedPosition(line(11), 2);
    s.Lyric.DisplayModeIndex = storedPosition(line(12), 3);
    s.SongDurationMs = parseInt32Or(trimControl(line(13)), 0);
    s.SongTimeText = line(14);
    s.PhotoCountText = line(15);
    s.Lyric.Colour = parseInt32Or(line(16), rgbColour(0, 0, 255));
    s.Lyric.OutlineColour = parseInt32Or(line(17), rgbColour(255, 255, 255));
    s.Lyric.FontName = std::string(trimControl(line(18)));
    s.TitleSummary = line(19);

    // Group B: a file of 20 to 22 lines loads with stay and transition reset.
    const bool complete = lines.size() >= 23;
    // Each guarded line is read only when present and is clamped to its spinner's range: a stay of
    // "45" becomes 30, and "x" becomes 5.
    if (lines.size() > 6) s.StaySeconds = clampToRange(parseInt32Or(lines[6], 5), 2, 30);
    if (lines.size() > 8) s.Lyric.FontSize = clampToRange(parseInt32Or(lines[8], 18), 10, 72);
    if (lines.size() > 20)
        s.Lyric.HorizontalOffset = clampToRange(parseInt32Or(lines[20], 15), 0, 300);
    if (lines.size() > 21)
        s.Lyric.VerticalOffset = clampToRange(parseInt32Or(lines[21], 20), 0, 300);
    if (complete) {
        s.TransitionSeconds = clampToRange(parseInt32Or(trimControl(lines[22]), 2), 1, 5);
    } else {
        s.StaySeconds = 5;
        s.TransitionSeconds = ProjectState::MinTransitionSeconds + 1;
    }
}

// A kill between the write of a store file and its rename leaves the
// temporary behind; nothing else ever removes it.
void removeStaleStoreTemporaries(const fs::path& temp) {
    // Runs at both load and save, for all three store names.
    for (const char* name :
         {ProjectStore::SettingsFile, ProjectStore::PhotoListFile, ProjectStore::PreparedListFile})
        removeStaleTemporaries(temp / name);
}

// Only a plain file is probed: the probe reads standard input for the name
// "-" and waits forever on a FIFO.
std::string probedSongPath(const std::string& path) {
    std::error_code ec;
    // Otherwise the probe is given an empty name.
    return fs::is_regular_file(pathFromUtf8(path), ec) ? path : std::string();
}

void setUpNewProject(ProjectState& s) {
    s.VideoWidth = 352;
    s.VideoHeight = 288;
    s.MsPerFrame = 40.0;
    s.Lyric.FontSize = 18;
    s.Lyric.Colour = MclRGB(0, 0, 255);
    s.Lyric.OutlineColour = MclRGB(255, 255, 255);
    s.BackgroundColour = MclRGB(0, 155, 255);
}

}  // namespace

void applySongProbe(ProjectState& state) {
    // For example 183.456 s gives 183456 ms and a two-decimal time text; a length that cannot be
    // held gives 0 for both.
    Tvideoaudioinfo probe;
    probe.FileName = probedSongPath(state.SongPath);
    probe.Probe();
    // A length the project cannot hold counts as a song the probe cannot read.
    const std::optional<int32_t> ms = songDurationMsOf(probe.AudioSeconds);
    state.SongTimeText = "音乐播放总时间:" + formatFixed2(ms ? probe.AudioSeconds : 0) + "s";
    state.SongDurationMs = ms.value_or(0);
}

ProjectLoad ProjectStore::LoadProject(ProjectState& s) const {
    const fs::path settings = temp_ / SettingsFile;
    const fs::path photos = temp_ / PhotoListFile;
    const fs::path prepared = temp_ / PreparedListFile;

    ProjectLoad load;
    // Leftover temporaries are removed before the existence checks and reads below.
    removeStaleStoreTemporaries(temp_);
    // If any one file exists, the project is loaded, and the files that are absent leave their
    // fields as they were.
    if (!fileExists(settings) && !fileExists(photos) && !fileExists(prepared)) {
        load.NewProject = true;
        setUpNewProject(s);
        return load;
    }
    try {
        // Rows are appended, so the state passed in is expected to start with no photos.
        if (fileExists(photos))
            for (const auto& line : readStoreFile(photos)) s.Photos.push_back(parsePhotoLine(line));
        if (fileExists(prepared)) s.PreparedPaths = readStoreFile(prepared);
        if (fileExists(settings)) applySettings(readStoreFile(settings), s, load);
        // Only rows whose save state is exactly "0" count as new.
        load.HasNewPhotos =
            std::any_of(s.Photos.begin(), s.Photos.end(),
                        [](const PhotoEntry& photo) { return photo.SaveState == "0"; });
        // The slot counts read the frame-rate selector's text: a selector
        // left without a choice fails here.
        if (s.frameRateText().empty()) throw LoadFailure{};
        // The probe must run before SongFrames, which uses the SongDurationMs it sets.
        recomputeSlotFrames(s);
        applySongProbe(s);
        s.MsPerFrame = msPerFrameFor(s.FrameRateIndex);
        // The 64-bit product keeps large lengths from overflowing int: 183456 × 25 / 1000 = 4586.
        s.SongFrames = int32_t(int64_t(s.SongDurationMs) * s.framesPerSecond() / 1000);
        videoSizeFor(s.VideoTypeIndex, s.VideoWidth, s.VideoHeight);
    } catch (const LoadFailure&) {
        // The fields applied before the failure stay in the state.
        load.Error = LoadFailureMessage;
    }
    return load;
}

Lines ProjectStore::settingsLines(const ProjectState& s) {
    // This yields 23 lines, whose positions must match those applySettings reads.
    const auto n = [](auto v) { return std::to_string(v); };
    return {
        s.SongPath,                   // 0
        s.LyricPath,                  // 1
        s.OutputFolder,               // 2
        s.MtvName,                    // 3
        n(s.LyricAdjustMs),           // 4
        s.AdviceText,                 // 5
        n(s.StaySeconds),             // 6
        n(s.BackgroundColour),        // 7
        n(s.Lyric.FontSize),          // 8
        n(s.FrameRateIndex),          // 9
        n(s.VideoTypeIndex),          // 10
        n(s.Lyric.RowsIndex),         // 11
        n(s.Lyric.DisplayModeIndex),  // 12
        n(s.SongDurationMs),          // 13
        s.SongTimeText,               // 14
        s.PhotoCountText,             // 15
        n(s.Lyric.Colour),            // 16
        n(s.Lyric.OutlineColour),     // 17
        s.Lyric.FontName,             // 18
        s.TitleSummary,               // 19
        n(s.Lyric.HorizontalOffset),  // 20
        n(s.Lyric.VerticalOffset),    // 21
        n(s.TransitionSeconds),       // 22
    };
}

std::string ProjectStore::photoLine(const PhotoEntry& p) {
    return joinAtFields({p.Number, p.SourcePath, p.SaveState, p.BorderIndex});
}

PhotoEntry ProjectStore::parsePhotoLine(std::string_view line) {
    // The four fields fill the entry in order: number, path, save state, border.
    auto f = splitAtFields(line, 4);
    return PhotoEntry{std::move(f[0]), std::move(f[1]), std::move(f[2]), std::move(f[3])};
}

void ProjectStore::SaveProject(const ProjectState& s) const {
    std::error_code ec;
    fs::create_directories(temp_, ec);
    // The error_code form is used so the failure can be reported as an Error that carries the
    // folder name and the system's text.
    if (ec)
        throw Error("无法创建文件夹" + quotedText(utf8FromPath(temp_)) + "：" +
                    systemErrorText(ec.value()));
    removeStaleStoreTemporaries(temp_);

    const fs::path photos = temp_ / PhotoListFile;
    // An empty list removes the photo file rather than writing an empty one, so a later load finds
    // no photo file.
    if (!s.Photos.empty()) {
        Lines lines;
        for (const auto& p : s.Photos) lines.push_back(photoLine(p));
        writeUtf8LinesAsGb(photos, lines);
    } else {
        fs::remove(photos, ec);
    }
    // The prepared list is written even when it is empty.
    writeUtf8LinesAsGb(temp_ / PreparedListFile, s.PreparedPaths);
    // Without a song, the settings file is not written, and one already there stays as it is.
    if (s.SongPath.empty()) return;
    writeUtf8LinesAsGb(temp_ / SettingsFile, settingsLines(s));
}

void ProjectStore::DiscardProject() const {
    std::error_code ec;
    // An error in the listing ends the loop quietly; subfolders are kept, and a file that cannot
    // be removed is skipped.
    for (fs::directory_iterator it(temp_, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code ignored;
        if (!it->is_directory(ignored)) fs::remove(it->path(), ignored);
    }
}

}  // namespace mtv
