#pragma once
// The preview picture of a photo row: the photo alone, or with its border
// when the main window's "加入边框" is ticked.
#include "pictures/border_list.h"
#include "project/project_state.h"

#include <QImage>
#include <filesystem>
#include <optional>
#include <string>

namespace mtv {

// The file a plain (borderless) preview fits in: the copy of a pre-processed
// photo (lookUpPreparedFile; a name it could have when it is missing), else
// its SourcePath without surrounding blanks.
std::string fittedPreviewSource(const PhotoEntry& photo, const std::filesystem::path& tempFolder);

// The file a bordered preview of row `row` shows: the row's entry of
// PreparedPaths for a pre-processed photo, unless that is missing or a copy
// recording another photo (as after a photo without a copy), when a copy
// recording this photo is looked up; else its SourcePath; nothing when no
// such file exists.
std::optional<std::string> existingPhotoForBorderPreview(const ProjectState& project, int row,
                                                         const std::filesystem::path& tempFolder);

// The preview of row `row` at W x H; nothing when the bordered preview finds
// no photo file (the control then keeps its picture).
std::optional<QImage> makePhotoPreview(const ProjectState& project, int row, bool withBorders,
                                       const BorderList& borders,
                                       const std::filesystem::path& tempFolder, int width,
                                       int height);

}  // namespace mtv
