/*
 * Turns pieces of the project into Json for the commands' printed output. It also wraps the main
 * window model's start and save so that an Error becomes an exit code rather than an exception.
 * Commands call startOrFail before reading or changing the project, and saveOrFail after changing
 * it.
 */
#include "cli/project_json.h"

#include "base/error.h"
#include "base/gb18030.h"
#include "cli/command.h"

namespace mtv::cli {

Json photosJson(const std::vector<PhotoEntry>& photos) {
    Json rows = Json::array();
    // Each photo becomes one row, in list order, so the printed order matches the project's.
    for (const auto& photo : photos) {
        Json row = Json::object();
        row.set("Number", photo.Number)
            .set("SourcePath", photo.SourcePath)
            .set("SaveState", photo.SaveState)
            .set("BorderIndex", photo.BorderIndex);
        rows.push(row);
    }
    return rows;
}

Json stringsJson(const std::vector<std::string>& texts) {
    Json list = Json::array();
    for (const auto& t : texts) list.push(t);
    return list;
}

Json clipJson(const ClipInfo& clip) {
    Json j = Json::object();
    j.set("Path", clip.Path)
        .set("Seconds", clip.Seconds)
        .set("FramesPerSecond", clip.FramesPerSecond)
        .set("Width", clip.Width)
        .set("Height", clip.Height);
    return j;
}

// With Writes, an Error while creating the home becomes a failure exit code before start() runs.
// With ReadOnly, nothing is created and start() reads whatever the home holds.
std::optional<int> startOrFail(MainWindowModel& model, HomeUse use) {
    if (use == HomeUse::Writes) {
        try {
            model.home().ensureExists();
        } catch (const Error& e) {
            return failure(e.what());
        }
    }
    model.start();
    if (model.loadError())
        return failure(quotedText(utf8FromPath(model.home().temp())) +
                       "里的项目加载失败，没有做任何修改");
    return std::nullopt;
}

std::optional<int> saveOrFail(const MainWindowModel& model) {
    try {
        // The project is written through the model's store as it stands; only an Error is turned
        // into an exit code.
        model.store().SaveProject(model.project());
    } catch (const Error& e) {
        return failure(e.what());
    }
    return std::nullopt;
}

}  // namespace mtv::cli
