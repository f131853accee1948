/*
 * Checks how FileUtils finds, reads, writes and moves files across two asset folders and one
 * writable folder. Bare names are searched for in the asset folders in order, while saved files
 * are reached by their full path. The fixture sets fresh folders on the shared FileUtils before a
 * test and clears them afterwards, so no test sees another's files. Results are often checked on
 * disk through TempFolder, apart from the code under test.
 */
#include <gtest/gtest.h>

#include "engine/platform/FileUtils.h"
#include "tests/platform/TempFolder.h"

using namespace vx;
using vx::testing::TempFolder;

namespace {

class FileUtilsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        files->setSearchPaths({first.path(), second.path()});
        files->setWritablePath(writable.path());
    }
    // Runs before the fixture's folders are destroyed, so the shared object is not left pointing
    // at deleted paths.
    void TearDown() override {
        files->setSearchPaths({});
        files->setWritablePath("");
    }

    FileUtils* files = FileUtils::getInstance();
    TempFolder first, second, writable;
};

TEST_F(FileUtilsTest, BareNamesResolveToTheFirstAssetRootHoldingThem) {
    first.put("both.png", "1");
    second.put("both.png", "2");
    second.put("second.png", "2");

    EXPECT_EQ(files->fullPathForFilename("both.png"), first / "both.png");
    EXPECT_EQ(files->fullPathForFilename("second.png"), second / "second.png");
    EXPECT_EQ(files->fullPathForFilename("missing.png"), "");
    EXPECT_EQ(files->fullPathForFilename(""), "");

    // The same name now gives the other file: the order of the folders decides, and an earlier
    // answer must not be kept.
    files->setSearchPaths({second.path(), first.path()});
    EXPECT_EQ(files->fullPathForFilename("both.png"), second / "both.png");
    TempFolder front;
    front.put("both.png", "0");
    // The true puts the folder ahead of those already listed.
    files->addSearchPath(front.path(), true);
    EXPECT_EQ(files->getSearchPaths().front(), front.path());
    EXPECT_EQ(files->getStringFromFile("both.png"), "0");
}

TEST_F(FileUtilsTest, FullPathsComeBackAsGivenAndFoldersEndInASlash) {
    // This file does not exist: a full path is returned without a look at the disk.
    EXPECT_EQ(files->fullPathForFilename("/nowhere/x.png"), "/nowhere/x.png");
    EXPECT_TRUE(files->isAbsolutePath("/a"));
    EXPECT_FALSE(files->isAbsolutePath("a/b"));

    std::string bare = writable.path();
    // Takes off the final slash, which both setters have to add again.
    bare.pop_back();
    files->setWritablePath(bare);
    EXPECT_EQ(files->getWritablePath(), writable.path());
    files->setSearchPaths({bare});
    EXPECT_EQ(files->getSearchPaths(), std::vector<std::string>{writable.path()});
}

TEST_F(FileUtilsTest, BareNameNeverResolvesToTheWritableFolder) {
    first.put("NailPaintData1.plist", "packaged");
    writable.put("NailPaintData1.plist", "saved");
    writable.put("OnlySaved.png", "saved");

    EXPECT_EQ(files->fullPathForFilename("NailPaintData1.plist"), first / "NailPaintData1.plist");
    // The file is there, but a bare name does not lead to it. The full path below does.
    EXPECT_EQ(files->fullPathForFilename("OnlySaved.png"), "");
    EXPECT_FALSE(files->isFileExist("OnlySaved.png"));
    EXPECT_TRUE(files->isFileExist(writable / "OnlySaved.png"));

    // Not even when the writable folder is also listed as an asset root.
    files->setSearchPaths({writable.path(), first.path()});
    EXPECT_EQ(files->fullPathForFilename("NailPaintData1.plist"), first / "NailPaintData1.plist");
    EXPECT_EQ(files->fullPathForFilename("OnlySaved.png"), "");
}

TEST_F(FileUtilsTest, NamesAreUsedExactly) {
    const char* names[] = {
        "fist_Front (2).png", "braceleat_ (1).png",    "Salt & Pepper.png", "Bride's Veil.png",
        "double  blank.png",  "view4_up-panel.pn.png", "Case.png"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        // The file's content is its own name, so reading it back proves that exactly this file was
        // found.
        ASSERT_TRUE(files->writeStringToFile(name, first / name));
        EXPECT_EQ(files->fullPathForFilename(name), first / name);
        EXPECT_EQ(files->getStringFromFile(name), name);
    }
    // Each differs from a real name by letter case, a blank or a missing part. None may be matched
    // by trimming or folding.
    const char* nearMisses[] = {"case.png",           "CASE.png",  "double blank.png", "fist_Front(2).png",
                                "view4_up-panel.png", " Case.png", "Case.png "};
    for (const char* name : nearMisses) {
        SCOPED_TRACE(name);
        EXPECT_EQ(files->fullPathForFilename(name), "");
    }
}

TEST_F(FileUtilsTest, ExistsOnlyForReadableRegularFiles) {
    // An empty file still counts as existing.
    writable.put("file.png", "");
    std::filesystem::create_directory(writable / "folder.png");
    EXPECT_TRUE(files->isFileExist(writable / "file.png"));
    EXPECT_FALSE(files->isFileExist(writable / "folder.png"));
    EXPECT_FALSE(files->isFileExist(writable / "missing.png"));
    EXPECT_FALSE(files->isFileExist(""));
}

