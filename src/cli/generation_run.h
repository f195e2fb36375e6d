#pragma once
// A video made on the command line as the generation window makes it, with
// its progress on the terminal and Ctrl-C as "取消生成".
#include "base/app_home.h"
#include "pictures/picture_routines.h"

#include <QCommandLineParser>
#include <optional>
#include <string>

namespace mtv::cli {

// Exit code of a run cancelled with Ctrl-C: the video is complete but ends early.
inline constexpr int ExitCancelled = 130;

void addBorderModeOption(QCommandLineParser& parser);
// The chosen border mode (default "按原设置的顺序"); a message when the value is not 0, 1 or 2.
std::optional<std::string> readBorderMode(const QCommandLineParser& parser, BorderMode& mode);

// Opens the generation window on the project kept in the home, as "进入生成MTV"
// does, chooses the border mode and starts it. Prints the progress on
// standard error, then the final status line and the video's path. Returns
// the exit code.
int runGeneration(const AppHome& home, BorderMode mode);

}  // namespace mtv::cli
