// Reading the file paths out of a dropped text/uri-list and writing the list
// line of a dragged file.
#include "platform/gui/uri_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vintrel::gui;

namespace {

TEST(UriListTest, OnlyLocalFileUrisGivePaths) {
    struct Case {
        const char* list;
        std::vector<std::string> paths;
    };
    const Case cases[] = {
        {"file:///tmp/a.wav\r\n", {"/tmp/a.wav"}},
        {"file:///tmp/a.wav", {"/tmp/a.wav"}},  // no line end after the last
        {"# comment\r\n\r\nfile:///a\nfile:///b\r\n", {"/a", "/b"}},
        {"FILE://localhost/x", {"/x"}},
        {"file://here/x\nfile://there/y", {"/x"}},
        {"http://example.org/x\nfile:/x\nfile://", {}},
        {"file:///K%20ick%2fA.wav", {"/K ick/A.wav"}},
        {"file:///bad%2\nfile:///bad%zz\nfile:///nul%00x\nfile:///ok", {"/ok"}},
        {"file://%2Fx", {}},  // the host takes all before the first slash
    };
    for (const Case& c : cases) {
        std::vector<std::string> paths{"old"};
        EXPECT_TRUE(parseUriList(c.list, "here", paths)) << c.list;
        EXPECT_EQ(paths, c.paths) << c.list;
    }
}

TEST(UriListTest, ListsOverTheLimitsAreRefusedWholeAndLeaveThePathsAlone) {
    std::string many;
    // The loop runs kMaxUriListItems + 1 times, one item over the limit, and huge is one byte over
    // the byte limit; each must fail and leave "old" in place.
    for (size_t i = 0; i <= kMaxUriListItems; ++i) many += "file:///x\n";
    std::string huge(kMaxUriListBytes + 1, '#');
    for (const std::string* list : {&many, &huge}) {
        std::vector<std::string> paths{"old"};
        EXPECT_FALSE(parseUriList(*list, "", paths));
        EXPECT_EQ(paths, std::vector<std::string>{"old"});
    }
    many.resize(many.size() - 10);  // exactly the limit
    std::vector<std::string> paths;
    EXPECT_TRUE(parseUriList(many, "", paths));
    EXPECT_EQ(paths.size(), kMaxUriListItems);
}

TEST(UriListTest, AWrittenLineReadsBackAsItsPath) {
    // The paths carry a blank, '&', '#', '%', a two-byte UTF-8 character and control bytes, all of
    // which must survive writing and reading back.
    for (const char* path :
         {"/tmp/midi639226.mid", "/home/u/Kick & Snare #1 100%.wav", "/t\xC3\xA9st/\x01\x7F"}) {
        const std::string line = fileUriLine(path);
        EXPECT_EQ(line.substr(line.size() - 2), "\r\n");
        std::vector<std::string> paths;
        ASSERT_TRUE(parseUriList(line, "", paths));
        EXPECT_EQ(paths, std::vector<std::string>{path});
    }
    // A blank is written as %20, and the empty host leaves three slashes before the absolute path.
    EXPECT_EQ(fileUriLine("/a b"), "file:///a%20b\r\n");
}

}  // namespace
