#pragma once
// Where a photo's pre-processed copy lives in `temp`, and which photo a copy
// belongs to. A copy is named temp/{base}.jpg, or temp/{base}.jpg.jpg when the
// first name is held by another photo's copy, or temp/{base}.{hash}.jpg when
// both are: every photo has a copy of its own. Each copy records the photo it
// was made from, so a look-up never takes another photo's copy; a copy of an
// earlier version has no record and is taken as before.
#include <array>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace mtv {

// The photo's file name without its last extension (the text from the last
// dot of the file name on); a name without a dot keeps its whole name.
std::string preparedBaseName(std::string_view sourcePath);

// The picture text under which a copy records its photo.
inline constexpr const char* PreparedSourceKey = "mtvmaker-source";

// The record a copy of this photo carries: its path, blanks around it
// removed, percent-encoded so that the picture text keeps it byte for byte.
std::string preparedSourceRecord(std::string_view sourcePath);

// The record a file carries, read from its header without decoding the
// picture; nothing for a file without one (an earlier version's copy, or
// not a copy at all).
std::optional<std::string> recordedSourceOf(const std::filesystem::path& file);

// The names a photo's copy may have, in order: {base}.jpg, {base}.jpg.jpg,
// {base}.{8 hex digits of a stable hash of the path}.jpg.
std::array<std::filesystem::path, 3> preparedCandidates(const std::filesystem::path& tempFolder,
                                                        std::string_view sourcePath);

// The file a pre-processing run writes: the first candidate that is free or
// already this photo's copy. Nothing when every candidate holds another
// photo's copy.
std::optional<std::filesystem::path> preparedOutputFor(const std::filesystem::path& tempFolder,
                                                       std::string_view sourcePath);

// The photo's copy: the first candidate that records this photo; else the
// first of the two old names that holds a copy with no record; else nothing.
std::optional<std::filesystem::path> lookUpPreparedFile(const std::filesystem::path& tempFolder,
                                                        std::string_view sourcePath);

// Removes from `temp` the copies of photos no longer listed and the
// temporaries of interrupted copy writes. Only files that record a photo are
// copies; a file with no record, a store file and any of `keep` (the listed
// photos' own files, as weakly canonical paths) stay.
void removeOrphanedCopies(const std::filesystem::path& tempFolder,
                          const std::vector<std::string>& listedSources,
                          const std::set<std::filesystem::path>& keep);

}  // namespace mtv
