#pragma once
// The project kept between runs as three text files in `temp`: mtvinfo (the
// settings, 23 lines), Lsourcepic (the photo list) and sourcepic (the
// pre-processed files).
#include "base/text_lines.h"
#include "project/project_state.h"

#include <filesystem>
#include <optional>
#include <string>

namespace mtv {

// What a load found that the main window's controls follow. A fact is known
// only once the load reached the step that finds it; a failed load keeps the
// facts found before the failure.
struct ProjectLoad {
    std::optional<std::string> Error;            // the load-failure message
    bool NewProject = false;                     // none of the three files existed
    std::optional<std::string> StoredLyricPath;  // once the settings' lyric line was read
    std::optional<bool> HasNewPhotos;            // known once every file was read
};

class ProjectStore {
public:
    static constexpr const char* LoadFailureMessage =
        "软件加载失败，请退出软件，选择\"否\"，再重新启动软件！";
    static constexpr const char* SettingsFile = "mtvinfo";
    static constexpr const char* PhotoListFile = "Lsourcepic";
    static constexpr const char* PreparedListFile = "sourcepic";

    explicit ProjectStore(std::filesystem::path tempFolder) : temp_(std::move(tempFolder)) {}

    const std::filesystem::path& tempFolder() const { return temp_; }

    // Restores the project into a freshly made state: a new project when
    // none of the three files exists. A step that fails ends the load with
    // the load-failure message in the result; what was applied before it
    // stays.
    ProjectLoad LoadProject(ProjectState& state) const;

    // Writes the store from the state, each file whole (temporary file, then
    // rename). Throws mtv::Error naming the file that could not be written.
    void SaveProject(const ProjectState& state) const;

    // Deletes every file directly in `temp`; folders and files that cannot be
    // deleted stay, silently.
    void DiscardProject() const;

    // The settings file's 23 lines for a state, and a photo-list line.
    static Lines settingsLines(const ProjectState& state);
    static std::string photoLine(const PhotoEntry& photo);
    static PhotoEntry parsePhotoLine(std::string_view line);

private:
    std::filesystem::path temp_;
};

// The song's length by the media probe: SongTimeText and SongDurationMs.
void applySongProbe(ProjectState& state);

}  // namespace mtv
