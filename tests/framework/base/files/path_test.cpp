// Tests of the text rules of Tool::Disk::Path_c, as tables of cases.
#include "framework/base/files/path.h"

#include <gtest/gtest.h>

#include <set>

using Tool::Disk::joinPaths;
using Tool::Disk::Path_c;
using Tool::Disk::PathLessNoCase;

namespace {

struct TextCase {
    const char* input;
    const char* expected;
    bool absolute;
};

// Each row is checked through both the constructor and assignment from a C string, so the two must
// clean alike. Backslashes become slashes, '?', '*', '"' and '|' are dropped, and colons are
// dropped except at index 1: "d:\\a:b|c" keeps "d:" and loses the later colon and the bar. Only a
// leading separator makes a path absolute, so drive-letter texts stay relative.
TEST(PathTest, CleaningTable) {
    const TextCase cases[] = {
        {"C:/Samples/kick?.wav", "C:/Samples/kick.wav", false},   // a drive is no root here
        {"C:\\Samples\\Kick.wav", "C:/Samples/Kick.wav", false},  // stored Windows path
        {"..\\x", "../x", false},
        {"d:\\a:b|c", "d:/abc", false},
        {":x ", "x", false},
        {" a ", " a ", false},  // no leading colon: no trim
        {"/home/u/Loops/*\"beat\".wav", "/home/u/Loops/beat.wav", true},
        {"\\\\server\\x", "//server/x", true},
        {"a//b/", "a//b/", false},  // doubled and trailing stay
        {"./a/../b", "./a/../b", false},
        {"", "", false},
        {"/", "/", true},
        {"\\", "/", true},
        {"1:\\a", "1:/a", false},
        {"/a/b:c", "/a/bc", true},  // colons after index 1 go
    };
    // The input streamed after each check names the row that failed.
    for (const auto& c : cases) {
        const Path_c path(c.input);
        EXPECT_EQ(path.getText(), c.expected) << c.input;
        EXPECT_EQ(path.isAbsolute(), c.absolute) << c.input;
        // A default-built path is assigned afterwards so that the assignment operator, not only
        // the constructor, is held to the table.
        Path_c assigned;
        assigned = c.input;
        EXPECT_EQ(assigned.getText(), c.expected);
        EXPECT_EQ(assigned.isAbsolute(), c.absolute);
    }
}

// Only a lone separator counts as the root. "c:\\" is not one, because drive texts are relative in
// these rules.
TEST(PathTest, DriveRootIsTheFileSystemRootOnly) {
    const struct {
        const char* text;
        bool root;
    } cases[] = {
        {"/", true}, {"\\", true}, {"c:\\", false}, {"c:", false}, {"/a", false}, {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(Path_c(c.text).isDriveRoot(), c.root) << c.text;
}

// joinPaths puts one slash between the two texts without dropping one already there, so "/" + "a"
// gives "//a". An empty relative returns the base unchanged. The flag follows the base, except
// that an empty base still yields an absolute "/a", unlike append.
TEST(PathTest, JoinTable) {
    const struct {
        const char* base;
        const char* relative;
        const char* expected;
        bool absolute;
    } cases[] = {
        {"/x", "", "/x", true},
        {"", "a", "/a", true},
        {"/", "a", "//a", true},   // no separator is skipped
        {"/x", "/y", "/y", true},  // an absolute second path wins
        {"/home/u", "Kits\\808.DS4", "/home/u/Kits/808.DS4", true},
        {"C:\\Samples", "Kick.wav", "C:/Samples/Kick.wav", false},
        {"rel", "a/b", "rel/a/b", false},
    };
    for (const auto& c : cases) {
        // Both texts are cleaned on construction, so "Kits\\808.DS4" already reads "Kits/808.DS4"
        // before the join.
        const Path_c joined = joinPaths(Path_c(c.base), Path_c(c.relative));
        EXPECT_EQ(joined.getText(), c.expected) << c.base << " + " << c.relative;
        EXPECT_EQ(joined.isAbsolute(), c.absolute) << c.base << " + " << c.relative;
    }
}

// append keeps the receiving path's flag: an empty path given "a" becomes "/a" yet stays relative.
// An absolute argument replaces the whole text and the flag, and an empty one changes nothing.
TEST(PathTest, AppendKeepsTheFlag) {
    Path_c empty;
    empty.append(Path_c("a"));
    EXPECT_EQ(empty.getText(), "/a");
    EXPECT_FALSE(empty.isAbsolute());

    // The trailing slash of "/home/u/" stays and another is added, giving "//" in the middle.
    Path_c folder("/home/u/");
    folder.append("b\\c");
    EXPECT_EQ(folder.getText(), "/home/u//b/c");
    EXPECT_TRUE(folder.isAbsolute());

    Path_c relative("x");
    relative.append("/abs");
    EXPECT_EQ(relative.getText(), "/abs");
    EXPECT_TRUE(relative.isAbsolute());
    relative.append("");
    EXPECT_EQ(relative.getText(), "/abs");
}

// getParent cuts at the last separator. "/a" keeps its root as "/", "/" stays "/", and a text with
// no separator comes back whole. "C:\\a" gives "C:", because the drive is no root that must be
// kept.
TEST(PathTest, ParentTable) {
    const TextCase cases[] = {
        {"/a/b", "/a", true},   {"/a/", "/a", true},
        {"/a", "/", true},      {"/", "/", true},
        {"", "", false},        {"name", "name", false},
        {"C:\\a", "C:", false}, {"C:\\a\\b", "C:/a", false},
    };
    for (const auto& c : cases) {
        const Path_c parent = Path_c(c.input).getParent();
        EXPECT_EQ(parent.getText(), c.expected) << c.input;
        EXPECT_EQ(parent.isAbsolute(), c.absolute) << c.input;
    }
}

// getFileName is the text after the last separator and is never absolute. A trailing separator
// gives an empty name, and a text without separators comes back whole.
TEST(PathTest, FileNameTable) {
    const TextCase cases[] = {
        {"/a/b.wav", "b.wav", false},
        {"/a/", "", false},
        {"b.wav", "b.wav", false},
        {"", "", false},
        {"C:\\Samples\\Kick.wav", "Kick.wav", false},
    };
    for (const auto& c : cases) {
        const Path_c name = Path_c(c.input).getFileName();
        EXPECT_EQ(name.getText(), c.expected) << c.input;
        EXPECT_EQ(name.isAbsolute(), c.absolute) << c.input;
    }
    // The root alone has no file name.
    EXPECT_TRUE(Path_c("/").getFileName().isEmpty());
}

// getExtension takes everything after the last dot anywhere in the text, while withoutExtension
// leaves "/dir.x/file" whole. A trailing dot gives an empty extension and is removed, a leading
// dot in the name ("/a/.cfg") leaves "/a/", and only the last dot of "b.tar.gz" counts.
TEST(PathTest, ExtensionTable) {
    const struct {
        const char* text;
        const char* extension;
        const char* without;
    } cases[] = {
        {"/dir.x/file", "x/file", "/dir.x/file"},  // the dot search crosses separators
        {"/a/b.aif", "aif", "/a/b"},
        {"/a/b.", "", "/a/b"},
        {"/a/.cfg", "cfg", "/a/"},
        {"/a/b", "", "/a/b"},
        {"b.tar.gz", "gz", "b.tar"},
    };
    for (const auto& c : cases) {
        const Path_c path(c.text);
        EXPECT_EQ(path.getExtension(), c.extension) << c.text;
        EXPECT_EQ(path.withoutExtension().getText(), c.without) << c.text;
    }
}

// An empty replacement keeps the dot, giving "/a/b." where withoutExtension would give "/a/b". A
// path without a dot gets one added, and the absolute flag survives.
TEST(PathTest, ReplaceExtension) {
    Path_c path("/a/b.aif");
    EXPECT_EQ(path.replaceExtension("wav").getText(), "/a/b.wav");
    EXPECT_EQ(path.replaceExtension("").getText(), "/a/b.");
    Path_c bare("/a/b");
    EXPECT_EQ(bare.replaceExtension("wav").getText(), "/a/b.wav");
    EXPECT_TRUE(bare.isAbsolute());
}

// stripRoot removes one leading separator only ("//server/x" becomes "/server/x") and leaves every
// row relative. withoutFirstComponent drops the root and the first name with its separator, so
// "C:\\a\\b" loses "C:".
TEST(PathTest, StripRootAndFirstComponentTable) {
    const struct {
        const char* text;
        const char* stripped;
        const char* withoutFirst;
    } cases[] = {
        {"/a/b", "a/b", "b"},
        {"/a", "a", ""},
        {"//server/x", "/server/x", "server/x"},
        {"a/b/c", "a/b/c", "b/c"},
        {"C:\\a\\b", "C:/a/b", "a/b"},  // a drive-letter text is relative: nothing stripped
        {"/a/", "a/", ""},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        // stripRoot changes `path` in place, so withoutFirstComponent is asked on a fresh copy of
        // the same input.
        Path_c path(c.text);
        EXPECT_EQ(Path_c(c.text).withoutFirstComponent().getText(), c.withoutFirst) << c.text;
        path.stripRoot();
        EXPECT_EQ(path.getText(), c.stripped) << c.text;
        EXPECT_FALSE(path.isAbsolute()) << c.text;
    }
}

// startsWith is a case-blind text prefix, not a component match: "/Loops2" starts with "/Loops". A
// prefix longer than the text fails, and an empty prefix always matches.
TEST(PathTest, StartsWithIgnoresCaseAndComponents) {
    const struct {
        const char* text;
        const char* prefix;
        bool expected;
    } cases[] = {
        {"/LOOPS/x", "/loops", true}, {"/Loops2", "/Loops", true},
        {"/a", "/a/b", false},        {"/a", "", true},
        {"rel/x", "/rel", false},     {"/a/b", "a", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Path_c(c.text).startsWith(Path_c(c.prefix)), c.expected)
            << c.text << " / " << c.prefix;
    }
}

// Text is compared without case, but the absolute flag still counts. "/a" built by appending to an
// empty path is relative, so it differs from the absolute "/a". operator== also ignores case.
TEST(PathTest, DiffersFromIgnoresCaseButNotTheFlag) {
    EXPECT_FALSE(Path_c("/Kits/A.ds4").differsFrom(Path_c("/kits/a.DS4")));
    EXPECT_TRUE(Path_c("/kits/a").differsFrom(Path_c("/kits/b")));
    Path_c relativeSlash;
    relativeSlash.append("a");  // "/a", not absolute
    EXPECT_TRUE(relativeSlash.differsFrom(Path_c("/a")));
    EXPECT_TRUE(Path_c("/x") == Path_c("/X"));
}

// "/_a" comes first, which shows letters are compared as lower case, since '_' lies between the
// upper-case and lower-case letters in ASCII. "/A" and "/a" fall on one key, and a shorter text
// sorts before a longer one that extends it.
TEST(PathTest, PathLessNoCaseOrdersSets) {
    std::set<Path_c, PathLessNoCase> paths{Path_c("/b"), Path_c("/_a"), Path_c("/A"),
                                           Path_c("/a"), Path_c("/c"),  Path_c("/ab")};
    std::vector<TextString> order;
    for (const auto& p : paths) order.push_back(p.getText());
    // "/A" and "/a" are one key without case; the first inserted stays.
    EXPECT_EQ(order, (std::vector<TextString>{"/_a", "/A", "/ab", "/b", "/c"}));
    // The order is strict: "ab" < "abc" holds, and the reverse does not.
    EXPECT_TRUE(PathLessNoCase()(Path_c("ab"), Path_c("abc")));
    EXPECT_FALSE(PathLessNoCase()(Path_c("abc"), Path_c("ab")));
}

}  // namespace
