/*
 * Names and finds the pre-processed copies of photos in the temp folder. Each source has three
 * candidate names: base.jpg, base.jpg.jpg and base.<hash>.jpg. A copy stores its trimmed,
 * percent-encoded source path under PreparedSourceKey. preparedOutputFor picks a free name or the
 * photo's own, lookUpPreparedFile finds the photo's copy, and removeOrphanedCopies deletes copies
 * recorded for sources no longer listed.
 */
#include "pictures/prepared_files.h"

#include "base/gb18030.h"
#include "base/numbers.h"
#include "base/text_lines.h"

#include <QByteArray>
#include <QImageReader>
#include <cstdint>
#include <cstdio>
#include <system_error>

namespace fs = std::filesystem;

namespace mtv {
namespace {

bool isFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

// FNV-1a: the same path gives the same name on every machine and run.
uint32_t stableHash(std::string_view text) {
    // These are the 32-bit FNV offset basis and prime; the multiply wraps modulo 2^32 in uint32_t.
    uint32_t h = 2166136261u;
    for (const unsigned char c : text) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

std::string hashText(std::string_view text) {
    char hex[9];
    // Eight lowercase hex digits plus the terminator fill hex[9] exactly.
    std::snprintf(hex, sizeof hex, "%08x", unsigned(stableHash(text)));
    return hex;
}

bool endsWith(std::string_view text, std::string_view tail) {
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

}  // namespace

std::string preparedBaseName(std::string_view sourcePath) {
    // Only '/' separates folders, and the last dot ends the name. "/a/b/IMG.01.JPG" gives
    // "IMG.01", a name without a dot is kept whole, and ".jpg" gives "".
    const size_t slash = sourcePath.rfind('/');
    std::string_view name =
        slash == std::string_view::npos ? sourcePath : sourcePath.substr(slash + 1);
    const size_t dot = name.rfind('.');
    if (dot != std::string_view::npos) name = name.substr(0, dot);
    return std::string(name);
}

std::string preparedSourceRecord(std::string_view sourcePath) {
    const std::string_view trimmed = trimControl(sourcePath);
    // Percent-encoding keeps the record plain ASCII in the image's text field, whatever the path's
    // characters.
    return QByteArray(trimmed.data(), qsizetype(trimmed.size())).toPercentEncoding().toStdString();
}

std::optional<std::string> recordedSourceOf(const fs::path& file) {
    if (!isFile(file)) return std::nullopt;
    QImageReader reader(qs(utf8FromPath(file)));
    const QString text = reader.text(PreparedSourceKey);
    // A missing or empty key gives nullopt, so an unrecorded copy and a file with no text read the
    // same.
    if (text.isEmpty()) return std::nullopt;
    return text.toStdString();
}

std::array<fs::path, 3> preparedCandidates(const fs::path& tempFolder,
                                           std::string_view sourcePath) {
    const std::string base = preparedBaseName(sourcePath);
    // The hash is of the trimmed path. Two photos with the same base name in different folders get
    // different third names.
    return {tempFolder / pathFromUtf8(base + ".jpg"), tempFolder / pathFromUtf8(base + ".jpg.jpg"),
            tempFolder / pathFromUtf8(base + "." + hashText(trimControl(sourcePath)) + ".jpg")};
}

std::optional<fs::path> preparedOutputFor(const fs::path& tempFolder, std::string_view sourcePath) {
    const std::string own = preparedSourceRecord(sourcePath);
    for (const fs::path& candidate : preparedCandidates(tempFolder, sourcePath)) {
        std::error_code ec;
        // symlink_status makes a dangling link count as taken. When all three names hold other
        // photos' copies, the result is nullopt.
        if (!fs::exists(fs::symlink_status(candidate, ec))) return candidate;
        // An unrecorded copy never equals own, so it is never chosen to be overwritten.
        if (recordedSourceOf(candidate) == own) return candidate;
    }
    return std::nullopt;
}

std::optional<fs::path> lookUpPreparedFile(const fs::path& tempFolder,
                                           std::string_view sourcePath) {
    const std::string own = preparedSourceRecord(sourcePath);
    const auto candidates = preparedCandidates(tempFolder, sourcePath);
    std::optional<fs::path> unrecorded;
    for (size_t i = 0; i < candidates.size(); ++i) {
        if (!isFile(candidates[i])) continue;
        const auto record = recordedSourceOf(candidates[i]);
        // The photo's own copy wins at any of the three names. Failing that, the first unrecorded
        // copy among the first two names is used.
        if (record == own) return candidates[i];
        // Only the two old names were ever written without a record.
        if (!record && i < 2 && !unrecorded) unrecorded = candidates[i];
    }
    return unrecorded;
}

void removeOrphanedCopies(const fs::path& tempFolder, const std::vector<std::string>& listedSources,
                          const std::set<fs::path>& keep) {
    std::set<std::string> listed;
    // Sources are compared in record form, the same form recordedSourceOf returns.
    for (const auto& source : listedSources) listed.insert(preparedSourceRecord(source));
    std::error_code ec;
    for (fs::directory_iterator it(tempFolder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path file = it->path();
        const std::string name = file.filename().string();
        std::error_code ignored;
        if (it->is_symlink(ignored) || !it->is_regular_file(ignored)) continue;
        // keep is matched by weakly_canonical path, so its entries must be given in that form to
        // be spared.
        if (keep.count(fs::weakly_canonical(file, ignored))) continue;
        // This catches an atomic write's temporary file whose name before the marker ends in
        // ".jpg". Such files are always removed.
        const bool copyTemporary =
            isAtomicTemporaryName(name) &&
            endsWith(name.substr(0, name.rfind(AtomicTemporaryMarker)), ".jpg");
        bool orphan = false;
        if (!copyTemporary && endsWith(name, ".jpg")) {
            const auto record = recordedSourceOf(file);
            // An unrecorded .jpg is kept. Only a copy whose record names no listed source is an
            // orphan.
            orphan = record && !listed.count(*record);
        }
        if (copyTemporary || orphan) fs::remove(file, ignored);
    }
}

}  // namespace mtv
