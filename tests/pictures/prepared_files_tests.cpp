// Names and look-up of the pre-processed copies in `temp`.
#include "base/gb18030.h"
#include "pictures/prepared_files.h"
#include "support/temp_folder.h"

#include <QImage>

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

// A copy that records a photo, as pre-processing writes it.
void writeCopy(const std::filesystem::path& file, const std::string& source) {
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    picture.setText(PreparedSourceKey, qs(preparedSourceRecord(source)));
    ASSERT_TRUE(picture.save(qs(utf8FromPath(file)), "JPEG"));
}

TEST(PreparedFiles, TheRecordKeepsThePathByteForByte) {
    test::TempFolder temp;
    for (const std::string source : {"/x/a.jpg", "/照片/春节  全家福.jpg", "/a: b/c\td.png"}) {
        writeCopy(temp / "copy.jpg", source);
        EXPECT_EQ(recordedSourceOf(temp / "copy.jpg"), preparedSourceRecord(source)) << source;
    }
    EXPECT_EQ(preparedSourceRecord("  /x/a.jpg "), preparedSourceRecord("/x/a.jpg"));
    EXPECT_NE(preparedSourceRecord("/x/a.jpg"), preparedSourceRecord("/x/a  .jpg"));
    test::writeBytes(temp / "plain.jpg", "no picture at all");
    EXPECT_FALSE(recordedSourceOf(temp / "plain.jpg"));
    EXPECT_FALSE(recordedSourceOf(temp / "absent.jpg"));
}

TEST(PreparedFiles, TheThirdNameIsStableAndDiffersByPath) {
    const auto one = preparedCandidates("/t", "/x/a.bmp");
    EXPECT_EQ(one[0], "/t/a.jpg");
    EXPECT_EQ(one[1], "/t/a.jpg.jpg");
    EXPECT_EQ(one[2], preparedCandidates("/t", " /x/a.bmp ")[2]);
    EXPECT_NE(one[2], preparedCandidates("/t", "/y/a.bmp")[2]);
    EXPECT_EQ(one[2].filename().string().size(), std::string("a.12345678.jpg").size());
}

TEST(PreparedFiles, OutputTakesTheFirstNameFreeOrOwn) {
    test::TempFolder temp;
    const auto names = preparedCandidates(temp.path(), "/z/a.wmf");
    EXPECT_EQ(preparedOutputFor(temp.path(), "/x/a.bmp"), temp / "a.jpg");
    test::writeBytes(temp / "a.jpg", "first, of an earlier version");
    EXPECT_EQ(preparedOutputFor(temp.path(), "/y/a.jpg"), temp / "a.jpg.jpg");
    writeCopy(temp / "a.jpg.jpg", "/y/a.jpg");
    EXPECT_EQ(preparedOutputFor(temp.path(), "/y/a.jpg"), temp / "a.jpg.jpg");  // its own
    // A third photo of that base no longer overwrites the second one's copy.
    EXPECT_EQ(preparedOutputFor(temp.path(), "/z/a.wmf"), names[2]);
    writeCopy(names[2], "/somebody/else.png");
    EXPECT_FALSE(preparedOutputFor(temp.path(), "/z/a.wmf"));
}

TEST(PreparedFiles, LookUpTakesTheOwnCopyThenAnOldUnrecordedOne) {
    test::TempFolder temp;
    EXPECT_FALSE(lookUpPreparedFile(temp.path(), "/p/a.bmp"));
    test::writeBytes(temp / "a.jpg.jpg", "second");
    EXPECT_EQ(lookUpPreparedFile(temp.path(), "/p/a.bmp"), temp / "a.jpg.jpg");
    test::writeBytes(temp / "a.jpg", "first");
    EXPECT_EQ(lookUpPreparedFile(temp.path(), "/p/a.bmp"), temp / "a.jpg");
    // Another photo's copy is never taken; the photo's own wins over old ones.
    writeCopy(temp / "a.jpg", "/q/a.png");
    EXPECT_EQ(lookUpPreparedFile(temp.path(), "/p/a.bmp"), temp / "a.jpg.jpg");
    const auto third = preparedCandidates(temp.path(), "/p/a.bmp")[2];
    writeCopy(third, "/p/a.bmp");
    EXPECT_EQ(lookUpPreparedFile(temp.path(), "/p/a.bmp"), third);
    writeCopy(temp / "a.jpg.jpg", "/r/a.gif");
    EXPECT_EQ(lookUpPreparedFile(temp.path(), "/s/a.bmp"), std::nullopt);
    // A folder of that name is not a pre-processed file.
    std::filesystem::create_directory(temp / "b.jpg");
    EXPECT_FALSE(lookUpPreparedFile(temp.path(), "/p/b.png"));
}

}  // namespace
}  // namespace mtv
