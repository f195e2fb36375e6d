/*
 * Makes real media files for the tests by running the ffmpeg command line with a fixed argument
 * list per fixture name, and keeps each file in the fixture folder so later runs reuse it.
 * mediaFixture looks a name up in the recipe table and returns an existing file at once. Otherwise
 * it has runFfmpeg write a partial file, which is then renamed into place. writeMp3ClaimingFrames
 * builds its MP3 by hand, without ffmpeg, from copies of one frame.
 */
#include "support/media_fixtures.h"

#include "support/temp_folder.h"

#include <QProcess>
#include <QStringList>
#include <gtest/gtest.h>
#include <map>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace mtv::test {
namespace {

using Args = std::vector<std::string>;

const std::map<std::string, Args>& recipes() {
    // The table is built once, on first call, and each entry ends just before the output path,
    // which mediaFixture appends.
    static const std::map<std::string, Args> table = {
        {"tone-3s.mp3",
         {"-f", "lavfi", "-i", "sine=frequency=440:duration=3:sample_rate=44100", "-ac", "2",
          "-c:a", "libmp3lame", "-b:a", "128k"}},
        {"tone-6s.mp3",
         {"-f", "lavfi", "-i", "sine=frequency=330:duration=6:sample_rate=44100", "-ac", "2",
          "-c:a", "libmp3lame", "-b:a", "128k"}},
        {"tone-2s.wav",
         {"-f", "lavfi", "-i", "sine=frequency=440:duration=2:sample_rate=48000", "-ac", "1",
          "-c:a", "pcm_s16le"}},
        {"silence-245s.wav",
         {"-f", "lavfi", "-i", "anullsrc=r=8000:cl=mono", "-t", "245", "-c:a", "pcm_u8"}},
        {"clip-2s.mpg",
         {"-f", "lavfi", "-i", "testsrc=duration=2:size=352x288:rate=25", "-f", "lavfi", "-i",
          "sine=frequency=440:duration=2:sample_rate=44100", "-c:v", "mpeg1video", "-b:v", "1M",
          "-c:a", "mp2", "-b:a", "192k", "-f", "mpeg"}},
        {"clip-3s.avi",
         {"-f", "lavfi", "-i", "testsrc=duration=3:size=320x240:rate=30", "-c:v", "mpeg4", "-an"}},
        {"photo.jpg", {"-f", "lavfi", "-i", "testsrc=size=640x480", "-frames:v", "1", "-q:v", "2"}},
        {"photo-100mp.jpg",
         {"-f", "lavfi", "-i", "color=c=0x3070B0:size=10000x10000", "-frames:v", "1", "-pix_fmt",
          "yuvj420p", "-q:v", "10"}},
    };
    return table;
}

}  // namespace

bool runFfmpeg(const std::vector<std::string>& args) {
    // -y overwrites any file already at the output path, and -nostdin keeps ffmpeg from reading
    // the test's standard input.
    QStringList list{"-y", "-nostdin", "-loglevel", "error"};
    for (const auto& a : args) list << QString::fromStdString(a);
    QProcess process;
    process.start("ffmpeg", list);
    // A run that takes longer than 120 s returns false.
    if (!process.waitForFinished(120000)) return false;
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        ADD_FAILURE() << "ffmpeg failed: " << process.readAllStandardError().toStdString();
        return false;
    }
    return true;
}

void writeMp3ClaimingFrames(const fs::path& file, uint32_t frames) {
    // MPEG-1 layer III, 128 kb/s, 44.1 kHz: frames of 417 bytes; the Xing
    // header follows the 32 bytes of stereo side information.
    std::string frame(417, '\0');
    frame.replace(0, 4, "\xFF\xFB\x90\x64");
    std::string xing("Xing\0\0\0\x01", 8);
    // The frame count goes in as four bytes, most significant first.
    for (int shift = 24; shift >= 0; shift -= 8) xing += char(frames >> shift);
    std::string bytes = frame;
    // Offset 36 is the 4 header bytes plus the 32 bytes of side information.
    bytes.replace(36, xing.size(), xing);
    // Twenty more copies of the frame, without the Xing header, make 21 frames in all, far fewer
    // than the header claims.
    for (int i = 0; i < 20; ++i) bytes += frame;
    writeBytes(file, bytes);
}

fs::path mediaFixture(const std::string& name) {
    const auto recipe = recipes().find(name);
    if (recipe == recipes().end()) {
        ADD_FAILURE() << "no media fixture named " << name;
        return {};
    }
    const fs::path folder = MTVMAKER_FIXTURE_DIR;
    const fs::path file = folder / name;
    if (fs::exists(file)) return file;
    fs::create_directories(folder);
    // Made under a temporary name, so a test run that stops half-way leaves no
    // broken fixture behind.
    const fs::path partial = folder / ("partial-" + std::to_string(::getpid()) + "-" + name);
    Args args = recipe->second;
    args.push_back(partial.string());
    if (!runFfmpeg(args)) return {};
    fs::rename(partial, file);
    return file;
}

}  // namespace mtv::test
