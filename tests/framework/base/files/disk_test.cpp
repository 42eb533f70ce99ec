// Tests of Disk_c's text path helpers and file access.
#include "framework/base/files/disk.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "framework/base/files/file_fixture.h"

namespace {

// One row of the splitting table: an input path and what each of the four split helpers is
// expected to write for it.
struct SplitCase {
    const char* path;
    const char* directory;
    const char* fileName;
    const char* extension;
    const char* baseName;
};

// Each path goes through all four helpers. The table pins down several cases. A drive root keeps a
// slash ("C:\\x" gives "C:/"). A path with no separator is returned whole as its own directory
// ("kick.wav"). The extension is whatever follows the last dot, even across a separator ("a.b/c"
// gives "b/c"). A colon after the first characters is part of the name, not a drive.
TEST(DiskTextTest, SplittingTable) {
    const SplitCase cases[] = {
        {"C:\\x", "C:/", "x", "", "x"},
        {"C:/x", "C:/", "x", "", "x"},
        {"C:\\a\\b", "C:\\a", "b", "", "b"},
        {"C:x", "C", "x", "", "x"},
        {"kick.wav", "kick.wav", "kick.wav", "wav", "kick"},
        {"/x", "/", "x", "", "x"},
        {"/home/u/Kits/808.DS4", "/home/u/Kits", "808.DS4", "DS4", "808"},
        {"/home/u/a.b/c", "/home/u/a.b", "c", "b/c", "c"},
        {"/loops/1:2.wav", "/loops", "1:2.wav", "wav", "1:2"},  // colon inside a name stays
        {"/a/", "/a", "", "", ""},
    };
    // One kPathSize buffer is reused for every call. Each helper has to overwrite it completely,
    // or text from the previous call would break the next STREQ.
    char out[Disk_c::kPathSize];
    for (const auto& c : cases) {
        Disk_c::getDirectory(c.path, out);
        // Streaming the input path labels a failing row with the path that caused it.
        EXPECT_STREQ(out, c.directory) << c.path;
        Disk_c::getFileName(c.path, out);
        EXPECT_STREQ(out, c.fileName) << c.path;
        Disk_c::getExtension(c.path, out);
        EXPECT_STREQ(out, c.extension) << c.path;
        Disk_c::getBaseName(c.path, out);
        EXPECT_STREQ(out, c.baseName) << c.path;
    }
    // The filler text lets a null path that leaves the buffer alone be told apart from one that
    // clears it to "".
    std::strcpy(out, "untouched");
    Disk_c::getDirectory(nullptr, out);
    EXPECT_STREQ(out, "untouched");
}

// appendToPath adds "/" before the name unless the path already ends in a separator: "C:\\a\\"
// keeps its backslash and gives "C:\\a\\b". A trailing ':' also counts as an end, so "C:" + "b"
// gives "C:b". An empty path stays empty, and an empty name still adds the separator.
TEST(DiskTextTest, JoiningTable) {
    const struct {
        const char* path;
        const char* name;
        const char* expected;
    } cases[] = {
        {"C:\\a", "b", "C:\\a/b"}, {"C:\\a\\", "b", "C:\\a\\b"}, {"C:", "b", "C:b"},
        {"/a", "b", "/a/b"},       {"/a/", "b", "/a/b"},         {"", "b", ""},
        {"/a", "", "/a/"},
    };
    for (const auto& c : cases) {
        char path[Disk_c::kPathSize];
        // The path is copied into a writable kPathSize buffer because appendToPath joins in place.
        copyBounded(path, c.path, Disk_c::kPathSize);
        Disk_c::appendToPath(path, c.name);
        EXPECT_STREQ(path, c.expected) << c.path << " + " << c.name;
    }
}

// The limit is counted on the joined result. 300 'f' + '/' + 17 'n' is 318 characters and is
// accepted. With 18 'n' the result is 319 characters, which is refused.
TEST(DiskTextTest, JoinOverTheLimitLeavesThePath) {
    char path[Disk_c::kPathSize];
    const std::string folder(300, 'f');
    copyBounded(path, folder.c_str(), Disk_c::kPathSize);
    Disk_c::appendToPath(path, std::string(17, 'n').c_str());  // 317 in all: joined
    // 318 is 300 folder characters, 1 separator and 17 name characters.
    EXPECT_EQ(std::strlen(path), 318u);
    copyBounded(path, folder.c_str(), Disk_c::kPathSize);
    Disk_c::appendToPath(path, std::string(18, 'n').c_str());  // 318: refused
    // A refused join leaves the folder text exactly as it was, neither cut short nor partly
    // joined.
    EXPECT_EQ(std::string(path), folder);
}

// qualifyFileName prefixes the folder only to a bare name. Any '/', '\\' or drive colon leaves the
// name as given, and an empty name stays empty.
TEST(DiskTextTest, QualifyOnlyBareNames) {
    const struct {
        const char* name;
        const char* expected;
    } cases[] = {
        {"kick.wav", "/samples/kick.wav"},
        {"sub/kick.wav", "sub/kick.wav"},
        {"sub\\kick.wav", "sub\\kick.wav"},
        {"C:kick.wav", "C:kick.wav"},
        {"", ""},
    };
    for (const auto& c : cases) {
        char name[Disk_c::kPathSize];
        // The name lives in its own kPathSize buffer because qualifyFileName rewrites it in place.
        copyBounded(name, c.name, Disk_c::kPathSize);
        Disk_c::qualifyFileName("/samples", name);
        EXPECT_STREQ(name, c.expected) << c.name;
    }
}

// hasDriveLetter needs a letter, a colon and a separator. "C:x" lacks the separator, "1:/x" starts
// with a digit, and null is false rather than a crash.
TEST(DiskTextTest, DriveLettersAndSeparators) {
    EXPECT_TRUE(Disk_c::hasDriveLetter("C:\\x"));
    EXPECT_TRUE(Disk_c::hasDriveLetter("d:/x"));
    EXPECT_FALSE(Disk_c::hasDriveLetter("C:x"));
    EXPECT_FALSE(Disk_c::hasDriveLetter("1:/x"));
    EXPECT_FALSE(Disk_c::hasDriveLetter(nullptr));
    // A writable array rather than a pointer to a literal, since normalizeSeparators changes the
    // text in place.
    char text[] = "C:\\Samples\\Kick.wav";
    Disk_c::normalizeSeparators(text);
    EXPECT_STREQ(text, "C:/Samples/Kick.wav");
    EXPECT_EQ(Disk_c::getSeparator(), '/');
    char stripped[] = "a.b.c";
    // Only the part after the last dot goes: "a.b.c" keeps "a.b".
    Disk_c::stripExtension(stripped);
    EXPECT_STREQ(stripped, "a.b");
}

using DiskFileTest = FileFixture;

// readLine returns the length of a line without its ending, and both "\n" and "\r\n" are removed.
// The blank line gives 0, and "last" is still returned though no newline follows it.
TEST_F(DiskFileTest, ReadsLinesEndingInLfOrCrLf) {
    const std::string path = makeFile("lines.txt", "one\ntwo\r\n\r\nlast");
    Disk_c disk;
    char line[64];
    // -1 means no file is open, which is distinct from -2, the end of an open file.
    EXPECT_EQ(disk.readLine(line, sizeof(line)), -1);  // nothing open yet
    ASSERT_TRUE(disk.openReadText(path.c_str()));
    const char* expected[] = {"one", "two", "", "last"};
    for (const char* text : expected) {
        EXPECT_EQ(disk.readLine(line, sizeof(line)), static_cast<int>(std::strlen(text)));
        EXPECT_STREQ(line, text);
    }
    EXPECT_EQ(disk.readLine(line, sizeof(line)), -2);
    disk.close();
    // After close the object is back in the nothing-open state.
    EXPECT_EQ(disk.readLine(line, sizeof(line)), -1);
}

// A 5-byte buffer holds 4 characters and the terminator. So "abcdefgh\n" arrives as "abcd" (4),
// then "efgh" (4), then the newline alone as an empty piece (0). A file opened with openRead also
// reads in lines.
TEST_F(DiskFileTest, LongLineComesInPieces) {
    const std::string path = makeFile("long.txt", "abcdefgh\n");
    Disk_c disk;
    ASSERT_TRUE(disk.openRead(path.c_str()));
    char line[5];
    EXPECT_EQ(disk.readLine(line, sizeof(line)), 4);
    EXPECT_STREQ(line, "abcd");
    EXPECT_EQ(disk.readLine(line, sizeof(line)), 4);
    EXPECT_EQ(disk.readLine(line, sizeof(line)), 0);
    EXPECT_EQ(disk.readLine(line, 1), -2);  // no room for a character
}

// canOpen is false before the file exists. openWrite creates it, and getFile hands out the stdio
// stream for raw fwrite and fread. close makes isOpen false.
TEST_F(DiskFileTest, OpenModes) {
    const std::string path = at("out.bin");
    Disk_c disk;
    EXPECT_FALSE(disk.canOpen(path.c_str()));
    ASSERT_TRUE(disk.openWrite(path.c_str()));
    EXPECT_EQ(std::fwrite("\x01\x02\x03", 1, 3, disk.getFile()), 3u);
    disk.close();
    EXPECT_FALSE(disk.isOpen());
    EXPECT_TRUE(disk.canOpen(path.c_str()));
    ASSERT_TRUE(disk.openRead(path.c_str()));
    unsigned char bytes[4] = {};
    // Asking for 4 bytes returns only the 3 written, so the file holds exactly what was written.
    EXPECT_EQ(std::fread(bytes, 1, 4, disk.getFile()), 3u);
    EXPECT_EQ(bytes[2], 3);
    // openWrite on a file that exists empties it, even while the same file is open for reading in
    // this object.
    ASSERT_TRUE(disk.openWrite(path.c_str()));  // truncates
    disk.close();
    EXPECT_EQ(readFile(path), "");
}

// When a stored name does not exist as spelled, canOpen and openRead find a name in the same
// folder that differs only in case, and resolveNameCase returns that path. A missing name with no
// such match ("hat.wav") still fails.
TEST_F(DiskFileTest, StoredNameOpensWithoutCaseWhenMissing) {
    makeFile("Kits/kick.WAV", "lower");
    const std::string stored = at("Kits/KICK.wav");  // as a kit file from elsewhere names it
    Disk_c disk;
    EXPECT_TRUE(disk.canOpen(stored.c_str()));
    ASSERT_TRUE(disk.openRead(stored.c_str()));
    EXPECT_EQ(std::fgetc(disk.getFile()), 'l');
    char resolved[Disk_c::kPathSize];
    Disk_c::resolveNameCase(stored.c_str(), resolved);
    EXPECT_EQ(std::string(resolved), at("Kits/kick.WAV"));
    // A name that exists as stored is used as it stands.
    makeFile("Kits/KICK.wav", "upper");
    // Both spellings now exist, so the exact one wins and the 'u' file is read.
    ASSERT_TRUE(disk.openRead(stored.c_str()));
    EXPECT_EQ(std::fgetc(disk.getFile()), 'u');
    // Writing creates the stored name itself.
    const std::string other = at("Kits/SNARE.wav");
    makeFile("Kits/snare.wav", "old");
    // openWrite does not look for a case match: "snare.wav" keeps "old", so the write went to the
    // stored spelling.
    ASSERT_TRUE(disk.openWrite(other.c_str()));
    disk.close();
    EXPECT_EQ(readFile(at("Kits/snare.wav")), "old");
    EXPECT_FALSE(disk.canOpen(at("Kits/hat.wav").c_str()));
}

// Null, empty, a folder and a missing file are refused by canOpen and by both read opens. For
// openWrite only empty and a folder are listed, since a missing file is what writing creates.
TEST_F(DiskFileTest, RefusedPathsDoNotOpen) {
    Disk_c disk;
    const std::string folder = makeFolder("sub");
    const std::string missing = at("missing.wav");
    const char* refused[] = {nullptr, "", folder.c_str(), missing.c_str()};
    for (const char* path : refused) {
        EXPECT_FALSE(disk.canOpen(path));
        EXPECT_FALSE(disk.openRead(path));
        EXPECT_FALSE(disk.openReadText(path));
    }
    EXPECT_FALSE(disk.openWrite(""));
    EXPECT_FALSE(disk.openWrite(folder.c_str()));
}

TEST_F(DiskFileTest, PathsOverTheLimitFailToOpen) {
    // A real file whose path is exactly 318 and one of 319 characters.
    const std::string folder = longFolderPath(300);
    std::filesystem::create_directories(folder);
    // The name takes 318 - 300 - 1 = 17 characters, so fits is 318 long and tooLong is 319.
    const std::string fits = folder + "/" + std::string(318 - folder.size() - 1, 'f');
    const std::string tooLong = fits + "g";
    // makeFile joins a path below the root, so the root and its slash are cut off the front first.
    makeFile(fits.substr(root().size() + 1));
    makeFile(tooLong.substr(root().size() + 1));
    ASSERT_EQ(fits.size(), 318u);
    Disk_c disk;
    EXPECT_TRUE(disk.openRead(fits.c_str()));
    EXPECT_FALSE(disk.openRead(tooLong.c_str()));
    // openRead of the 319-character path fails, but the file opened from fits stays open.
    EXPECT_TRUE(disk.isOpen());  // a refused path leaves the open file alone
    EXPECT_FALSE(disk.canOpen(tooLong.c_str()));
    EXPECT_FALSE(disk.openWrite(tooLong.c_str()));
}

TEST_F(DiskFileTest, OpeningAnotherFileClosesThePrevious) {
    const std::string a = makeFile("a.txt", "a");
    const std::string b = makeFile("b.txt", "b");
    // Entries in /proc/self/fd are the process's open descriptors. Only differences from this
    // count are compared, so descriptors already held do not matter.
    const int before = entryCount("/proc/self/fd");
    {
        Disk_c disk;
        ASSERT_TRUE(disk.openRead(a.c_str()));
        EXPECT_EQ(entryCount("/proc/self/fd"), before + 1);
        ASSERT_TRUE(disk.openRead(b.c_str()));
        // Still one more than before: opening b closed a instead of leaking it.
        EXPECT_EQ(entryCount("/proc/self/fd"), before + 1);
        EXPECT_EQ(std::fgetc(disk.getFile()), 'b');
    }
    EXPECT_EQ(entryCount("/proc/self/fd"), before);  // destroying closes it too
}

// writeTempFile writes into a private folder one level below TMPDIR, which the fixture points at
// its own "tmp". It rewrites the name in place to the full path. "../../sub/clip.wav" ends up as
// "subclip.wav", with dot components and separators dropped, so it cannot leave that folder.
TEST_F(DiskFileTest, TempFileGoesToThePrivateFolder) {
    Disk_c disk;
    char name[Disk_c::kPathSize] = "../../sub/clip.wav";
    // The return value is the number of bytes written.
    EXPECT_EQ(disk.writeTempFile("RIFF", 4, name), 4);
    const std::filesystem::path written(name);
    EXPECT_EQ(written.filename(), "subclip.wav");
    EXPECT_EQ(written.parent_path().parent_path(), std::filesystem::path(at("tmp")));
    EXPECT_EQ(readFile(name), "RIFF");
    const auto perms = std::filesystem::status(written.parent_path()).permissions();
    // Masking with perms::all drops special bits, so this requires exactly owner read, write and
    // execute with nothing for group or others.
    EXPECT_EQ(perms & std::filesystem::perms::all, std::filesystem::perms::owner_all);

    char again[Disk_c::kPathSize] = "subclip.wav";
    // The bare name maps to the same path as before, so readFile(name) now sees the 2 new bytes.
    // The older 4-byte content was replaced, not appended to.
    EXPECT_EQ(disk.writeTempFile("AB", 2, again), 2);  // replaces the older file
    EXPECT_EQ(readFile(name), "AB");
}

TEST_F(DiskFileTest, TempFileDoesNotFollowALink) {
    Disk_c disk;
    char name[Disk_c::kPathSize] = "probe";
    // The first write rewrites name to the full path inside the private folder, which is where the
    // link is then planted.
    ASSERT_EQ(disk.writeTempFile("x", 1, name), 1);
    const std::string victim = makeFile("victim.txt", "keep");
    std::filesystem::remove(name);
    std::filesystem::create_symlink(victim, name);
    char linked[Disk_c::kPathSize] = "probe";
    // With a link in place of the file, the write is refused with -1 and the link's target keeps
    // its bytes.
    EXPECT_EQ(disk.writeTempFile("evil", 4, linked), -1);
    EXPECT_EQ(readFile(victim), "keep");
}

// Names that leave nothing once dots and separators are removed, and a null name, all return -1
// without writing.
TEST_F(DiskFileTest, TempFileRefusesEmptyNames) {
    Disk_c disk;
    const char* names[] = {"", "..", "/", "../.."};
    for (const char* text : names) {
        char name[Disk_c::kPathSize];
        copyBounded(name, text, Disk_c::kPathSize);
        EXPECT_EQ(disk.writeTempFile("x", 1, name), -1) << text;
    }
    EXPECT_EQ(disk.writeTempFile("x", 1, nullptr), -1);
}

TEST(DiskFolderInfoTest, CurrentAndModuleFolders) {
    char out[Disk_c::kPathSize];
    // getCurrentDirectory returns the length of the text it wrote, which is checked against strlen
    // and against std::filesystem::current_path.
    const int length = Disk_c::getCurrentDirectory(out);
    EXPECT_EQ(length, static_cast<int>(std::strlen(out)));
    EXPECT_EQ(std::filesystem::path(out), std::filesystem::current_path());
    // getModuleDirectory returns an existing folder, whatever the working folder is.
    const TextString module = Disk_c::getModuleDirectory();
    ASSERT_FALSE(module.empty());
    EXPECT_TRUE(std::filesystem::is_directory(module.c_str()));
}

}  // namespace
