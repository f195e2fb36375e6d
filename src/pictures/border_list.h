#pragma once
// The border library: the folder `frame` in the application home, whose list
// file (also named `frame`) names one border picture per line, relative to
// the folder. A border is known everywhere by its 0-based position.
#include "base/app_home.h"

#include <filesystem>
#include <string>
#include <vector>

namespace mtv {

inline constexpr const char* BorderListFileName = "frame";

struct BorderList {
    std::vector<std::string> Names;  // as written in the list file, shown to the user
    std::vector<std::string> Paths;  // the border folder's path + "/" + name

    int count() const { return int(Names.size()); }
    bool empty() const { return Names.empty(); }
    // The path at a position; empty outside the list, which means "no border".
    std::string pathAt(int position) const;
    // A photo's border by its BorderIndex text as the generator reads it: an
    // empty or non-numeric text counts as 0.
    std::string pathForIndexText(const std::string& borderIndex) const;
};

// Reads the border folder's list file into the two lists, in file order.
// A missing or unreadable list file throws mtv::Error with the file-open
// message and leaves the lists as they were.
void LoadBorderList(const std::filesystem::path& borderFolder, BorderList& lists);

// The message LoadBorderList reports for a list file it cannot open.
std::string borderListOpenError(const std::filesystem::path& listFile, const std::string& reason);

// Copies the shipped border library into the home's `frame` folder when the
// home has none (no folder, or an empty one). Failures are left for
// LoadBorderList to report.
void ensureBorderLibrary(const AppHome& home);

}  // namespace mtv
