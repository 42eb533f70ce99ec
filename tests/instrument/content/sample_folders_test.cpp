// The user's sample folders: the line format of the stored list, the sixteen
// defaults when there is no list, a list read line by line (whichever line
// ends), a second instance taking the first one's folders without reading
// the file, the defaults written at destruction, an edited list written and
// its failure reported by the idle path, a list that could not be read or
// was not changed left alone, one stored elsewhere meanwhile never written
// over, and nothing read or written without a content root; a content root
// set from "Default Preset Path" replaces the list by its defaults only when
// its pad folder differs, and the editor's folder lists follow every
// replaced list. (Instances on their own idle timers:
// sample_folders_instances_test.cpp.)
#include "instrument/content/sample_folders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "framework/base/system/os_lib.h"
#include "framework/base/threads/process_globals.h"
#include "instrument/content/join_with_text.h"
#include "instrument/vintrel.h"
#include "platform/os/scoped_test_env.h"
#include "platform/vst2/owned_effect.h"
#include "tests/instrument/content/sample_folders_fixture.h"
#include "tests/instrument/editing/recording_editor.h"
#include "tests/instrument/graph/test_vintrel.h"
#include "tests/platform/os/scripted_presenter.h"

namespace {

using sample_folders_test::SampleFoldersTest;
using sample_folders_test::setPresetPath;

TEST(UserSamplePathLine, ParsesExactlyTwoRuns) {
    struct Case {
        const char* line;
        bool parsed;
        const char* path;
        const char* name;
    };
    const Case cases[] = {
        {"/music/kicks|My Kicks", true, "/music/kicks", "My Kicks"},
        {"/music/kicks|", false, "", ""},
        {"|My Kicks", false, "", ""},
        {" |Loose", true, "", "Loose"},
        {"* ?|Starred", true, "", "Starred"},
        {"/a|b|c", false, "", ""},
        {"/a||  Named  ", true, "/a", "Named"},
    };
    for (const Case& c : cases) {
        UserSamplePath_c entry{"/old", "old"};
        EXPECT_EQ(entry.parseConfigLine(c.line), c.parsed) << c.line;
        EXPECT_EQ(std::string(entry.path.c_str()), c.path) << c.line;
        EXPECT_EQ(entry.name, c.name) << c.line;
    }
}

TEST(UserSamplePathLine, EmptyPartsAreWrittenAsABlank) {
    EXPECT_EQ((UserSamplePath_c{"/x", ""}).formatConfigLine(), "/x| ");
    EXPECT_EQ((UserSamplePath_c{"/x", "   "}).formatConfigLine(), "/x| ");
    EXPECT_EQ((UserSamplePath_c{"", "N"}).formatConfigLine(), " |N");
    UserSamplePath_c back;
    ASSERT_TRUE(back.parseConfigLine((UserSamplePath_c{"/x", ""}).formatConfigLine()));
    EXPECT_TRUE(back.name.empty());
}

// A folder on disk may be named with characters a typed path loses: its line
// keeps the path as written while that folder exists; any other path (a
// folder gone, a stored Windows path) is cleaned as before.
TEST(UserSamplePathLine, AnExistingFolderKeepsItsPathAsWritten) {
    const vintrel::testing::TempFolder disk;
    const std::string odd = disk / "kick?*\"a:b";
    std::filesystem::create_directories(odd);
    struct Case {
        std::string line;
        std::string path;
    };
    const Case cases[] = {
        {odd + "|Odd", odd},
        {disk / "gone?:x" + "|Gone", disk / "gonex"},
        {"C:\\Samples\\Kicks|Win", "C:/Samples/Kicks"},
    };
    for (const Case& c : cases) {
        UserSamplePath_c entry;
        ASSERT_TRUE(entry.parseConfigLine(TextString(c.line))) << c.line;
        EXPECT_EQ(std::string(entry.path.c_str()), c.path) << c.line;
    }
    UserSamplePath_c back;
    ASSERT_TRUE(back.parseConfigLine(
        (UserSamplePath_c{Tool::Disk::Path_c::existingFolderAsGiven(TextString(odd)), "Odd"})
            .formatConfigLine()));
    EXPECT_EQ(std::string(back.path.c_str()), odd);
    EXPECT_TRUE(back.path.isDirectory());
}

TEST_F(SampleFoldersTest, WithoutAListTheSixteenDefaultsAreWrittenAtTheEnd) {
    {
        const auto instance = vst2::ownEffect(createVintrel(nullptr, 8, 8));
        const auto& user = instance->sampleFolders().userFolders();
        ASSERT_EQ(user.size(), 16u);
        EXPECT_EQ(std::string(user[0].path.c_str()), cellar() + "/KQ V Pads/0");
        EXPECT_EQ(user[0].name, "Others");
        EXPECT_EQ(user[6].name, "Ride/Cymbals");
        EXPECT_EQ(std::string(user[14].path.c_str()), cellar() + "/KQ V Pads/14");
        EXPECT_EQ(user[14].name, "Glitch");
        EXPECT_EQ(std::string(user[15].path.c_str()), cellar() + "/KQ V Loops");
        EXPECT_EQ(user[15].name, "Loops");
        ASSERT_EQ(instance->sampleFolders().searchFolders().size(), 1u);
        EXPECT_EQ(std::string(instance->sampleFolders().searchFolders()[0].c_str()), cellar());
        EXPECT_FALSE(std::filesystem::exists(listFile()));
    }
    const std::string text = vintrel::testing::readFileText(listFile());
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 16);
    EXPECT_EQ(text.substr(0, text.find('\n')), cellar() + "/KQ V Pads/0|Others");
    EXPECT_TRUE(presenter.errors.empty());
}

