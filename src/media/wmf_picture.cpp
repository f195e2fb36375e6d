/*
 * Runs the helper program as a child process, handing it the metafile bytes under fixed limits,
 * and turns its outcome into a picture or a reason the user can read. reasonOf maps time-outs,
 * signals, start failures and exit statuses onto texts. An exit status above kWmfFailureStatusBase
 * names a WmfFailure. Only a clean exit with status 0 leads on to decoding the output as PNG.
 */
#include "media/wmf_picture.h"

#include "base/app_home.h"
#include "base/child_program.h"
#include "base/error.h"
#include "media/wmf_drawing.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <csignal>
#include <unistd.h>

namespace mtv::media {
namespace {

namespace fs = std::filesystem;

constexpr const char* kHelperName = "mtvmaker-wmf";
// A normal metafile takes a small fraction of this; the helper's own CPU
// limit (4 s) ends a runaway drawing a little earlier.
constexpr ChildLimits kLimits{std::chrono::milliseconds(6000), size_t(128) << 20};
// The largest picture the helper draws.
constexpr int kMaxSide = 4096;

bool runnable(const fs::path& program) { return ::access(program.c_str(), X_OK) == 0; }

std::string failedText(const char* what) { return std::string("图元文件无法绘制（") + what + "）"; }

std::string reasonOf(const ChildRun& run) {
    switch (run.outcome) {
    case ChildRun::Outcome::TimedOut:
        return failedText("超时");
    case ChildRun::Outcome::OutputTooLarge:
        return failedText("绘制结果过大");
    case ChildRun::Outcome::NotStarted:
        return "无法启动图元文件的绘制程序" + quotedText(kHelperName) + "：" +
               systemErrorText(run.startError);
    case ChildRun::Outcome::Signalled:
        // SIGXCPU is the signal a CPU-time limit raises, so it is reported as a time-out, the same
        // as the wall-clock limit.
        return failedText(run.signal == SIGXCPU ? "超时" : "绘制程序异常退出");
    case ChildRun::Outcome::Exited:
        break;
    }
    // Exit status 13 gives 3, DamagedRecords. Status 10 (None), or anything outside 11 to 17,
    // reads as an abnormal exit.
    const int failure = run.exitCode - kWmfFailureStatusBase;
    if (failure > int(WmfFailure::None) && failure <= int(WmfFailure::OutOfMemory))
        return wmfFailureText(WmfFailure(failure));
    return failedText("绘制程序异常退出");
}

}  // namespace

fs::path wmfHelperProgram() {
    const fs::path beside = executableFolder() / kHelperName;
    if (runnable(beside)) return beside;
    // Otherwise this returns the path fixed by this macro, without checking that it exists.
    return fs::path(MTVMAKER_WMF_HELPER_BUILT);
}

QImage renderWmf(const std::string& bytes, std::string& why, const fs::path& helper) {
    const ChildRun run = runChildProgram(helper, {}, bytes, kLimits);
    if (run.outcome != ChildRun::Outcome::Exited || run.exitCode != 0) {
        why = reasonOf(run);
        return {};
    }
    // The output is checked like any picture file before it is decoded.
    QByteArray png = QByteArray::fromRawData(run.output.data(), qsizetype(run.output.size()));
    QBuffer buffer(&png);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "PNG");
    // size() reads only the header, so a declared size above kMaxSide, the helper's largest
    // raster, is rejected before any pixels are decoded.
    const QSize size = reader.size();
    QImage picture;
    if (size.isValid() && size.width() <= kMaxSide && size.height() <= kMaxSide)
        picture = reader.read();
    if (picture.isNull()) why = failedText("绘制结果无效");
    return picture;
}

}  // namespace mtv::media
