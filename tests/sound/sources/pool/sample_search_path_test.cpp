// Where a stored zone path is opened: a relative one under the first search
// folder that holds it (also under another case of its name), never through
// a ".." component; a missing, relative or drive-letter one then by the
// ever shorter tails of its path down to its file name; a present absolute
// one and unresolved ones as they are.
#include "sound/sources/pool/sample_search_path.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/os/scoped_test_env.h"

namespace {

TEST(SampleSearchPath, StoredPathsOpenAsStoredThenByNameUnderTheSearchFolders) {
    vintrel::testing::TempFolder files;
    const std::string first = files / "first";
    const std::string second = files / "second";
    vintrel::testing::writeFileText(second + "/KQ V Pads/1/k.wav", "x");
    vintrel::testing::writeFileText(first + "/KQ V Pads/1/both.wav", "x");
    vintrel::testing::writeFileText(second + "/KQ V Pads/1/both.wav", "x");
    vintrel::testing::writeFileText(files / "outside.wav", "x");
    vintrel::testing::writeFileText(second + "/named.wav", "x");
    const Tool::Disk::PathList folders{"relative/folder", first.c_str(), second.c_str()};
    struct Case {
        std::string stored;
        std::string opened;
    };
    const Case cases[] = {
        {"KQ V Pads/1/k.wav", second + "/KQ V Pads/1/k.wav"},
        {"KQ V Pads/1/K.WAV", second + "/KQ V Pads/1/k.wav"},
        {"KQ V Pads/1/both.wav", first + "/KQ V Pads/1/both.wav"},
        {"KQ V Pads/1/none.wav", "KQ V Pads/1/none.wav"},
        {"../outside.wav", "../outside.wav"},
        {"../named.wav", second + "/named.wav"},
        {"Elsewhere/Kit/NAMED.WAV", second + "/named.wav"},
        {"C:\\Kits\\Old\\named.wav", second + "/named.wav"},
        {"C:\\Cellar\\KQ V Pads\\1\\k.wav", second + "/KQ V Pads/1/k.wav"},
        {"/gone/KQ V Pads/1/both.wav", first + "/KQ V Pads/1/both.wav"},
        {"C:\\Cellar\\gone.wav", "C:/Cellar/gone.wav"},
        {"/gone/folder/named.wav", second + "/named.wav"},
        {"/gone/folder/none.wav", "/gone/folder/none.wav"},
        {"KQ V Pads/../../outside.wav", "KQ V Pads/../../outside.wav"},
        {files / "outside.wav", files / "outside.wav"},
        {"", ""},
    };
    for (const Case& c : cases) {
        const Tool::Disk::Path_c opened = resolveSamplePath(c.stored.c_str(), folders);
        EXPECT_EQ(std::string(opened.c_str()), c.opened) << c.stored;
    }
}

}  // namespace

namespace {

// A name that exists as it stands is kept and opened uncleaned; any other is
// cleaned, a stored Windows path then found by its name.
TEST(SampleSearchPath, ANameThatExistsAsItStandsIsKeptUncleaned) {
    vintrel::testing::TempFolder files;
    vintrel::testing::writeFileText(files / "snare?.wav", "odd");
    vintrel::testing::writeFileText(files / "snare.wav", "plain");
    const Tool::Disk::PathList folders{files.path().c_str()};
    struct Case {
        std::string given;
        std::string kept;
        std::string opened;
    };
    const Case cases[] = {
        {files / "snare?.wav", files / "snare?.wav", files / "snare?.wav"},
        {files / "kick?.wav", files / "kick.wav", files / "kick.wav"},
        {"C:\\Samples\\snare.wav", "C:/Samples/snare.wav", files / "snare.wav"},
        {"snare?.wav", "snare.wav", files / "snare.wav"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        const std::string kept = sampleNameAsGiven(c.given.c_str());
        EXPECT_EQ(kept, c.kept) << c.given;
        EXPECT_EQ(sampleFileToOpen(kept, folders), c.opened) << c.given;
    }
}

}  // namespace
