// mtvmaker-bench preprocess: photos pre-processed per second on 12- and
// 100-megapixel JPEGs against libjpeg-turbo's plain full-size decode of the
// same 12-megapixel file, and one LoadFrameImage per border mode at 720 x 576.
#include "base/gb18030.h"
#include "bench/bench.h"
#include "pictures/border_list.h"
#include "pictures/picture_routines.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <jpeglib.h>
#include <sys/resource.h>
#include <vector>

namespace mtv::bench {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Elapsed seconds as a double, measured on the steady clock so that changes to the system time do
// not move it.
double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// A photo-like JPEG written row by row (a 100-megapixel picture never sits
// in memory whole): soft colour fields, a few hard edges and sensor noise.
bool writeSyntheticJpeg(const fs::path& file, int width, int height) {
    // Returns false only when the file cannot be opened; libjpeg's standard error manager ends the
    // process on a compression error instead of returning.
    FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) return false;
    jpeg_compress_struct c{};
    jpeg_error_mgr err{};
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    jpeg_stdio_dest(&c, out);
    c.image_width = JDIMENSION(width);
    c.image_height = JDIMENSION(height);
    c.input_components = 3;
    c.in_color_space = JCS_RGB;
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, 90, TRUE);
    jpeg_start_compress(&c, TRUE);
    // One RGB row is reused for every scanline, so the picture never sits in memory whole: 11600
    // wide needs 34800 bytes.
    std::vector<JSAMPLE> row(size_t(width) * 3);
    uint32_t noise = 12345;
    while (c.next_scanline < c.image_height) {
        const int y = int(c.next_scanline);
        for (int x = 0; x < width; ++x) {
            // A linear congruential step; its top 4 bits give 0 to 15, shifted to noise in [-8,
            // 7].
            noise = noise * 1664525u + 1013904223u;
            const int n = int(noise >> 28) - 8;
            const double fx = double(x) / width, fy = double(y) / height;
            // A checkerboard of 7 by 5 cells switches the green boost on and off; it needs width
            // >= 7 and height >= 5 so that the cell sizes are not zero.
            const bool edge = (x / (width / 7)) % 2 == (y / (height / 5)) % 2;
            row[size_t(x) * 3 + 0] =
                JSAMPLE(std::clamp(int(120 + 100 * std::sin(fx * 6.3) + n), 0, 255));
            row[size_t(x) * 3 + 1] =
                JSAMPLE(std::clamp(int(90 + 120 * fy + (edge ? 25 : 0) + n), 0, 255));
            row[size_t(x) * 3 + 2] = JSAMPLE(std::clamp(int(160 - 90 * fx * fy + n), 0, 255));
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&c, rows, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    std::fclose(out);
    return true;
}

// Each size is generated once into the folder and reused on later runs.
fs::path photoFixture(const fs::path& folder, int width, int height) {
    const fs::path file =
        folder / ("photo-" + std::to_string(width) + "x" + std::to_string(height) + ".jpg");
    if (!fs::exists(file)) {
        std::printf("making %s ...\n", file.c_str());
        // The JPEG is written under a ".part" name and renamed when done, so an interrupted write
        // never leaves a half file that fs::exists would accept on the next run.
        const fs::path partial = fs::path(file).concat(".part");
        if (!writeSyntheticJpeg(partial, width, height)) return {};
        fs::rename(partial, file);
    }
    return file;
}

// libjpeg-turbo decoding the whole picture at full size, nothing else.
double fullDecodeSeconds(const fs::path& file) {
    FILE* in = std::fopen(file.c_str(), "rb");
    if (!in) return -1;
    // The timing covers header parsing, decoding and teardown, but not the opening or closing of
    // the file.
    const auto start = Clock::now();
    jpeg_decompress_struct d{};
    jpeg_error_mgr err{};
    d.err = jpeg_std_error(&err);
    jpeg_create_decompress(&d);
    jpeg_stdio_src(&d, in);
    jpeg_read_header(&d, TRUE);
    jpeg_start_decompress(&d);
    // The whole picture is held at once: 4000 * 3000 * 3 is 36 MB for the 12 MP photo.
    std::vector<JSAMPLE> pixels(size_t(d.output_width) * d.output_components * d.output_height);
    while (d.output_scanline < d.output_height) {
        JSAMPROW row =
            pixels.data() + size_t(d.output_scanline) * d.output_width * d.output_components;
        jpeg_read_scanlines(&d, &row, 1);
    }
    jpeg_finish_decompress(&d);
    jpeg_destroy_decompress(&d);
    const double seconds = secondsSince(start);
    std::fclose(in);
    return seconds;
}

// Returns the fastest of `runs` timings, the one least disturbed by other work; with runs <= 0 it
// returns 1e9.
template <typename F>
double bestOf(int runs, F&& run) {
    double best = 1e9;
    for (int i = 0; i < runs; ++i) {
        const auto start = Clock::now();
        run();
        best = std::min(best, secondsSince(start));
    }
    return best;
}

long peakResidentMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // ru_maxrss is in kilobytes on Linux, so dividing by 1024 gives MB; it is the peak over the
    // process's whole life, so it only rises.
    return usage.ru_maxrss / 1024;
}

