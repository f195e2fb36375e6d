/*
 * Chooses the file a row's preview is drawn from, then draws it. Plain previews take
 * fittedPreviewSource through LoadFittedPicture. Bordered previews need
 * existingPhotoForBorderPreview to find an existing file, checked against the source record a
 * prepared copy stores, before ComposeWithBorder lays the border over it.
 */
#include "pictures/photo_preview.h"

#include "base/gb18030.h"
#include "base/numbers.h"
#include "pictures/picture_routines.h"
#include "pictures/prepared_files.h"

#include <system_error>

namespace fs = std::filesystem;

namespace mtv {
namespace {

bool fileExists(const std::string& path) {
    std::error_code ec;
    // An empty path is never a file, and a filesystem error counts as no file instead of throwing.
    return !path.empty() && fs::is_regular_file(pathFromUtf8(path), ec);
}

}  // namespace

std::string fittedPreviewSource(const PhotoEntry& photo, const fs::path& tempFolder) {
    if (photo.isPrepared()) {
        if (const auto found = lookUpPreparedFile(tempFolder, photo.SourcePath))
            return utf8FromPath(*found);
        // A missing copy shows the plain background and the reading error of a
        // name it could have, never another photo's copy.
        const auto names = preparedCandidates(tempFolder, photo.SourcePath);
        // This is the first candidate name with no file behind it. When all three exist but none
        // is this photo's, it is the third, hashed name. LoadFittedPicture then fails to read it
        // and shows the plain background.
        for (const auto& name : names)
            if (!fileExists(utf8FromPath(name))) return utf8FromPath(name);
        return utf8FromPath(names.back());
    }
    return std::string(trimControl(photo.SourcePath));
}

std::optional<std::string> existingPhotoForBorderPreview(const ProjectState& project, int row,
                                                         const fs::path& tempFolder) {
    if (row < 0 || row >= int(project.Photos.size())) return std::nullopt;
    const PhotoEntry& photo = project.Photos[size_t(row)];
    if (photo.isPrepared()) {
        const std::string own = preparedSourceRecord(photo.SourcePath);
        const std::string entry =
            row < int(project.PreparedPaths.size()) ? project.PreparedPaths[size_t(row)] : "";
        if (fileExists(entry)) {
            const auto record = recordedSourceOf(pathFromUtf8(entry));
            // A copy with no record is taken as this row's own; only a record naming another
            // source rejects it.
            if (!record || *record == own) return entry;
        }
        // PreparedPaths skips the photos without a copy, so the entry at this
        // position can be another photo's or none: a copy that records this
        // photo is its own wherever it is.
        const auto found = lookUpPreparedFile(tempFolder, photo.SourcePath);
        // The found copy must carry this photo's record. An unrecorded copy from
        // lookUpPreparedFile is not accepted here.
        if (found && recordedSourceOf(*found) == own) return utf8FromPath(*found);
        return std::nullopt;
    }
    if (fileExists(photo.SourcePath)) return photo.SourcePath;
    return std::nullopt;
}

std::optional<QImage> makePhotoPreview(const ProjectState& project, int row, bool withBorders,
                                       const BorderList& borders, const fs::path& tempFolder,
                                       int width, int height) {
    if (row < 0 || row >= int(project.Photos.size())) return std::nullopt;
    const PhotoEntry& photo = project.Photos[size_t(row)];
    // An empty BorderIndex gives the plain preview even with borders ticked.
    if (withBorders && !photo.BorderIndex.empty()) {
        const auto file = existingPhotoForBorderPreview(project, row, tempFolder);
        if (!file) return std::nullopt;
        return ComposeWithBorder(*file, borders.pathForIndexText(photo.BorderIndex), width, height,
                                 project.BackgroundColour);
    }
    QImage bitmap;
    // The result of LoadFittedPicture is not checked: an unreadable file still yields the
    // background-filled bitmap.
    LoadFittedPicture(fittedPreviewSource(photo, tempFolder), bitmap, width, height,
                      project.BackgroundColour);
    return bitmap;
}

}  // namespace mtv
