#include "media/wmf_picture.h"

#include "media/image_fit.h"

#include <cmath>
#include <cstring>
#include <fontconfig/fontconfig.h>
#include <libwmf/api.h>
#include <libwmf/gd.h>
#include <vector>

namespace mtv::media {
namespace {

// The render box: small metafiles are drawn at the size of the largest video
// frame, huge ones capped.
constexpr QSize kFillBox{720, 576};
constexpr QSize kMaxBox{4096, 4096};

QSize renderSize(QSize natural) {
    if (natural.width() <= 0 || natural.height() <= 0) return kFillBox;
    if (natural.width() > kMaxBox.width() || natural.height() > kMaxBox.height())
        return fitInside(natural, kMaxBox);
    if (natural.width() < kFillBox.width() && natural.height() < kFillBox.height())
        return fitInside(natural, kFillBox);
    return natural;
}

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
        static const StandardFaces faces;
        return faces;
    }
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
        for (size_t i = 0; i < names_.size(); ++i)
            if (!files_[i].empty())
                mappings_.push_back({names_[i].data(), files_[i].data(), FT_ENCODING_NONE});
        mappings_.push_back({nullptr, nullptr, FT_ENCODING_NONE});
    }

    // The face's file as an absolute path; libwmf joins it to the empty font
    // folder below.
    static std::string fileOf(const char* family, const char* style) {
        std::string file;
        FcPattern* pattern = FcPatternCreate();
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
        FcPatternAddString(pattern, FC_STYLE, reinterpret_cast<const FcChar8*>(style));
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
    char* dirs_[2] = {emptyDir_, nullptr};
};

class WmfSession {
public:
    WmfSession() {
        const StandardFaces& faces = StandardFaces::get();
        wmfAPI_Options options;
        std::memset(&options, 0, sizeof options);
        options.function = wmf_gd_function;
        options.fontdirs = faces.fontDirs();
        options.font.ps = faces.mappings();
        const unsigned long flags = WMF_OPT_FUNCTION | WMF_OPT_FONTDIRS | WMF_OPT_FONTMAP |
                                    WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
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

bool looksLikeWmf(std::string_view bytes) {
    if (bytes.size() < 18) return false;
    static constexpr unsigned char placeable[] = {0xD7, 0xCD, 0xC6, 0x9A};
    if (std::memcmp(bytes.data(), placeable, 4) == 0) return true;
    // A plain metafile: type 1 (memory) or 2 (disk), header of 9 words,
    // version 0x0100 or 0x0300.
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
    return (byte(0) == 1 || byte(0) == 2) && byte(1) == 0 && byte(2) == 9 && byte(3) == 0 &&
           byte(4) == 0 && (byte(5) == 1 || byte(5) == 3);
}

QImage renderWmf(const std::string& bytes, std::string& why) {
    WmfSession session;
    wmfAPI* api = session.api();
    if (!api) {
        why = "无法启动图元文件的绘制";
        return {};
    }
    // libwmf reads but does not modify the buffer.
    auto* data = reinterpret_cast<unsigned char*>(const_cast<char*>(bytes.data()));
    if (wmf_mem_open(api, data, long(bytes.size())) != wmf_E_None) {
        why = "不是可以读取的图元文件";
        return {};
    }
    wmfD_Rect bbox;
    unsigned int width = 0, height = 0;
    if (wmf_scan(api, 0, &bbox) != wmf_E_None ||
        wmf_display_size(api, &width, &height, 96, 96) != wmf_E_None) {
        wmf_mem_close(api);
        why = "图元文件的记录已损坏";
        return {};
    }
    // The picture is what the records draw (libwmf's scan box); the stated
    // display size gives its scale.
    const double drawnWidth = double(bbox.BR.x) - bbox.TL.x,
                 drawnHeight = double(bbox.BR.y) - bbox.TL.y;
    if (!(drawnWidth > 0 && drawnHeight > 0)) {
        wmf_mem_close(api);
        why = "图元文件中没有任何图形";
        return {};
    }
    const QSize drawn(int(std::lround(drawnWidth * 1000)), int(std::lround(drawnHeight * 1000)));
    const QSize size = renderSize(fitInside(drawn, QSize(int(width), int(height))));
    std::string png;
    wmf_gd_t* device = WMF_GD_GetData(api);
    device->type = wmf_gd_png;
    device->flags |= WMF_GD_OUTPUT_MEMORY | WMF_GD_OWN_BUFFER;
    device->sink.context = &png;
    device->sink.function = appendPng;
    device->bbox = bbox;
    device->width = unsigned(size.width());
    device->height = unsigned(size.height());
    const wmf_error_t played = wmf_play(api, 0, &bbox);
    wmf_mem_close(api);
    if (played != wmf_E_None || png.empty()) {
        why = "无法绘制图元文件";
        return {};
    }
    QImage picture =
        QImage::fromData(reinterpret_cast<const uchar*>(png.data()), int(png.size()), "PNG");
    if (picture.isNull()) why = "无法绘制图元文件";
    return picture;
}

}  // namespace mtv::media