// Lines that do not parse are skipped; a list stored with carriage returns
// alone, as some editors leave it, reads line by line like any other.
TEST_F(SampleFoldersTest, AStoredListIsReadLineByLine) {
    const char* const stored[] = {
        "/a|First\n|broken\n/b|Second\r\nno bar\n |Third\n",
        "/a|First\r/b|Second\r\r |Third",
    };
    for (const char* text : stored) {
        clearSharedLists();
        std::filesystem::create_directories(cellar());
        vintrel::testing::writeFileText(listFile(), text);
        const auto instance = vst2::ownEffect(createVintrel(nullptr, 8, 8));
        const auto& user = instance->sampleFolders().userFolders();
        ASSERT_EQ(user.size(), 3u) << text;
        EXPECT_EQ(user[0], (UserSamplePath_c{"/a", "First"})) << text;
        EXPECT_EQ(user[1], (UserSamplePath_c{"/b", "Second"})) << text;
        EXPECT_EQ(user[2], (UserSamplePath_c{"", "Third"})) << text;
    }
}

TEST_F(SampleFoldersTest, ASecondInstanceTakesTheFirstOnesFoldersWithoutReadingTheFile) {
    const auto first = vst2::ownEffect(createVintrel(nullptr, 8, 8));
    first->sampleFolders().setUserFolders({{"/mine", "Mine"}});
    vintrel::testing::writeFileText(listFile(), "/other|Other\n");
    const auto second = vst2::ownEffect(createVintrel(nullptr, 8, 8));
    ASSERT_EQ(second->sampleFolders().userFolders().size(), 1u);
    EXPECT_EQ(second->sampleFolders().userFolders()[0], (UserSamplePath_c{"/mine", "Mine"}));
    EXPECT_EQ(second->sampleFolders().firstUserFolder(), Tool::Disk::Path_c("/mine"));
}

TEST_F(SampleFoldersTest, AnEditedListThatCannotBeWrittenIsReportedWhileTheInstanceLives) {
    {
        // Opened, so that its idle jobs are in place; the test runs them itself.
        const auto instance = vst2::makeOwnedEffect<graph_test::TestVintrel>(8, 8);
        instance->open();
        std::filesystem::create_directories(listFile() + "/in-the-way");
        instance->sampleFolders().setUserFolders({{"/mine", "Mine"}});
        instance->idleTick();
        ASSERT_EQ(presenter.errors.size(), 1u);
        EXPECT_EQ(presenter.errors[0], listFile() + "|Could not save samples config file!");
        instance->idleTick();
        EXPECT_EQ(presenter.errors.size(), 1u) << "reported once per edit";
    }
    EXPECT_EQ(presenter.errors.size(), 1u) << "no box from the host's close";
    ASSERT_EQ(processGlobals().sharedUserSampleFolders.size(), 1u) << "shared all the same";
}

TEST_F(SampleFoldersTest, AnEditedListIsWrittenByTheIdlePath) {
    // Opened, so that its idle jobs are in place; the test runs them itself.
    const auto instance = vst2::makeOwnedEffect<graph_test::TestVintrel>(8, 8);
    instance->open();
    instance->sampleFolders().setUserFolders({{"/mine", "Mine"}});
    instance->idleTick();
    EXPECT_EQ(vintrel::testing::readFileText(listFile()), "/mine|Mine\n");
}

