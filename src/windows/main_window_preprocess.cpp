// The main window's pre-processing command ("保存预处理") and the switching of
// its editing controls.
#include "base/gb18030.h"
#include "base/numbers.h"
#include "pictures/picture_routines.h"
#include "pictures/prepared_files.h"
#include "windows/main_window_model.h"

#include <set>
#include <system_error>

namespace fs = std::filesystem;

namespace mtv {
namespace {

const std::string PreparedState = "1";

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

void MainWindowModel::SetEditingEnabled(bool flag) {
    controls_.Preprocess = flag;
    controls_.Generate = flag;
    controls_.TextEdits = flag;
    controls_.StartGeneration = flag;
}

void MainWindowModel::preprocessPhotos() {
    preprocessFailures_.clear();
    if (project_.Photos.empty()) return;
    SetEditingEnabled(false);
    controls_.ProgressMax = int(project_.Photos.size()) - 1;
    project_.PreparedPaths.clear();
    const fs::path temp = store_.tempFolder();
    const std::set<fs::path> photoFiles = listedPhotoFiles(project_.Photos);
    const std::function<void()> pending = [this] { runPendingWork(); };

    for (size_t i = 0; i < project_.Photos.size(); ++i) {
        PhotoEntry& photo = project_.Photos[i];
        controls_.ProgressPosition = int(i);
        if (!photo.isPrepared()) {
            std::error_code ec;
            fs::create_directory(temp, ec);
            const fs::path out = preparedOutputFor(temp, photo.SourcePath);
            const std::string source(trimControl(photo.SourcePath));
            if (photoFiles.count(sameFileKey(out))) {
                preprocessFailures_.push_back(source);
            } else {
                if (!PreprocessPhoto(source, utf8FromPath(out), pending))
                    preprocessFailures_.push_back(source);
                // A photo that could not be read is still listed: its missing
                // copy is skipped wherever the copies are looked up.
                project_.PreparedPaths.push_back(utf8FromPath(out));
            }
            runPendingWork();
            photo.SaveState = PreparedState;
        } else if (auto found = lookUpPreparedFile(temp, photo.SourcePath)) {
            project_.PreparedPaths.push_back(utf8FromPath(*found));
        }
    }
    SetEditingEnabled(true);
    controls_.Preprocess = false;
}

}  // namespace mtv
