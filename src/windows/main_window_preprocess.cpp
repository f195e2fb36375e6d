// The main window's pre-processing command ("保存预处理") and the switching of
// its editing controls.
#include "base/error.h"
#include "base/gb18030.h"
#include "base/numbers.h"
#include "media/mcl.h"
#include "pictures/picture_routines.h"
#include "pictures/prepared_files.h"
#include "windows/main_window_model.h"

#include <set>
#include <system_error>

namespace fs = std::filesystem;

namespace mtv {
namespace {

const std::string PreparedState = "1";
const std::string NotPreparedState = "0";

// Comparison key: the weakly canonical form where it can be made, otherwise the path as given, so
// two spellings of one existing file compare equal.
fs::path sameFileKey(const fs::path& p) {
    std::error_code ec;
    fs::path key = fs::weakly_canonical(p, ec);
    return ec ? p : key;
}

// The photos' own files: a pre-processed copy must never land on one of them.
std::set<fs::path> listedPhotoFiles(const std::vector<PhotoEntry>& photos) {
    std::set<fs::path> files;
    for (const auto& photo : photos)
        files.insert(sameFileKey(pathFromUtf8(trimControl(photo.SourcePath))));
    return files;
}

}  // namespace

// preprocessPhotos turns these off before its loop and back on after it.
void MainWindowModel::SetEditingEnabled(bool flag) {
    controls_.Preprocess = flag;
    controls_.Generate = flag;
    controls_.TextEdits = flag;
    controls_.StartGeneration = flag;
}

void MainWindowModel::preprocessPhotos() {
    preprocessFailures_.clear();
    preprocessFailureReasons_.clear();
    // With no photos only the failure lists are cleared; the controls and PreparedPaths stay.
    if (project_.Photos.empty()) return;
    SetEditingEnabled(false);
    // The position is the 0-based photo index, so 5 photos give the range 0..4.
    controls_.ProgressMax = int(project_.Photos.size()) - 1;
    // Rebuilt in photo order from the copies found or made below.
    project_.PreparedPaths.clear();
    const fs::path temp = store_.tempFolder();
    const std::set<fs::path> photoFiles = listedPhotoFiles(project_.Photos);
    // PreprocessPhoto receives the pending work to run while it handles a single photo.
    const std::function<void()> pending = [this] { runPendingWork(); };
    const auto failed = [this](PhotoEntry& photo, const std::string& source, std::string reason) {
        photo.SaveState = NotPreparedState;
        preprocessFailures_.push_back(source);
        preprocessFailureReasons_.push_back(std::move(reason));
    };

    for (size_t i = 0; i < project_.Photos.size(); ++i) {
        PhotoEntry& photo = project_.Photos[i];
        controls_.ProgressPosition = int(i);
        // A photo already prepared whose copy is still found is reused without being written
        // again.
        if (photo.isPrepared()) {
            if (auto found = lookUpPreparedFile(temp, photo.SourcePath)) {
                project_.PreparedPaths.push_back(utf8FromPath(*found));
                continue;
            }
            // Its copy is gone: the photo is made again like a new one.
        }
        std::error_code ec;
        // Re-created on each attempt; its error is ignored, and a folder that cannot be made shows
        // up as a failure of PreprocessPhoto.
        fs::create_directory(temp, ec);
        const std::string source(trimControl(photo.SourcePath));
        const auto out = preparedOutputFor(temp, photo.SourcePath);
        if (!out) {
            failed(photo, source, "临时文件夹中这张相片可用的文件名都已被其他相片的预处理文件占用");
        } else if (photoFiles.count(sameFileKey(*out))) {
            failed(photo, source,
                   "预处理文件" + quotedText(utf8FromPath(*out)) + "会覆盖列表中的一张相片");
        } else if (!PreprocessPhoto(source, utf8FromPath(*out), pending)) {
            failed(photo, source, MclGetErrorStr());
        } else {
            project_.PreparedPaths.push_back(utf8FromPath(*out));
            photo.SaveState = PreparedState;
        }
        // Runs after each photo, whatever its outcome, so the progress is drawn.
        runPendingWork();
    }
    std::vector<std::string> sources;
    for (const auto& photo : project_.Photos) sources.push_back(photo.SourcePath);
    // Copies of sources no longer listed are removed; the listed photos' own files are passed
    // along.
    removeOrphanedCopies(temp, sources, photoFiles);
    SetEditingEnabled(true);
    // Photos left without a copy keep the button, so that they can be tried again.
    controls_.Preprocess = !preprocessFailures_.empty();
}

}  // namespace mtv
