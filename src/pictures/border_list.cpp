/*
 * The list file is read as GB lines converted to UTF-8, and each name is kept with its full path
 * at the same position. pathAt and pathForIndexText turn a position into a path.
 */
#include "pictures/border_list.h"

#include "base/error.h"
#include "base/gb18030.h"
#include "base/numbers.h"
#include "base/text_lines.h"

#include <system_error>

namespace fs = std::filesystem;

namespace mtv {

std::string BorderList::pathAt(int position) const {
    // A negative or too-large position gives the empty path, for example "7" in a list of three.
    if (position < 0 || position >= count()) return {};
    return Paths[size_t(position)];
}

std::string BorderList::pathForIndexText(const std::string& borderIndex) const {
    return pathAt(parseInt32Or(borderIndex, 0));
}

std::string borderListOpenError(const fs::path& listFile, const std::string& reason) {
    return "无法打开边框列表文件 \"" + utf8FromPath(listFile) + "\"：" + reason;
}

void LoadBorderList(const fs::path& borderFolder, BorderList& lists) {
    const fs::path listFile = borderFolder / BorderListFileName;
    Lines names;
    try {
        names = readGbLinesAsUtf8(listFile);
    } catch (const Error& e) {
        // The reading error is rethrown with the list file's path in the message.
        throw Error(borderListOpenError(listFile, e.what()));
    }
    const std::string folder = utf8FromPath(borderFolder) + "/";
    // The lists are cleared only after a successful read, so a throw leaves them as they were.
    lists.Names.clear();
    lists.Paths.clear();
    for (auto& name : names) {
        lists.Paths.push_back(folder + name);
        lists.Names.push_back(std::move(name));
    }
}

void ensureBorderLibrary(const AppHome& home) { copyShippedFolder("frame", home.frameFolder()); }

}  // namespace mtv
