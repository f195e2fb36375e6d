#pragma once
// What every program of the project does first.
namespace mtv {

// Before any Qt application object: a UTF-8 LC_CTYPE (libmediainfo opens file
// names with Chinese characters only under one), memory kept for reuse by
// the allocator, and an offscreen platform when there is no display.
void prepareProcess();

// After the Qt application object exists: the default faces of the project
// ("楷体_GB2312", "Arial", ...) resolve to installed fonts.
void prepareFonts();

}  // namespace mtv
