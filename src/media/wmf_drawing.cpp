/*
 * Draws a Windows metafile into PNG bytes with libwmf's gd device. drawWmfAsPng first checks the
 * records with scanWmfRecords and then opens a WmfSession. It lets libwmf scan the drawing's box
 * and stated display size, picks the raster size through renderSize and withinWorkBudget, and
 * plays the metafile into a memory sink. StandardFaces is built once per process and lends every
 * session its font map and font folder.
 */
#include "media/wmf_drawing.h"

#include "media/image_fit.h"
#include "media/wmf_records.h"

#include <cmath>
#include <cstring>
#include <fontconfig/fontconfig.h>
#include <libwmf/api.h>
#include <libwmf/gd.h>
#include <vector>

namespace mtv::media {
namespace {

// No size gives the fill box. Larger than max on either side is reduced into max. Smaller than
// fill on both sides is enlarged into fill. Any other size is kept.
QSize renderSize(QSize natural, const WmfRaster& raster) {
    if (natural.width() <= 0 || natural.height() <= 0) return raster.fill;
    if (natural.width() > raster.max.width() || natural.height() > raster.max.height())
        return fitInside(natural, raster.max);
    if (natural.width() < raster.fill.width() && natural.height() < raster.fill.height())
        return fitInside(natural, raster.fill);
    return natural;
}

// Drawing time grows with records x raster area (a filled shape may cover
// the whole raster); about a second's worth on a desktop machine.
constexpr double kWorkBudget = 2.5e8;

QSize withinWorkBudget(QSize size, size_t records, const WmfRaster& raster) {
    const double area = double(size.width()) * size.height();
    // The allowed area is the budget divided among the records, but never less than the fill box's
    // area. With 1000 records: max(250000, 720 x 576 = 414720) = 414720 pixels.
    const double allowed = std::max(kWorkBudget / double(std::max<size_t>(records, 1)),
                                    double(raster.fill.width()) * raster.fill.height());
    if (area <= allowed) return size;
    // Area scales with the square of the side scale: 2000 x 1000 (2e6 pixels) gives sqrt(414720 /
    // 2e6) ≈ 0.455 and a request of 910 x 455.
    const double scale = std::sqrt(allowed / area);
    return fitInside(size, QSize(std::max(1, int(size.width() * scale)),
                                 std::max(1, int(size.height() * scale))));
}

// This is gd's output sink: each chunk of PNG bytes is appended to the std::string passed as
// context, and a negative length adds nothing.
int appendPng(void* context, char* buffer, int length) {
    static_cast<std::string*>(context)->append(buffer, size_t(std::max(length, 0)));
    return length;
}

// libwmf needs files for the thirteen standard PostScript faces even to play
// a metafile without text; the distribution ships none, so they are mapped
// to the installed metric-compatible faces, found through fontconfig.
class StandardFaces {
public:
    static const StandardFaces& get() {
        // A function-local static: built once on first use, with initialisation that C++11 makes
        // thread-safe.
        static const StandardFaces faces;
        return faces;
    }
    // libwmf takes non-const pointers; these lists are only read.
    wmfMapping* mappings() const { return const_cast<wmfMapping*>(mappings_.data()); }
    char** fontDirs() const { return const_cast<char**>(dirs_); }

private:
    StandardFaces() {
        const struct {
            const char* psName;
            const char* family;
            const char* style;
        } table[] = {
            {"Times-Roman", "Liberation Serif", "Regular"},
            {"Times-Italic", "Liberation Serif", "Italic"},
            {"Times-Bold", "Liberation Serif", "Bold"},
            {"Times-BoldItalic", "Liberation Serif", "Bold Italic"},
            {"Helvetica", "Liberation Sans", "Regular"},
            {"Helvetica-Oblique", "Liberation Sans", "Italic"},
            {"Helvetica-Bold", "Liberation Sans", "Bold"},
            {"Helvetica-BoldOblique", "Liberation Sans", "Bold Italic"},
            {"Courier", "Liberation Mono", "Regular"},
            {"Courier-Oblique", "Liberation Mono", "Italic"},
            {"Courier-Bold", "Liberation Mono", "Bold"},
            {"Courier-BoldOblique", "Liberation Mono", "Bold Italic"},
            {"Symbol", "Liberation Sans", "Regular"},
        };
        for (const auto& row : table) {
            names_.emplace_back(row.psName);
            files_.push_back(fileOf(row.family, row.style));
        }
        // A face that fontconfig cannot resolve is left out of the map. mappings_ points into the
        // strings of names_ and files_, which do not change after this loop, so those pointers
        // stay valid.
        for (size_t i = 0; i < names_.size(); ++i)
            if (!files_[i].empty())
                mappings_.push_back({names_[i].data(), files_[i].data(), FT_ENCODING_NONE});
        // The list ends with an all-null entry.
        mappings_.push_back({nullptr, nullptr, FT_ENCODING_NONE});
    }

    // The face's file as an absolute path; libwmf joins it to the empty font
    // folder below.
    static std::string fileOf(const char* family, const char* style) {
        std::string file;
        FcPattern* pattern = FcPatternCreate();
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
        FcPatternAddString(pattern, FC_STYLE, reinterpret_cast<const FcChar8*>(style));
        // Substitution adds fontconfig's configured aliases and defaults, so FcFontMatch can
        // return the closest installed face even when the named family is absent. The file stays
        // empty only when no match or no file path is found.
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result;
        if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
            FcChar8* path = nullptr;
            if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch)
                file = reinterpret_cast<char*>(path);
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pattern);
        return file;
    }

