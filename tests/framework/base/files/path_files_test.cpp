// Tests of the file-system operations of Tool::Disk::Path_c: existence, folder
// trees, copying (and what a failed copy leaves), comparison and listings.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "framework/base/files/file_fixture.h"
#include "framework/base/files/path.h"

using Tool::Disk::Path_c;
using Tool::Disk::PathList;

namespace {

using PathFilesTest = FileFixture;

// Sorting and then joining each text with a trailing space makes the comparison independent of
// listing order. For example {b, a} gives "a b ", and an empty list gives "".
TextString textsOf(const PathList& paths) {
    StringList names;
    for (const Path_c& p : paths) names.push_back(p.getText());
    std::sort(names.begin(), names.end());
    TextString joined;
    for (const TextString& n : names) joined += n + " ";
    return joined;
}

// exists gives 1 when found and 0 when not found: a missing file, a missing parent, a file used as
// a folder, or an empty path. It gives -2 for other errors, such as an overlong name. isFile and
// isDirectory are true only for an existing entry of that kind.
TEST_F(PathFilesTest, ExistsTable) {
    const std::string file = makeFile("kick.wav");
    const std::string folder = makeFolder("Kits");
    const struct {
        std::string path;
        int exists;
        bool isFile;
        bool isFolder;
    } cases[] = {
        {file, 1, true, false},
        {folder, 1, false, true},
        {at("missing.wav"), 0, false, false},
        {at("missing/deeper.wav"), 0, false, false},
        {file + "/below", 0, false, false},  // a file on the way counts as not found
        {"", 0, false, false},
        {std::string(5000, 'x'), -2, false, false},  // name too long: another error
    };
    for (const auto& c : cases) {
        const Path_c path(c.path.c_str());
        // The output is cut to 80 characters so the 5000-character row stays readable in a failure
        // message.
        EXPECT_EQ(path.exists(), c.exists) << c.path.substr(0, 80);
        EXPECT_EQ(path.isFile(), c.isFile) << c.path.substr(0, 80);
        EXPECT_EQ(path.isDirectory(), c.isFolder) << c.path.substr(0, 80);
    }
}

// deleteFile refuses a folder and leaves it in place. A second delete of a file already gone
// returns false.
TEST_F(PathFilesTest, DeleteOnlyFiles) {
    const Path_c file(makeFile("old.wav").c_str());
    const Path_c folder(makeFolder("keep").c_str());
    EXPECT_FALSE(folder.deleteFile());
    EXPECT_TRUE(folder.isDirectory());
    EXPECT_TRUE(file.deleteFile());
    EXPECT_EQ(file.exists(), 0);
    EXPECT_FALSE(file.deleteFile());
}

// createDirectoryTree makes every missing level below an existing one and succeeds again when all
// levels exist. Backslashes count as separators, so "\\w\\v" makes w/v.
TEST_F(PathFilesTest, CreateDirectoryTreeBelowAnExistingLevel) {
    makeFolder("x");
    const Path_c tree((root() + "/x/y/z").c_str());
    EXPECT_TRUE(tree.createDirectoryTree());
    EXPECT_TRUE(tree.isDirectory());
    EXPECT_TRUE(tree.createDirectoryTree());  // every level already there
    const Path_c windowsStyle((root() + "\\w\\v").c_str());
    EXPECT_TRUE(windowsStyle.createDirectoryTree());
    EXPECT_TRUE(std::filesystem::is_directory(at("w/v")));
}

// The root, a relative path, a drive-letter path and an empty path are all refused without
// creating anything or moving the working folder. A file standing where a folder level should be
// also fails.
TEST_F(PathFilesTest, CreateDirectoryTreeRefusals) {
    const std::string cwdBefore = std::filesystem::current_path();
    const char* refused[] = {"/", "relative/tree", "C:\\Samples\\New", ""};
    for (const char* text : refused) {
        EXPECT_FALSE(Path_c(text).createDirectoryTree()) << text;
    }
    EXPECT_FALSE(std::filesystem::exists("relative"));
    EXPECT_FALSE(std::filesystem::exists("/relative"));
    EXPECT_EQ(std::filesystem::current_path(), cwdBefore);
    makeFile("file");
    EXPECT_FALSE(Path_c((root() + "/file/sub").c_str()).createDirectoryTree());
}

TEST_F(PathFilesTest, CopyMakesAByteCopy) {
    // Byte i is i*7 mod 256, and since 7 shares no factor with 256 every byte value appears, zero
    // and line endings included.
    std::string bytes(70000, '\0');
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
    const Path_c source(makeFile("loop.wav", bytes).c_str());
    const Path_c target(at("copy.wav").c_str());
    EXPECT_TRUE(source.copyFileTo(target));
    EXPECT_EQ(readFile(target.c_str()), bytes);
    EXPECT_TRUE(source.filesEqual(target));
    EXPECT_EQ(entryCount(root()), 3);  // loop.wav, copy.wav, tmp: no temporary left
}

// copyFileTo refuses an existing target and leaves its bytes. A missing source fails without
// creating the target.
TEST_F(PathFilesTest, CopyOntoAnExistingTargetLeavesIt) {
    const Path_c source(makeFile("new.wav", "new").c_str());
    const Path_c target(makeFile("old.wav", "old").c_str());
    EXPECT_FALSE(source.copyFileTo(target));
    EXPECT_EQ(readFile(target.c_str()), "old");
    EXPECT_FALSE(Path_c(at("missing.wav").c_str()).copyFileTo(Path_c(at("t.wav").c_str())));
    EXPECT_FALSE(present(at("t.wav")));
}

TEST_F(PathFilesTest, FailedCopyLeavesNoPartialFile) {
    // Reading a folder fails after the temporary target was made.
    const Path_c folderSource(makeFolder("src").c_str());
    const std::string out = makeFolder("out");
    // Copying from a folder fails, and the temporary target made before the read is gone
    // afterwards.
    EXPECT_FALSE(folderSource.copyFileTo(Path_c((out + "/copy.wav").c_str())));
    EXPECT_EQ(entryCount(out), 0);
    // A target folder that does not exist.
    const Path_c source(makeFile("a.wav", "abc").c_str());
    EXPECT_FALSE(source.copyFileTo(Path_c(at("none/copy.wav").c_str())));
    // A target folder that does not exist is not created by the copy.
    EXPECT_FALSE(present(at("none")));
}

TEST_F(PathFilesTest, CopyFailingMidWriteLeavesNoPartialFile) {
    // A file-size limit makes the write fail part way through the copy.
    const Path_c source(makeFile("big.wav", std::string(200000, 'b')).c_str());
    const std::string out = makeFolder("out");
    bool copied = true;
    {
        // The 100000-byte cap is half the source, so the write fails part way. The block ends the
        // cap before the checks run.
        FileSizeLimit limit(100000);
        // ASSERT stops the test if setrlimit refused the cap, since without it the copy would
        // succeed.
        ASSERT_TRUE(limit.active());
        copied = source.copyFileTo(Path_c((out + "/big.wav").c_str()));
    }
    EXPECT_FALSE(copied);
    EXPECT_EQ(entryCount(out), 0);
}

// filesEqual compares content. Same size with different bytes is false, a different size is false,
// a file with itself is true, and two empty files are true. A missing file is false, and so is a
// folder, even with itself.
TEST_F(PathFilesTest, FilesEqualTable) {
    const std::string a = makeFile("a.bin", "same bytes");
    const std::string b = makeFile("b.bin", "same bytes");
    const std::string c = makeFile("c.bin", "diff bytes");  // same size, other content
    const std::string d = makeFile("d.bin", "shorter");
    const std::string empty1 = makeFile("e1.bin", "");
    const std::string empty2 = makeFile("e2.bin", "");
    const std::string folder = makeFolder("f");
    const struct {
        std::string first;
        std::string second;
        bool equal;
    } cases[] = {
        {a, b, true},
        {a, c, false},
        {a, d, false},
        {a, a, true},
        {empty1, empty2, true},
        {a, at("missing"), false},
        {folder, folder, false},
    };
    for (const auto& t : cases) {
        EXPECT_EQ(Path_c(t.first.c_str()).filesEqual(Path_c(t.second.c_str())), t.equal)
            << t.first << " vs " << t.second;
    }
}

// listFiles matches whole extensions without case, so "WAVE" is not "wav". A folder named
// "loops.wav" is listed. Names come back relative, and an empty extension list matches nothing.
TEST_F(PathFilesTest, ListFilesByExtension) {
    makeFile("KICK.WAV");
    makeFile("kick.WAVE");
    makeFile("hat.aif");
    makeFolder("loops.wav");
    const Path_c folder(root().c_str());
    // Starting with "stale" shows that each call replaces the list rather than appending to it.
    PathList out{Path_c("stale")};
    const struct {
        const char* extensions;
        const char* expected;
    } cases[] = {
        {"wav", "KICK.WAV loops.wav "},
        {"wav aif", "KICK.WAV hat.aif loops.wav "},
        {"", ""},  // an empty list matches nothing
        {"mid", ""},
    };
    for (const auto& c : cases) {
        StringList extensions;
        StringList::splitWords(extensions, c.extensions);
        EXPECT_TRUE(folder.listFiles(extensions, out, 100));
        EXPECT_EQ(textsOf(out), c.expected) << c.extensions;
        for (const Path_c& p : out) EXPECT_FALSE(p.isAbsolute());  // names, not full paths
    }
    // The last argument caps the count: with 1, one of the two .wav entries is returned.
    EXPECT_TRUE(folder.listFiles({"wav"}, out, 1));
    EXPECT_EQ(out.size(), 1u);
}

TEST_F(PathFilesTest, ListSubfolders) {
    makeFolder("Kits");
    makeFolder(".hidden");
    makeFile("a.wav");
    PathList out;
    EXPECT_TRUE(Path_c(root().c_str()).listSubfolders(out, 100));
    // Hidden folders and files are left out, while the fixture's "tmp" is listed.
    EXPECT_EQ(textsOf(out), "Kits tmp ");
}

// An empty path or a missing folder still returns true, with the list emptied.
TEST_F(PathFilesTest, EmptyOrMissingFolderListsNothing) {
    PathList out{Path_c("stale")};
    EXPECT_TRUE(Path_c("").listFiles({"wav"}, out, 100));
    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(Path_c("").listSubfolders(out, 100));
    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(Path_c(at("missing").c_str()).listFiles({"wav"}, out, 100));
    EXPECT_TRUE(out.empty());
}

}  // namespace
