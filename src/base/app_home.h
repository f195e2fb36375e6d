#pragma once
// The application home: the folder that holds what the program keeps beside
// itself (temp, frame, Lfontstyle, help, music, video).
#include <filesystem>
#include <optional>

namespace mtv {

class AppHome {
public:
    explicit AppHome(std::filesystem::path root) : root_(std::move(root)) {}

    // The folder given (--home), else $MTVMAKER_HOME, else the program's own
    // folder when it is writable, else $XDG_DATA_HOME/mtvmaker
    // (~/.local/share/mtvmaker).
    static AppHome resolve(const std::optional<std::filesystem::path>& given = std::nullopt);

    const std::filesystem::path& root() const { return root_; }
    std::filesystem::path temp() const { return root_ / "temp"; }
    std::filesystem::path frameFolder() const { return root_ / "frame"; }
    std::filesystem::path fontStyleFile() const { return root_ / "Lfontstyle"; }
    std::filesystem::path helpFolder() const { return root_ / "help"; }
    std::filesystem::path musicFolder() const { return root_ / "music"; }
    std::filesystem::path videoFolder() const { return root_ / "video"; }

    // Creates the home and its start folders for the file dialogs (music,
    // video). `temp` is left to the project store, whose absence means
    // "no project". Throws mtv::Error when the home cannot be made.
    void ensureExists() const;

private:
    std::filesystem::path root_;
};

// The folder of the running program.
std::filesystem::path executableFolder();

// The installed data (default borders, help pages, sample project):
// $MTVMAKER_DATA, else share/mtvmaker beside the program's prefix, else the
// source tree's data.
std::filesystem::path dataFolder();

// Copies the installed data's folder `name` into `target` when the target is
// missing or empty, so a home gets the shipped content on first use. Quiet:
// whoever reads the target reports what is still missing.
void copyShippedFolder(const std::filesystem::path& name, const std::filesystem::path& target);

}  // namespace mtv
