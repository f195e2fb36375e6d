// Lists of media files (the song, the title and ending clips) and file
// information.
#include "media/decoded_stream.h"
#include "media/mcl.h"
#include "media/mcl_error.h"

#include <cmath>
#include <vector>

namespace mtv {

using media::fail;
using media::inQuotes;

// The entries stay in the order they were added; duplicates are kept as separate entries.
struct MclList {
    struct Entry {
        std::string path;
        int kind = MclListAudio;
    };
    std::vector<Entry> entries;
};

namespace {

void freeList(MclList* list) { delete list; }

// Any kind other than MclListVideo is named as music in error texts.
const char* kindName(int kind) { return kind == MclListVideo ? "视频" : "音乐"; }

// The audio samples of one file at its own sample rate: from the length the
// file states once a first frame proves it decodable, else by decoding it all.
int64_t sampleCount(const MclList::Entry& entry) {
    media::DecodedStream song;
    // Records the error with the file's quoted path and the stream's own reason, then returns 0,
    // which MclListGetSampleCount takes as undecodable.
    const auto refuse = [&](MclErrorCode code, const char* verb) {
        fail(code, std::string("无法") + verb + kindName(entry.kind) + inQuotes(entry.path) + "：" +
                       song.why());
        return int64_t(0);
    };
    if (!song.open(entry.path, AVMEDIA_TYPE_AUDIO)) return refuse(song.code(), "读取");
    media::FramePtr frame = media::newFrame();
    if (!song.next(frame.get())) return refuse(MclErrorUnreadable, "解码");
    // The rate is read only after a frame decodes; for example, a stated 180.0 seconds at 44100 Hz
    // gives 7938000 samples.
    const int rate = song.codec()->sample_rate;
    if (const double seconds = song.statedSeconds(); seconds > 0)
        return std::llround(seconds * rate);
    // Without a stated length, the first frame's samples are counted, then those of every frame
    // after it until decoding stops.
    int64_t samples = frame->nb_samples;
    while (song.next(frame.get())) samples += frame->nb_samples;
    return samples;
}

}  // namespace

MclListHandle MclListCreate() { return MclListHandle(new MclList, freeList); }
void MclListFree(MclListHandle& list) { list.reset(); }

void MclListAdd(MclList& list, const std::string& path, int kind, int /*a*/, int /*b*/) {
    list.entries.push_back({path, kind});
}

bool MclListGetName(const MclList& list, int i, std::string& path) {
    // A negative or past-the-end index returns false and leaves `path` untouched.
    if (i < 0 || size_t(i) >= list.entries.size()) return false;
    path = list.entries[size_t(i)].path;
    return true;
}

// The samples of all entries together; 0 when one of them cannot be decoded.
int64_t MclListGetSampleCount(const MclList& list) {
    int64_t total = 0;
    for (const auto& entry : list.entries) {
        const int64_t samples = sampleCount(entry);
        // One undecodable entry discards the sum so far; an empty list also totals 0.
        if (samples < 1) return 0;
        total += samples;
    }
    return total;
}

bool MclGetFileInfo(const std::string& path, int /*flags*/, MclFileInfo& info) {
    // Reset first, so every failure leaves durationSeconds at 0.
    info = {};
    media::quietenFfmpeg();
    AVFormatContext* raw = nullptr;
    const int status = avformat_open_input(&raw, path.c_str(), nullptr, nullptr);
    if (status < 0)
        return fail(status == AVERROR(ENOENT) ? MclErrorFileMissing : MclErrorUnreadable,
                    "无法读取" + inQuotes(path) + "：" + media::avErrorText(status));
    media::InputPtr input(raw);
    if (avformat_find_stream_info(raw, nullptr) < 0)
        return fail(MclErrorUnreadable, "无法读取" + inQuotes(path) + "中的数据流");
    // The container's duration is in AV_TIME_BASE units, so 90000000 becomes 90 seconds.
    double seconds = raw->duration != AV_NOPTS_VALUE && raw->duration > 0
                         ? double(raw->duration) / AV_TIME_BASE
                         : 0;
    // When the container states no length, the longest stream duration is used, each converted
    // through its own time base.
    if (seconds == 0)
        for (unsigned i = 0; i < raw->nb_streams; ++i) {
            const AVStream* s = raw->streams[i];
            if (s->duration != AV_NOPTS_VALUE)
                seconds = std::max(seconds, double(s->duration) * av_q2d(s->time_base));
        }
    // A length still at 0 or below counts as unreadable.
    if (seconds <= 0) return fail(MclErrorUnreadable, "不知道" + inQuotes(path) + "有多长");
    info.durationSeconds = seconds;
    return true;
}

}  // namespace mtv
