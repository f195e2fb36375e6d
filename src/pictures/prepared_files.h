#pragma once
// Where a photo's pre-processed copy lives: temp/{base}.jpg, or
// temp/{base}.jpg.jpg when the first name was already taken in that run.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace mtv {

// The photo's file name without its last extension (the text from the last
// dot of the file name on); a name without a dot keeps its whole name.
std::string preparedBaseName(std::string_view sourcePath);

// temp/{base}.jpg.
std::filesystem::path preparedTarget(const std::filesystem::path& tempFolder,
                                     std::string_view sourcePath);

// The file a pre-processing run writes: the target, or the target + ".jpg"
// when the target exists already.
std::filesystem::path preparedOutputFor(const std::filesystem::path& tempFolder,
                                        std::string_view sourcePath);

// The photo's pre-processed file: temp/{base}.jpg if it exists, else
// temp/{base}.jpg.jpg if that exists, else nothing.
std::optional<std::filesystem::path> lookUpPreparedFile(const std::filesystem::path& tempFolder,
                                                        std::string_view sourcePath);

}  // namespace mtv
