// mtvmaker make: the main job in one go: a new project from the options,
// "保存预处理", then "进入生成MTV" and "开始生成".
#include "cli/command.h"
#include "cli/console_dialogs.h"
#include "cli/generation_run.h"
#include "cli/new_project.h"
#include "cli/photo_preprocessing.h"
#include "cli/project_json.h"
#include "generation/generation_driver.h"

#include <cstdio>

namespace mtv::cli {
namespace {

// The generation's own four checks, made before anything is written.
const char* missingInput(const NewProject& wanted) {
    ProjectState project;
    project.SongPath = wanted.song;
    project.Photos.resize(wanted.photos.size());
    project.OutputFolder = wanted.outputFolder.value_or("");
    project.MtvName = wanted.name.value_or("");
    return missingGenerationInput(project);
}

// A photo without its copy would be missing from the video: the video is
// made only when every photo has one.
int preprocess(const AppHome& home) {
    ConsoleDialogs dialogs;
    MainWindowModel model(home, dialogs);
    if (auto code = startOrFail(model, HomeUse::Writes)) return *code;
    return preprocessAndSave(model);
}

int runMake(const QStringList& args) {
    QCommandLineParser parser;
    parser.addOption(homeOption());
    addNewProjectOptions(parser);
    addBorderModeOption(parser);
    parseOrExit(parser, args,
                "一步做出视频：按选项新建项目（同 project new），预处理相片，再生成视频（同 "
                "generate）。");
    NewProject wanted;
    if (auto problem = readNewProject(parser, parser.positionalArguments(), wanted))
        return usageError(*problem);
    BorderMode mode;
    if (auto problem = readBorderMode(parser, mode)) return usageError(*problem);
    if (const char* missing = missingInput(wanted)) {
        ConsoleDialogs().message(NoticeCaption, missing, MessageButtons::Ok);
        return ExitFailure;
    }

    const AppHome home = homeFrom(parser);
    {
        PresetDialogs dialogs;
        MainWindowModel model(home, dialogs);
        TitleWindowModel title(model);
        if (auto code = saveNewProject(model, dialogs, title, wanted)) return *code;
    }
    if (const int code = preprocess(home); code != ExitOk) return code;
    return runGeneration(home, mode);
}

const CommandRegistration registration{{"make", "一步做出视频：新建项目、预处理、生成", runMake}};

}  // namespace
}  // namespace mtv::cli