    std::vector<std::string> names_, files_;
    std::vector<wmfMapping> mappings_;
    char emptyDir_[1] = {0};
    // The font-folder list holds one empty folder name and then the terminator. It points into
    // this object, which exists only as the static in get().
    char* dirs_[2] = {emptyDir_, nullptr};
};

class WmfSession {
public:
    WmfSession() {
        const StandardFaces& faces = StandardFaces::get();
        wmfAPI_Options options;
        // Options left unset are zero. The flags name those that are given: the gd drawing
        // functions, the font folders and map, and silence for non-fatal errors, errors and debug
        // output.
        std::memset(&options, 0, sizeof options);
        options.function = wmf_gd_function;
        options.fontdirs = faces.fontDirs();
        options.font.ps = faces.mappings();
        const unsigned long flags = WMF_OPT_FUNCTION | WMF_OPT_FONTDIRS | WMF_OPT_FONTMAP |
                                    WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
        // On failure api_ stays null, which drawWmfAsPng reports as NoDrawingLibrary.
        if (wmf_api_create(&api_, flags, &options) != wmf_E_None) api_ = nullptr;
    }
    ~WmfSession() {
        if (api_) wmf_api_destroy(api_);
    }
    WmfSession(const WmfSession&) = delete;
    WmfSession& operator=(const WmfSession&) = delete;

    wmfAPI* api() const { return api_; }

private:
    wmfAPI* api_ = nullptr;
};

}  // namespace

std::string wmfFailureText(WmfFailure failure) {
    switch (failure) {
    case WmfFailure::None:
        return {};
    case WmfFailure::NoDrawingLibrary:
        return "无法启动图元文件的绘制";
    case WmfFailure::NotAMetafile:
        return "不是可以读取的图元文件";
    case WmfFailure::DamagedRecords:
        return "图元文件的记录已损坏";
    case WmfFailure::NothingDrawn:
        return "图元文件中没有任何图形";
    case WmfFailure::UnreadableBitmap:
        return "图元文件中的位图已损坏";
    case WmfFailure::DrawingFailed:
        return "无法绘制图元文件";
    case WmfFailure::OutOfMemory:
        return "图元文件无法绘制（超出内存限制）";
    }
    // Reached only for a value outside the enumerators.
    return "无法绘制图元文件";
}

WmfDrawing drawWmfAsPng(const std::string& bytes, const WmfRaster& raster) {
    const auto fails = [](WmfFailure why) { return WmfDrawing{{}, why}; };
    const std::optional<WmfRecords> records = scanWmfRecords(bytes);
    // These checks run on the bytes before libwmf touches them.
    if (!records) return fails(WmfFailure::NotAMetafile);
    if (records->damagedHeader) return fails(WmfFailure::DamagedRecords);
    if (records->unreadableBitmap) return fails(WmfFailure::UnreadableBitmap);
    WmfSession session;
    wmfAPI* api = session.api();
    if (!api) return fails(WmfFailure::NoDrawingLibrary);
    // libwmf reads but does not modify the buffer.
    auto* data = reinterpret_cast<unsigned char*>(const_cast<char*>(bytes.data()));
    if (wmf_mem_open(api, data, long(bytes.size())) != wmf_E_None)
        return fails(WmfFailure::NotAMetafile);
    wmfD_Rect bbox;
    unsigned int width = 0, height = 0;
    if (wmf_scan(api, 0, &bbox) != wmf_E_None ||
        wmf_display_size(api, &width, &height, 96, 96) != wmf_E_None) {
        // Every failure after wmf_mem_open closes the memory source before returning.
        wmf_mem_close(api);
        return fails(WmfFailure::DamagedRecords);
    }
    // The picture is what the records draw (libwmf's scan box); the stated
    // display size gives its scale.
    const double drawnWidth = double(bbox.BR.x) - bbox.TL.x,
                 drawnHeight = double(bbox.BR.y) - bbox.TL.y;
    if (!(drawnWidth > 0 && drawnHeight > 0)) {
        wmf_mem_close(api);
        return fails(WmfFailure::NothingDrawn);
    }
    // The box is scaled by 1000 and rounded to an integer size that keeps its shape: a box of 2.5
    // x 1.25 becomes 2500 x 1250, which is then fitted into the display size.
    const QSize drawn(int(std::lround(drawnWidth * 1000)), int(std::lround(drawnHeight * 1000)));
    const QSize size =
        withinWorkBudget(renderSize(fitInside(drawn, QSize(int(width), int(height))), raster),
                         records->count, raster);
    std::string png;
    wmf_gd_t* device = WMF_GD_GetData(api);
    device->type = wmf_gd_png;
    // The PNG goes to memory through appendPng, not to a file.
    device->flags |= WMF_GD_OUTPUT_MEMORY | WMF_GD_OWN_BUFFER;
    device->sink.context = &png;
    device->sink.function = appendPng;
    // The scan box is mapped onto the chosen width and height.
    device->bbox = bbox;
    device->width = unsigned(size.width());
    device->height = unsigned(size.height());
    const wmf_error_t played = wmf_play(api, 0, &bbox);
    wmf_mem_close(api);
    // An empty result counts as a failure even when libwmf reports success.
    if (played != wmf_E_None || png.empty()) return fails(WmfFailure::DrawingFailed);
    return WmfDrawing{std::move(png), WmfFailure::None};
}

}  // namespace mtv::media
