#pragma once
// Real media files made with the ffmpeg command line, once per build tree,
// for the tests that read or probe media.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace mtv::test {

// A fixture by name; made on first use. Names and content:
//   "tone-3s.mp3"   3 s 440 Hz tone, 44.1 kHz stereo MP3
//   "tone-6s.mp3"   6 s 330 Hz tone, 44.1 kHz stereo MP3
//   "tone-2s.wav"   2 s tone, 48 kHz mono 16-bit PCM
//   "silence-245s.wav" 4 min 5 s of silence, 8 kHz mono 8-bit PCM
//   "clip-2s.mpg"   2 s test pattern, 352x288, 25 fps, MPEG-1 with MP2 audio
//   "clip-3s.avi"   3 s test pattern, 320x240, 30 fps, MPEG-4 in AVI, no audio
//   "photo.jpg"     640x480 test pattern JPEG
//   "photo-100mp.jpg" 10000x10000 plain blue JPEG (a real 100-megapixel photo)
// Fails the calling test (and returns an empty path) when ffmpeg cannot make it.
std::filesystem::path mediaFixture(const std::string& name);

// Writes an MP3 of a few silent frames whose Xing header claims `frames`
// frames of 1152 samples at 44.1 kHz: a song header lying about its length.
void writeMp3ClaimingFrames(const std::filesystem::path& file, uint32_t frames);

// Runs ffmpeg with the arguments (after "-y -loglevel error"); true on success.
bool runFfmpeg(const std::vector<std::string>& args);

}  // namespace mtv::test