int runPreprocessBench(const std::vector<std::string>& args) {
    // An optional first argument names the fixture folder; the default is mtvmaker-bench under the
    // temp directory.
    const fs::path folder =
        args.empty() ? fs::temp_directory_path() / "mtvmaker-bench" : fs::path(args[0]);
    fs::create_directories(folder);
    const fs::path photo12 = photoFixture(folder, 4000, 3000);
    // 11600 * 8700 is about 100.9 million pixels.
    const fs::path photo100 = photoFixture(folder, 11600, 8700);
    if (photo12.empty() || photo100.empty()) {
        std::puts("cannot write the bench photos");
        return 1;
    }
    const fs::path out = folder / "prepared.jpg";
    const std::string outText = utf8FromPath(out);

    // The 100-megapixel photo first, so the peak memory below is its own.
    const long rssBefore = peakResidentMb();
    const double big = bestOf(3, [&] { PreprocessPhoto(utf8FromPath(photo100), outText); });
    // The peak is read right after the big runs; the smaller 12 MP runs after it cannot raise it
    // past this.
    const long rssBig = peakResidentMb();
    const double ours = bestOf(7, [&] { PreprocessPhoto(utf8FromPath(photo12), outText); });
    double decode = 1e9;
    // The best of seven plain decodes of the same 12 MP file gives the reference for the final
    // ratio.
    for (int i = 0; i < 7; ++i) decode = std::min(decode, fullDecodeSeconds(photo12));

    std::printf("preprocess 12 MP (4000x3000):   %.1f ms  %.2f photos/s\n", ours * 1000, 1 / ours);
    std::printf(
        "preprocess 100 MP (11600x8700): %.1f ms  %.2f photos/s  peak memory %ld MB (was %ld MB)\n",
        big * 1000, 1 / big, rssBig, rssBefore);
    std::printf("libjpeg-turbo full decode 12 MP: %.1f ms\n", decode * 1000);

    // The generator's per-photo load, from the pre-processed copy just made.
    BorderList borders;
    // The borders come from the installed data's frame folder; borders.pathAt(0) supplies the
    // border passed to every call.
    LoadBorderList(dataFolder() / "frame", borders);
    // One frame image is reused by every LoadFrameImage call below.
    MclImageHandle frame = MclImgCreate();
    const ColourValue background = rgbColour(0, 155, 255);
    const char* names[] = {"none", "as assigned", "random"};
    // Modes 0 to 2 are cast to BorderMode and labelled from names[mode].
    for (int mode = 0; mode < 3; ++mode) {
        const double t = bestOf(9, [&] {
            LoadFrameImage(BorderMode(mode), outText, borders.pathAt(0), 720, 576, *frame,
                           background, borders.Paths);
        });
        std::printf("LoadFrameImage 720x576, border mode %d (%s): %.2f ms\n", mode, names[mode],
                    t * 1000);
    }
    // A ratio below 1 means preprocessing a 12 MP photo took less time than decoding it in full.
    std::printf("ratio %.3f\n", ours / decode);
    return 0;
}

// This static object adds the command to the registry before main runs.
const BenchRegistration registration{
    {"preprocess",
     "photo pre-processing against a full JPEG decode; LoadFrameImage per border mode",
     runPreprocessBench}};

}  // namespace
}  // namespace mtv::bench
