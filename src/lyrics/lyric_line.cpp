/*
 * Parses one KSC line of the form .add('start', 'end', 'text', 'durations'); into a TLyricRW.
 * ParseLine cuts the quoted fields in order, reads the durations and splits the text into as many
 * pieces as there are durations. It chains the pieces from the line's start and measures each
 * piece with the lyric font. Only then does it commit everything to the object, so a throw leaves
 * the previous line in place. ScaleDurations turns weight-like durations into times, and WordAt
 * and SungWidth map a playback time to a piece and to sung pixels. Sums that could overflow go
 * through wrap32.
 */
#include "lyrics/lyric_line.h"

#include "base/fonts.h"
#include "base/gb18030.h"
#include "base/numbers.h"
#include "lyrics/gb_bytes.h"
#include "lyrics/int32_wrap.h"
#include "lyrics/lyric_time.h"

#include <QFontMetrics>
#include <algorithm>

namespace mtv {
namespace {

constexpr auto npos = std::string_view::npos;
constexpr std::string_view AddMarker = ".add('";
constexpr std::string_view FieldSeparator = "', ";
constexpr std::string_view FieldEnd = "',";

bool contains(std::string_view text, std::string_view part) { return text.find(part) != npos; }

// The field that starts after the opening quote of `body` and ends before
// `end`; empty when `end` is missing.
std::string_view quotedField(std::string_view body, std::string_view end) {
    const size_t i = body.find(end);
    // The check i < 1 also rejects an end mark at the very start, where no opening quote can
    // precede the field.
    return i == npos || i < 1 ? std::string_view() : body.substr(1, i - 1);
}

// What follows the first field separator; nothing when it is missing.
std::string_view afterSeparator(std::string_view body) {
    const size_t i = body.find(FieldSeparator);
    return i == npos ? std::string_view() : body.substr(i + FieldSeparator.size());
}

std::string cutPiece(std::string_view piece) {
    // Pieces are capped at MaxPieceBytes (20); the cut is by bytes, so it can fall inside a
    // double-byte character.
    return std::string(piece.substr(0, TLyricRW::MaxPieceBytes));
}

// The bracketed form: each piece lies between the first "[" and the first "]"
// of the text that remains.
SplitResult splitBracketed(std::string_view text, int32_t wordCount) {
    SplitResult out;
    out.Pieces.reserve(size_t(wordCount));
    std::string_view rest = text;
    for (int32_t i = 0; i < wordCount; ++i) {
        const size_t open = gbFindChar(rest, '[');
        const size_t close = gbFindChar(rest, ']');
        std::string piece;
        if (open != npos && close != npos && open < close)
            piece = cutPiece(rest.substr(open + 1, close - open - 1));
        // Each step drops everything through the first "]", so a pair with "[" missing or after
        // "]" still uses up one piece, left empty; once no "]" remains, the remaining pieces are
        // empty. Example: "[La ][La ]" with 3 words gives "La ", "La " and "".
        rest = close == npos ? std::string_view() : rest.substr(close + 1);
        out.DisplayText += piece;
        out.Pieces.push_back(std::move(piece));
    }
    return out;
}

// A singer mark opened by `open` and closed by `close` (":]" or ":)"): the
// slice after the opening character, as long as the closing mark's 1-based
// position minus one.
bool takeSingerMark(std::string_view text, char open, std::string_view close,
                    std::string_view& mark, std::string_view& rest) {
    const size_t o = gbFindChar(text, open);
    const size_t c = text.find(close);
    if (o == npos || c == npos) return false;
    mark = slice(text, o + 1, c);
    rest = text.substr(c + close.size());
    return true;
}

// The character form: two bytes a piece, after an optional singer mark.
SplitResult splitCharacters(std::string_view text, int32_t wordCount) {
    SplitResult out;
    out.Pieces.reserve(size_t(wordCount));
    std::string_view mark, rest;
    if (takeSingerMark(text, '[', ":]", mark, rest) ||
        takeSingerMark(text, '(', ":)", mark, rest)) {
        // The singer mark becomes the first piece and is shown in full, though the stored piece is
        // capped.
        out.DisplayText = std::string(mark);
        out.Pieces.push_back(cutPiece(mark));
    } else {
        // Without a mark the first piece is the first two bytes; e.g. three Chinese characters
        // with wordCount 3 give one character per piece.
        out.Pieces.emplace_back(slice(text, 0, 2));
        out.DisplayText = out.Pieces.front();
        rest = slice(text, 2);
    }
    for (int32_t i = 1; i < wordCount; ++i) {
        std::string piece(slice(rest, 0, 2));
        rest = slice(rest, 2);
        out.DisplayText += piece;
        out.Pieces.push_back(std::move(piece));
    }
    return out;
}

// The comma-separated durations, each a whole number.
std::vector<LyricWord> readDurations(std::string_view durations) {
    std::vector<LyricWord> words;
    // There is one entry per comma plus one, so the result is never empty; a field that is not a
    // whole number throws through requireInt32.
    words.reserve(size_t(std::count(durations.begin(), durations.end(), ',')) + 1);
    for (;;) {
        const size_t comma = durations.find(',');
        LyricWord word;
        word.DurationMs = requireInt32(durations.substr(0, comma));
        words.push_back(word);
        if (comma == npos) break;
        durations = durations.substr(comma + 1);
    }
    return words;
}

}  // namespace

// The default font is resolved at construction so that ParseLine can measure before any SetFont.
TLyricRW::TLyricRW() : qFont_(projectFont(font_.Name, font_.Size, true)) {}

void TLyricRW::SetFont(const std::string& name, int size, ColourValue colour) {
    font_.Name = name;
    font_.Colour = colour;
    font_.Size = size;
    qFont_ = projectFont(name, size, true);
}

void TLyricRW::SetPosition(int32_t x, int32_t y) {
    X = x;
    Y = y;
}

bool TLyricRW::ParseLine(std::string_view line) {
    const std::string_view l = trimControl(line);
    const size_t marker = l.find(AddMarker);
    if (marker == npos) return false;

    // From the opening quote up to the two closing characters ");".
    const size_t quote = marker + AddMarker.size() - 1;
    const size_t bodyEnd = l.size() >= 2 ? l.size() - 2 : 0;
    std::string_view body = quote < bodyEnd ? l.substr(quote, bodyEnd - quote) : std::string_view();

    const int32_t startMs = ParseTime(quotedField(body, FieldSeparator));
    body = afterSeparator(body);
    const int32_t endMs = ParseTime(quotedField(body, FieldSeparator));
    body = afterSeparator(body);
    const std::string_view rawText = quotedField(body, FieldEnd);
    body = afterSeparator(body);
    const std::string_view durations = contains(body, FieldEnd)
                                           ? quotedField(body, FieldEnd)
                                           : slice(body, 1, body.size() >= 2 ? body.size() - 2 : 0);

    std::vector<LyricWord> words = readDurations(durations);
    const int32_t wordCount = int32_t(words.size());
    // SplitText returns exactly wordCount pieces, so the width loop below can index Pieces by
    // word.
    SplitResult split = SplitText(rawText, wordCount);
    ChainWords(words, startMs);

    const QFontMetrics metrics(qFont_);
    for (int32_t i = 0; i < wordCount; ++i) {
        words[size_t(i)].Width = metrics.horizontalAdvance(qStringFromGb(split.Pieces[size_t(i)]));
        words[size_t(i)].Height = metrics.height();
    }

    // Nothing is assigned to the object until this point, after every step that can throw.
    RawText = std::string(rawText);
    WordCount = wordCount;
    StartMs = startMs;
    EndMs = endMs;
    // End minus start is taken in 64 bits and then wrapped to 32.
    DurationMs = wrap32(int64_t(endMs) - startMs);
    Words = std::move(words);
    Pieces = std::move(split.Pieces);
    DisplayText = std::move(split.DisplayText);
    // Words is never empty here because readDurations returns at least one entry, so front() is
    // valid.
    LineHeight = Words.front().Height;
    LineWidth = metrics.horizontalAdvance(qStringFromGb(DisplayText));
    // Scaling changes only the times, so the widths measured above stay valid.
    ScaleDurations(Words, StartMs, DurationMs);
    return true;
}

SplitResult SplitText(std::string_view text, int32_t wordCount) {
    const bool hasOpen = gbFindChar(text, '[') != npos;
    const bool bracketed = hasOpen && (contains(text, " ]") ||
                                       (gbFindChar(text, ']') != npos && !contains(text, ":]")));
    return bracketed ? splitBracketed(text, wordCount) : splitCharacters(text, wordCount);
}

void ChainWords(std::vector<LyricWord>& words, int32_t startMs) {
    int32_t start = startMs;
    for (auto& word : words) {
        word.StartMs = start;
        word.EndMs = wrap32(int64_t(start) + word.DurationMs);
        start = word.EndMs;
    }
}

void ScaleDurations(std::vector<LyricWord>& words, int32_t lineStartMs, int32_t lineDurationMs) {
    if (words.empty()) return;
    const auto count = int64_t(words.size());
    const auto small = std::count_if(words.begin(), words.end(), [](const LyricWord& w) {
        return w.DurationMs < TLyricRW::WeightThresholdMs;
    });
    // Example: durations 10, 20 and 500 have two of three under 40 ms (count - 1), so they are
    // weights; durations 10, 500 and 600 have only one, so they stay as times.
    if (small < count - 1) return;
    int32_t sum = 0;
    for (const auto& word : words) sum = wrap32(int64_t(sum) + word.DurationMs);
    for (auto& word : words) {
        // Weights that say nothing (summing to 0) share the line equally.
        word.DurationMs =
            sum == 0 ? wrap32(lineDurationMs / count)
                     : wrap32(int64_t(wrap32(int64_t(word.DurationMs) * lineDurationMs)) / sum);
    }
    ChainWords(words, lineStartMs);
}

WordPosition TLyricRW::WordAt(int32_t t) const {
    for (size_t i = 0; i < Words.size(); ++i) {
        // Neighbouring pieces share a boundary time, so a time on the boundary belongs to the
        // earlier piece; a time that no piece covers gives index -1.
        if (Words[i].StartMs <= t && t <= Words[i].EndMs)
            return {int(i), wrap32(int64_t(t) - Words[i].StartMs)};
    }
    return {};
}

int32_t TLyricRW::SungWidth(int32_t t) const {
    if (t >= EndMs) return LineWidth;
    const WordPosition at = WordAt(t);
    // A time that no piece covers also counts as the whole line sung.
    if (at.index < 0) return LineWidth;
    int64_t width = 0;
    for (int i = 0; i < at.index; ++i) width += Words[size_t(i)].Width;
    const LyricWord& word = Words[size_t(at.index)];
    // A piece of no length found at its start is also at its end: complete.
    width +=
        word.DurationMs == 0 ? word.Width : int64_t(word.Width) * at.offsetMs / word.DurationMs;
    return wrap32(width);
}

void TLyricRW::KeepAsPrevious() {
    PrevX = X;
    PrevY = Y;
    PrevWidth = LineWidth;
    PrevText = DisplayText;
    PrevEndMs = EndMs;
}

void TLyricRW::SetLeadIn(bool flag) {
    LeadIn = flag;
    // Only switching the lead-in on resets the previous end; switching it off keeps the end.
    if (flag) PrevEndMs = 0;
}

}  // namespace mtv
