#pragma once
// The media conversion layer: MPEG encoding driven by source and frame
// callbacks, decoding of songs and clips, RGB32 images, text with outline and
// shadow, and file information. Every operation keeps the name the rest of the
// program calls it by (Mcl...). Objects are created and released explicitly
// by the code that uses them; the handles are owning smart pointers so that
// nothing leaks when an operation ends early.
//
// Texts (paths, strings to draw, face names) are UTF-8. Colours are
// 0x00BBGGRR values (base/colour.h). The platform bitmap is a QImage of
// Format_RGB32.
#include "base/colour.h"

#include <QImage>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class QPainter;

namespace mtv {

// ---------------------------------------------------------------- colours --

// A colour from red, green and blue (each 0..255).
ColourValue MclRGB(int red, int green, int blue);

// ------------------------------------------------------------------ errors --

// What failed, as MclGetError reports it.
enum MclErrorCode : int {
    MclErrorNone = 0,
    MclErrorFileMissing = 1,  // the file does not exist or cannot be opened
    MclErrorUnreadable = 2,   // not a picture, song or clip this layer can decode
    MclErrorTooLarge = 3,     // a picture whose decoded size would exhaust memory
    MclErrorCannotWrite = 4,  // the output cannot be created or written (folder, disk full)
    MclErrorEncoder = 5,      // the encoder or muxer refused the stream
    MclErrorBadArgument = 6,  // an empty image, a size below 1, a converter not set up
};

// The last error of this thread's media operations: 0 for none, and its text
// (which file, what failed). Every operation that fails sets both; a
// successful MclConvert clears them.
int MclGetError();
std::string MclGetErrorStr();

// ------------------------------------------------------------------ images --

// An image: RGB32 pixels (bytes B, G, R, X in memory).
struct MclImage {
    QImage pixels;
};
using MclImageHandle = std::unique_ptr<MclImage>;

MclImageHandle MclImgCreate();                        // a new empty image (0 x 0)
void MclImgFree(MclImageHandle& img);                 // releases it; the handle becomes empty
bool MclImgCopy(MclImage& dst, const MclImage& src);  // dst takes src's size and pixels
QImage MclImgToDIB(const MclImage& img);              // a bitmap with the image's pixels
bool MclDIBToImg(MclImage& img,
                 const QImage& bitmap);  // the image takes the bitmap's pixels and size

// Draws the image stretched into the rectangle (x, y, w, h) of the painter.
void MclImgShowInRect(const MclImage& img, QPainter& dc, int x, int y, int w, int h, int flags = 0);

// The image becomes exactly w x h (stretched, smooth).
bool MclImgResample(MclImage& img, int w, int h);

// The image becomes exactly w x h with its picture inside, undistorted and
// centred, the rest filled with `fill`. `mode` -1 is the only mode used.
bool MclImgResampleToFit(MclImage& img, int w, int h, int mode, ColourValue fill);

// Eight numbers about the image; the first two are its width and height.
bool MclImgGetInfo(const MclImage& img, int info[8]);

// Reads a picture file (bmp, jpg, jpeg, wmf, png) into the image, upright as
// photo viewers show it. `flags` 0 is the only value used. A picture whose
// decoded size would exhaust memory is refused with an error.
bool MclSimpleReadImage(const std::string& path, int flags, MclImage& img);

// The first frame of a video clip becomes the image.
bool MclSimpleReadFirstImage(const std::string& clipPath, MclImage& img);

// Writes the image as a JPEG file; `maxBytes` 0x7FFFFFFF and `quality` 100.0
// (best) are the values used.
bool MclSimpleWriteImage(const MclImage& img, const std::string& path, int maxBytes,
                         double quality);

// ------------------------------------------------------------------- texts --

// A text object: font, fill colour, outline, shadow. A new one draws 12-point
// Arial, regular, smooth, white with a black outline, without shadow.
struct MclText;
using MclTextHandle = std::unique_ptr<MclText, void (*)(MclText*)>;

MclTextHandle MclTextCreate();
void MclTextFree(MclTextHandle& text);

// Face and size in points (96 dpi, base/fonts.h); `bold` non-zero draws the
// bold weight, `smooth` non-zero antialiased edges (the program passes 1, 1).
void MclTextSetFont(MclText& text, const std::string& face, int size, int bold, int smooth);
// Fill colour, 1-pixel outline colour, shadow colour, and the background of
// the text's box: negative (the -1 the program passes) for none.
void MclTextSetColor(MclText& text, ColourValue fill, ColourValue outline, ColourValue shadow,
                     int background);
// The shadow: the outlined text moved by (dx, dy) pixels and blurred over
// `softness` pixels (the program passes 2,2,2 and 2,1,1).
void MclTextShadow(MclText& text, int softness, int dx, int dy);
// The pixel width and height of `string` drawn with the object: its line box
// with the outline, without the shadow. An empty string is 0 wide.
void MclTextGetExtents(const MclText& text, const std::string& string, int& width, int& height);
// Draws `string` into the image with the top-left corner of its box at (x, y).
bool MclImgText(MclImage& img, const MclText& text, int x, int y, const std::string& string);

// ------------------------------------------------------------------- lists --

enum MclListKind : int { MclListVideo = 8, MclListAudio = 16 };

struct MclList;
using MclListHandle = std::unique_ptr<MclList, void (*)(MclList*)>;

MclListHandle MclListCreate();
void MclListAdd(MclList& list, const std::string& path, int kind, int a = 0, int b = 0);
// True and the path when entry i exists.
bool MclListGetName(const MclList& list, int i, std::string& path);
// The audio samples of the list's song; below 1 when it cannot be decoded.
int64_t MclListGetSampleCount(const MclList& list);
void MclListFree(MclListHandle& list);

// ------------------------------------------------------------- file info --

struct MclFileInfo {
    double durationSeconds = 0;
};
bool MclGetFileInfo(const std::string& path, int flags, MclFileInfo& info);

// -------------------------------------------------------------- converter --

class MclConverter;
using MclConverterHandle = std::unique_ptr<MclConverter, void (*)(MclConverter*)>;

// What a source callback answers with, once per request.
struct MclSource;
void MclSourceSetFile(MclSource& src, const std::string& path);  // a clip or the song
void MclSourceSetImage(MclSource& src, const MclImage& img);     // one still frame (copied now)
void MclSourceFinished(MclSource& src);                          // no more of this kind

// Asked for each new source; n counts the requests from 0. Video: a clip
// plays (frames picked by time at the output rate, fitted to the frame by its
// display shape) until it ends; a still image serves exactly one frame; an
// answer of nothing lets the previous source serve once more. Audio: songs
// play one after the other; the next is asked for when one has been read to
// its end; anything but a file ends the sound (silence from there on).
using MclSourceFunc = std::function<void(MclSource& src, int n)>;
// Once per output frame, numbered from 0: `frame` holds the source's picture
// at the output size and is encoded as the callback leaves it (a picture of
// another size is fitted to the frame).
using MclVideoFunc = std::function<void(MclImage& frame, int64_t frameNumber)>;
// Once per audio frame handed to the encoder: samples in it, sample rate, channels.
using MclAudioFunc = std::function<void(int samples, int sampleRate, int channels)>;
// kind 1 before the first frame; 2 (frames only) and 3 (frames and remaining
// time) at most ten times a second while frames go; 4 with the percentage at
// every tenth of the song and with 100 when the file is complete; 0 at the
// end, whatever the outcome. `frame` and `samples` are those written so far.
using MclProgressFunc =
    std::function<void(MclConverter& h, int kind, int64_t frame, int64_t samples, int percent)>;
// An error during conversion: its code (MclGetErrorStr has the text) and the
// number of the frame being made. Writing 2 through `action` stops the
// conversion; otherwise a source that cannot be read is skipped. Errors of
// the output itself always stop it. Without this callback every error stops it.
using MclErrorFunc = std::function<void(int code, int frame, int* action)>;

MclConverterHandle MclCreate();
void MclFree(MclConverterHandle& h);
void MclFree(MclImageHandle& img);
void MclFree(MclTextHandle& text);

void MclAssignVideoSource(MclConverter& h, MclSourceFunc callback);
void MclAssignAudioSource(MclConverter& h, MclSourceFunc callback);
void MclAssignAudioFunc(MclConverter& h, MclAudioFunc callback);
void MclAssignVideoFunc(MclConverter& h, MclVideoFunc callback);
void MclAssignProgress(MclConverter& h, MclProgressFunc callback);
void MclAssignError(MclConverter& h, MclErrorFunc callback);

// -1 (any non-zero value): the sound ends with the video; 0: the songs play
// to their end after the last frame.
void MclAudioSetTruncateToVideo(MclConverter& h, int mode);
// 0 VCD (MPEG-1 352x288), 1 SVCD (MPEG-2 480x576), 2 DVD (MPEG-2 720x576), as
// the disc standards ask; the frame size becomes the format's own.
void MclSetFormatPreset(MclConverter& h, int preset, int flags);
// 24, 25, 30 or 50 frames a second, written as asked.
void MclVideoSetFrameRate(MclConverter& h, double framesPerSecond);
// Clip frames are always picked by time, so clips keep their duration; the
// value is kept but changes nothing.
void MclVideoSetKeepDuration(MclConverter& h, int keep);
// The frame size (normally the format's own); pictures are always 24-bit.
void MclVideoSetFormat(MclConverter& h, int width, int height, int bitsPerPixel);
// The output file; the sound goes into the same file (a different audio path
// is refused).
void MclVideoSetFileName(MclConverter& h, const std::string& path);
void MclAudioSetFileName(MclConverter& h, const std::string& path);

// Runs the whole job on the caller's thread; returns when the video is
// finished, ended (a source answered MclSourceFinished) or failed: 0, or the
// code of the last error (as MclGetError). The file is written as
// "<path>.part" and renamed to the path only when complete; a failed run
// removes it and leaves an older file of that name as it was.
int MclConvert(MclConverter& h);

// Called from inside one of the conversion's callbacks: the conversion stops
// once that callback returns, as after an error of the output itself (the
// error callback is told, the unfinished file is removed), and MclConvert
// returns `code` with `why` as its error text. Outside a conversion it does
// nothing.
void abortConversion(MclConverter& h, MclErrorCode code, const std::string& why);

// Seconds since MclConvert started (until it returned).
double MclGetElapsedTime(const MclConverter& h);
// Seconds still to go for `frames` frames in all (or, when frames is 0,
// `samples` samples) at the pace so far.
double MclGetRemainingTime(const MclConverter& h, int64_t frames, int64_t samples);
// "HH:MM:SS" (hours grow past two digits when needed; at most 15 characters).
std::string MclMakeTimeStr(double seconds);

}  // namespace mtv