// Each instance's idle path writes the list; a folder another instance added
// after this one loaded, or after this one's own addition, stays in the file
// whichever instance writes last.
TEST_F(SampleFoldersTest, AFolderAddedByAnotherInstanceStaysInTheFile) {
    const auto first = vst2::makeOwnedEffect<graph_test::TestVintrel>(8, 8);
    first->open();
    first->sampleFolders().setUserFolders({{"/mine", "Mine"}});
    first->idleTick();
    const auto second = vst2::makeOwnedEffect<graph_test::TestVintrel>(8, 8);
    second->open();
    second->sampleFolders().addUserFolder({"/theirs", "Theirs"});
    first->sampleFolders().addUserFolder({"/later", "Later"});
    second->sampleFolders().addUserFolder({"/last", "Last"});
    second->idleTick();
    first->idleTick();
    EXPECT_EQ(vintrel::testing::readFileText(listFile()),
              "/mine|Mine\n/theirs|Theirs\n/later|Later\n/last|Last\n");
    const auto& user = first->sampleFolders().userFolders();
    ASSERT_EQ(user.size(), 4u);
    EXPECT_EQ(user[1], (UserSamplePath_c{"/theirs", "Theirs"}));
}

TEST_F(SampleFoldersTest, AListThatCouldNotBeReadIsNeverReplaced) {
    std::filesystem::create_directories(cellar());
    // Past what a list can be: refused as a whole, as an unreadable file is.
    std::string large;
    while (large.size() < 2u << 20) large += "/music/somewhere/else|Somewhere\n";
    vintrel::testing::writeFileText(listFile(), large);
    {
        const auto first = vst2::ownEffect(createVintrel(nullptr, 8, 8));
        EXPECT_TRUE(first->sampleFolders().userFolders().empty());
        const auto second = vst2::ownEffect(createVintrel(nullptr, 8, 8));
        second->idleTick();
    }
    EXPECT_TRUE(vintrel::testing::readFileText(listFile()) == large) << "the list was replaced";
    EXPECT_TRUE(presenter.errors.empty());
}

// A stored list that an instance did not change is never written back, so
// lines it cannot parse (a damaged byte, zero bytes) stay in the file for
// the user to mend, whatever the instance made of them.
TEST_F(SampleFoldersTest, AListTheInstanceDidNotChangeStaysAsItWasStored) {
    using namespace std::string_literals;
    const std::string stored[] = {
        "/a|First\n/b#Second\n/c|Third\n"s,
        "/a|First\n/b|Sec\0ond\n\0\0\0\n"s,
        std::string(64, '\0'),
        "/a|First\r/b|Second\r"s,
    };
    for (const std::string& text : stored) {
        clearSharedLists();
        vintrel::testing::writeFileText(listFile(), text);
        {
            const auto instance = vst2::makeOwnedEffect<graph_test::TestVintrel>(8, 8);
            instance->open();
            instance->idleTick();
        }
        EXPECT_TRUE(vintrel::testing::readFileText(listFile()) == text)
            << "rewritten: " << vintrel::testing::readFileText(listFile());
    }
}

// Another host process may store the list while an instance runs: going, the
// instance never writes over it, neither with the defaults of its first start
// nor with an edit its idle path had not written yet; with nothing stored
// meanwhile that edit is written then.
TEST_F(SampleFoldersTest, AListStoredElsewhereMeanwhileIsNotWrittenOver) {
    const struct {
        bool edited;
        bool storedElsewhere;
        const char* expected;
    } cases[] = {
        {false, true, "/other|Other\n"},
        {true, true, "/other|Other\n"},
        {true, false, "/mine|Mine\n"},
    };
    for (const auto& c : cases) {
        clearSharedLists();
        std::filesystem::remove(listFile());
        {
            const auto instance = vst2::ownEffect(createVintrel(nullptr, 8, 8));
            if (c.edited) instance->sampleFolders().setUserFolders({{"/mine", "Mine"}});
            if (c.storedElsewhere) vintrel::testing::writeFileText(listFile(), "/other|Other\n");
        }
        EXPECT_EQ(vintrel::testing::readFileText(listFile()), c.expected)
            << c.edited << c.storedElsewhere;
    }
    EXPECT_TRUE(presenter.errors.empty());
}

TEST_F(SampleFoldersTest, WithoutARootNothingIsReadOrWritten) {
    OsLib_c::writeRegistryString("KQVData", "");
    {
        const auto instance = vst2::ownEffect(createVintrel(nullptr, 8, 8));
        EXPECT_TRUE(instance->sampleFolders().userFolders().empty());
        EXPECT_EQ(instance->sampleFolders().firstUserFolder(), Tool::Disk::Path_c());
    }
    EXPECT_FALSE(std::filesystem::exists(content / "KQV"));
    EXPECT_TRUE(presenter.errors.empty());
}

// The content-root reaction as the engine runs it for a new "Default Preset Path".
std::string storedRoot() {
    char text[320];
    return OsLib_c::readRegistryString("KQVData", text, sizeof text) ? text : "<absent>";
}