TEST_F(FileUtilsTest, WritesReplaceWholeFilesAndLeaveNoTemporaries) {
    std::string target = writable / "Image_Save.png";
    // Zero bytes and line ends would show up a write that stops at a zero or treats the data as
    // text.
    std::vector<uint8_t> binary = {0, 1, 2, 0, 255, '\n', '\r', 0};
    ASSERT_TRUE(files->writeStringToFile("first version, longer than the second", target));
    // The new content is shorter than the old, so bytes left over from the first write would be
    // noticed.
    ASSERT_TRUE(files->writeDataToFile(binary, target));
    EXPECT_EQ(files->getDataFromFile(target), binary);
    EXPECT_EQ(writable.names(), std::set<std::string>{"Image_Save.png"});

    // A failed write reports failure and leaves nothing behind.
    std::filesystem::create_directory(writable / "taken");
    // Gives the folder some content, so the check at the end can tell that the failed write left
    // it alone.
    writable.put("taken/inner", "x");
    // Four targets that cannot be written: an existing folder, a path with a missing parent, a
    // relative name and the writable folder itself.
    EXPECT_FALSE(files->writeStringToFile("data", writable / "taken"));
    EXPECT_FALSE(files->writeStringToFile("data", writable / "no-such-folder/file"));
    EXPECT_FALSE(files->writeStringToFile("data", "relative.png"));
    EXPECT_FALSE(files->writeStringToFile("data", writable.path()));
    EXPECT_EQ(writable.names(), (std::set<std::string>{"Image_Save.png", "taken"}));
    EXPECT_EQ(writable.read("taken/inner"), "x");
}

TEST_F(FileUtilsTest, ASaveClearsWhatAKilledSaveOfTheSameFileLeft) {
    // What a save killed between writing and renaming leaves, and files that
    // only look like it: those of other targets, and the game's own.
    writable.put(".record.plist.tmp", "half a save");
    writable.put(".other.plist.tmp", "another file's half save");
    writable.put("record.plist.tmp", "not hidden: not ours");
    writable.put(".record.plist.tmp2", "not the name we use");
    // The link has the temporary name used for linked.plist. Writing through it would change the
    // file outside, so the save must remove the link itself.
    std::filesystem::create_symlink(writable / "outside", writable / ".linked.plist.tmp");
    writable.put("outside", "what the link points to");

    ASSERT_TRUE(files->writeStringToFile("whole", writable / "record.plist"));
    ASSERT_TRUE(files->writeStringToFile("whole too", writable / "linked.plist"));
    EXPECT_EQ(writable.read("record.plist"), "whole");
    // Saving record.plist clears .record.plist.tmp, a dot before the name and .tmp after it. Names
    // that differ from this by one part stay.
    EXPECT_EQ(writable.names(),
              (std::set<std::string>{"record.plist", "linked.plist", "outside", ".other.plist.tmp",
                                     "record.plist.tmp", ".record.plist.tmp2"}));
    EXPECT_EQ(writable.read("outside"), "what the link points to");
    EXPECT_EQ(writable.read(".other.plist.tmp"), "another file's half save");
}

TEST_F(FileUtilsTest, CopyRemoveAndCreateDirectory) {
    first.put("NailPaintData2.plist", "empty record");
    writable.put("NailPaintData2.plist", "painted record");
    // The bare source name means the packaged file although the writable folder holds one of the
    // same name, so the copy resets the saved record.
    ASSERT_TRUE(files->copyFile("NailPaintData2.plist", writable / "NailPaintData2.plist"));
    EXPECT_EQ(writable.read("NailPaintData2.plist"), "empty record");
    // With no source, no empty target may be left behind.
    EXPECT_FALSE(files->copyFile("missing.plist", writable / "copy.plist"));
    EXPECT_FALSE(writable.has("copy.plist"));

    EXPECT_TRUE(files->removeFile(writable / "NailPaintData2.plist"));
    EXPECT_FALSE(writable.has("NailPaintData2.plist"));
    // Nothing is left to remove, which counts as a failure. The packaged file of the same name is
    // not touched.
    EXPECT_FALSE(files->removeFile(writable / "NailPaintData2.plist"));
    EXPECT_TRUE(first.has("NailPaintData2.plist"));

    EXPECT_TRUE(files->createDirectory(writable / "a/b c/d"));
    EXPECT_TRUE(files->isDirectoryExist(writable / "a/b c/d"));
    // A folder that already exists counts as success; the first call also made the folders in
    // between.
    EXPECT_TRUE(files->createDirectory(writable / "a/b c/d"));
}

TEST_F(FileUtilsTest, MissingFilesReadAsEmpty) {
    EXPECT_EQ(files->getStringFromFile("missing.txt"), "");
    EXPECT_TRUE(files->getDataFromFile(writable / "missing.bin").empty());
    // Old content shows that a failed read empties the string instead of leaving it as it was.
    std::string out = "stale";
    EXPECT_FALSE(files->readFile(writable / "missing.bin", out));
    EXPECT_EQ(out, "");
}

TEST_F(FileUtilsTest, MoveAsideKeepsTheBytesUnderBadSuffix) {
    writable.put("UserDefault.xml", "<broken");
    // An older file under the target name is replaced, so one .bad file remains, with the newer
    // bytes.
    writable.put("UserDefault.xml.bad", "older");
    EXPECT_TRUE(files->isInWritablePath(writable / "UserDefault.xml"));
    EXPECT_FALSE(files->isInWritablePath(first / "UserDefault.xml"));
    ASSERT_TRUE(files->moveAside(writable / "UserDefault.xml"));
    EXPECT_EQ(writable.names(), std::set<std::string>{"UserDefault.xml.bad"});
    EXPECT_EQ(writable.read("UserDefault.xml.bad"), "<broken");
}

}  // namespace
