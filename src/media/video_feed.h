#pragma once
// The pictures of the output frames, from the sources the video-source
// callback names: a clip plays, picked by time at the output rate, until it
// ends; a still image serves exactly one frame; after that the callback is
// asked again. An answer of nothing lets the previous source serve once more.
#include "media/clip_reader.h"
#include "media/conversion_errors.h"
#include "media/converter.h"

#include <QImage>
#include <memory>
#include <set>
#include <string>

namespace mtv::media {

class VideoFeed {
public:
    enum class Result { Picture, Finished, Stopped };

    VideoFeed(const MclSourceFunc& ask, QSize size, double framesPerSecond,
              ConversionErrors& errors);

    // The picture of output frame `index` (frames come in order from 0).
    Result pictureFor(int64_t index, QImage& picture);

private:
    // Asks for the next source and takes it on; false when the conversion stops.
    bool takeAnswer(int64_t index, bool& finished, bool& nothing);

    const MclSourceFunc& ask_;
    QSize size_;
    double framesPerSecond_;
    ConversionErrors& errors_;
    int requests_ = 0;
    std::unique_ptr<ClipReader> clip_;
    int64_t clipStart_ = 0;
    QImage still_;
    bool stillWaiting_ = false;
    QImage last_;
    std::set<std::string> brokenClips_;  // reported once, then passed over
};

}  // namespace mtv::media