TEST_F(SampleFoldersTest, AContentRootWithAnotherPadFolderReplacesTheListByItsDefaults) {
    // Opened, so that the system settings hold texts.
    const auto instance = vst2::makeOwnedEffect<graph_test::TestVintrel>(8, 8);
    instance->open();
    auto editor = std::make_unique<editing_test::RecordingEditor>();
    editing_test::RecordingEditor& recording = *editor;
    instance->setEditorObject(std::move(editor));
    instance->setUserSamplePaths({{"/mine", "Mine"}});
    ASSERT_EQ(recording.calls, std::vector<std::string>{"updateSampleFolderLists()"});

    setPresetPath(*instance, cellar() + "/KQ V Kits/x.KQ_V_Kit");
    EXPECT_EQ(instance->sampleFolders().userFolders()[0], (UserSamplePath_c{"/mine", "Mine"}))
        << "the same root keeps the list";
    EXPECT_EQ(storedRoot(), root);

    const std::string other = content / "Other";
    setPresetPath(*instance, other + "/KQ V Beat Cellars/KQ V Kits/x.KQ_V_Kit");
    const auto& user = instance->sampleFolders().userFolders();
    ASSERT_EQ(user.size(), 16u);
    EXPECT_EQ(std::string(user[0].path.c_str()), other + "/KQ V Beat Cellars/KQ V Pads/0");
    EXPECT_EQ(std::string(user[15].path.c_str()), other + "/KQ V Beat Cellars/KQ V Loops");
    EXPECT_EQ(storedRoot(), other);
    EXPECT_EQ(recording.calls.size(), 2u);
    EXPECT_EQ(processGlobals().sharedUserSampleFolders.size(), 16u);
}

// The old root's list stays the user's list of that root: the new root's
// defaults are shown, but written over no file, so that switching back finds
// the folders the user set up there.
TEST_F(SampleFoldersTest, ANewContentRootLeavesTheOldRootsListAsItWas) {
    auto instance = vst2::makeOwnedEffect<graph_test::TestVintrel>(8, 8);
    instance->open();
    instance->setEditorObject(std::make_unique<editing_test::RecordingEditor>());
    instance->setUserSamplePaths({{"/mine", "Mine"}});
    instance->idleTick();
    ASSERT_EQ(vintrel::testing::readFileText(listFile()), "/mine|Mine\n");

    setPresetPath(*instance, (content / "Other") + "/KQ V Beat Cellars/KQ V Kits/x.KQ_V_Kit");
    ASSERT_EQ(instance->sampleFolders().userFolders().size(), 16u);
    instance->idleTick();
    instance.reset();
    EXPECT_EQ(vintrel::testing::readFileText(listFile()), "/mine|Mine\n");
}

TEST_F(SampleFoldersTest, ANewContentRootsOwnListIsReadAndKept) {
    auto instance = vst2::makeOwnedEffect<graph_test::TestVintrel>(8, 8);
    instance->open();
    instance->setEditorObject(std::make_unique<editing_test::RecordingEditor>());
    const std::string other = content / "Other";
    const std::string otherList = other + "/KQ V Beat Cellars/Samples.cfg";
    std::filesystem::create_directories(other + "/KQ V Beat Cellars");
    vintrel::testing::writeFileText(otherList, "/theirs|Theirs\nbroken line\n");

    setPresetPath(*instance, other + "/KQ V Beat Cellars/KQ V Kits/x.KQ_V_Kit");
    EXPECT_EQ(instance->sampleFolders().userFolders(),
              (SampleFolders::UserList{{"/theirs", "Theirs"}}));
    instance->idleTick();
    instance.reset();
    EXPECT_EQ(vintrel::testing::readFileText(otherList), "/theirs|Theirs\nbroken line\n");
}

TEST_F(SampleFoldersTest, APresetPathWithFewerThanThreeParentsLeavesTheRootAlone) {
    const auto instance = vst2::makeOwnedEffect<graph_test::TestVintrel>(8, 8);
    instance->open();
    instance->setUserSamplePaths({{"/mine", "Mine"}});
    for (const char* path : {"/a/b", "/a", "kit.KQ_V_Kit", "a/b/kit.KQ_V_Kit", ""}) {
        setPresetPath(*instance, path);
        EXPECT_EQ(storedRoot(), root) << path;
        EXPECT_EQ(instance->sampleFolders().userFolders()[0], (UserSamplePath_c{"/mine", "Mine"}))
            << path;
    }
}

TEST(JoinWithText, TheTextIsCleanedAndJoined) {
    EXPECT_EQ(std::string(joinWithText("/base", "a\\b|c").c_str()), "/base/a/bc");
    EXPECT_EQ(std::string(joinWithText("/base", "/abs").c_str()), "/abs");
    EXPECT_EQ(std::string(joinWithText("/base", "").c_str()), "/base");
}

}  // namespace
