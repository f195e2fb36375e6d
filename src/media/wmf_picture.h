#pragma once
// Windows metafiles rendered to a raster picture, isolated: the helper
// program `mtvmaker-wmf` draws them in a child process of its own, under a
// wall-clock, CPU and memory limit, so that a forged file that crashes or
// hangs libwmf costs an unreadable picture, never the program.
#include "media/wmf_records.h"

#include <QImage>
#include <filesystem>
#include <string>

namespace mtv::media {

// The helper program: beside the running program (as built and as
// installed), else where the build tree puts it (test programs).
std::filesystem::path wmfHelperProgram();

// The metafile drawn as wmf_drawing.h says. A null image and `why`, a
// reason fit for "无法读取图片…：", on any failure: the helper missing,
// crashed, out of time or memory, or its output not a picture. `helper`
// replaces the helper program (the tests' misbehaving stand-ins).
QImage renderWmf(const std::string& bytes, std::string& why,
                 const std::filesystem::path& helper = wmfHelperProgram());

}  // namespace mtv::media
