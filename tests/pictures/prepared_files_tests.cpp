// Names and look-up of the pre-processed copies in `temp`.
#include "base/gb18030.h"
#include "pictures/prepared_files.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

namespace mtv {
namespace {

TEST(PreparedFiles, BaseNameDropsOnlyTheLastExtensionOfTheFileName) {
    const struct {
        const char* source;
        const char* base;
    } cases[] = {
        {"/photos/a.jpg", "a"},
        {"/photos/holiday", "holiday"},       // no extension: the whole name
        {"/photos/v1.2/holiday", "holiday"},  // a dot in a folder name is not an extension
        {"/photos/a.b.c", "a.b"},
        {"/photos/.hidden", ""},
        {"/照片/春节 全家福.JPEG", "春节 全家福"},
        {"a.bmp", "a"},
    };
    for (const auto& c : cases) EXPECT_EQ(preparedBaseName(c.source), c.base) << c.source;
}

TEST(PreparedFiles, OutputTakesTheDoubledNameOnlyWhenTheFirstIsTaken) {
    test::TempFolder temp;
    EXPECT_EQ(preparedOutputFor(temp.path(), "/x/a.bmp"), temp / "a.jpg");
    test::writeBytes(temp / "a.jpg", "first");
    EXPECT_EQ(preparedOutputFor(temp.path(), "/y/a.jpg"), temp / "a.jpg.jpg");
    test::writeBytes(temp / "a.jpg.jpg", "second");
    // A third photo of the same base overwrites the doubled name.
    EXPECT_EQ(preparedOutputFor(temp.path(), "/z/a.wmf"), temp / "a.jpg.jpg");
}

TEST(PreparedFiles, LookUpPrefersTheSingleNameThenTheDoubledOne) {
    test::TempFolder temp;
    EXPECT_FALSE(lookUpPreparedFile(temp.path(), "/p/a.bmp"));
    test::writeBytes(temp / "a.jpg.jpg", "second");
    EXPECT_EQ(lookUpPreparedFile(temp.path(), "/p/a.bmp"), temp / "a.jpg.jpg");
    test::writeBytes(temp / "a.jpg", "first");
    EXPECT_EQ(lookUpPreparedFile(temp.path(), "/p/a.bmp"), temp / "a.jpg");
    // A folder of that name is not a pre-processed file.
    std::filesystem::create_directory(temp / "b.jpg");
    EXPECT_FALSE(lookUpPreparedFile(temp.path(), "/p/b.png"));
}

}  // namespace
}  // namespace mtv
