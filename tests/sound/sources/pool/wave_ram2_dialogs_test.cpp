// A file that did not load: the message for an unreadable file, and for a
// missing one the questions, the locate chooser, and what the answers do.
#include <gtest/gtest.h>

#include "pool_test_support.h"

namespace {

using namespace pool_layout;
using pool_fixtures::PoolFixture;
using pool_fixtures::ScriptedPresenter;
using pool_fixtures::steadyWav;

// The follow-up question after a declined locate question or a cancelled chooser; a false answer
// to it turns asking off, a true one leaves it on.
const std::string kKeepAsking =
    "Sample Missing|Do you want to display this message for other missing samples?";

class WaveRAM2DialogsTest : public PoolFixture {
protected:
    // The fixture turns asking off, so it is turned back on here; tests that need silence turn it
    // off again.
    WaveRAM2DialogsTest() { pool->setAskForMissing(true); }
    // The first question for a missing file; a true answer opens the locate chooser.
    std::string missingQuestion(const std::string& path) const {
        return "File error|" + path + " not found! Do you want to manually locate this sample?";
    }

    // Scripted: questions take the answers in order and each chooser request takes the next
    // choice, while questions, errors and requests are recorded.
    ScriptedPresenter presenter;
};

TEST_F(WaveRAM2DialogsTest, UnreadableFileIsReportedAndTheZoneStaysEmpty) {
    // The file exists but holds only a bare header, so the load fails with one error and no
    // question.
    const std::string path = load(0, 0, "broken.wav", "RIFF....WAVE");
    ASSERT_EQ(presenter.errors.size(), 1u);
    EXPECT_EQ(presenter.errors[0], "File Error - Load failed|" + path +
                                       " could not be loaded! Corrupted file or unknown format!");
    EXPECT_TRUE(presenter.questions.empty());
    EXPECT_EQ(zone(0, 0).getLeft(), nullptr);
    // The zone keeps the name even though nothing loaded.
    EXPECT_EQ(pool->getZoneFileName(0, 0), path);
}

TEST_F(WaveRAM2DialogsTest, MissingFileWithoutAskingFailsSilently) {
    pool->setAskForMissing(false);
    EXPECT_FALSE(pool->loadZoneSample(0, 0, at("gone.wav").c_str()));
    EXPECT_TRUE(presenter.errors.empty());
    EXPECT_TRUE(presenter.questions.empty());
    EXPECT_EQ(pool->getZoneFileName(0, 0), at("gone.wav"));
}

TEST_F(WaveRAM2DialogsTest, NoThenNoStopsAskingAboutMissingFiles) {
    const std::string gone = at("gone.wav");
    // The first false declines locating; the second answers kKeepAsking and turns asking off.
    presenter.answers = {false, false};
    EXPECT_FALSE(pool->loadZoneSample(0, 0, gone.c_str()));
    EXPECT_EQ(presenter.questions, (std::vector<std::string>{missingQuestion(gone), kKeepAsking}));
    EXPECT_FALSE(pool->getAskForMissing());
    // With asking off, a second missing file fails without any new question.
    EXPECT_FALSE(pool->loadZoneSample(0, 1, gone.c_str()));
    EXPECT_EQ(presenter.questions.size(), 2u);  // not asked again
}

TEST_F(WaveRAM2DialogsTest, NoThenYesKeepsAsking) {
    // True to kKeepAsking leaves asking on; no chooser opens because locating was declined.
    presenter.answers = {false, true};
    EXPECT_FALSE(pool->loadZoneSample(0, 0, at("gone.wav").c_str()));
    EXPECT_TRUE(pool->getAskForMissing());
    EXPECT_TRUE(presenter.requests.empty());
}

TEST_F(WaveRAM2DialogsTest, LocatedFileLoadsAndItsFolderIsPosted) {
    const std::string gone = at("old/kick.wav");
    const std::string broken = makeFile("new/broken.wav", "not a sample");
    const std::string found = makeFile("new/kick.wav", steadyWav(32, 500));
    // One yes opens the chooser; the unreadable first choice reopens it, and the second choice
    // loads.
    presenter.answers = {true};
    presenter.choices = {broken, found};
    EXPECT_TRUE(pool->loadZoneSample(2, 5, gone.c_str()));
    ASSERT_EQ(presenter.requests.size(), 2u);  // the unreadable choice opened it again
    const vintrel::os::ChooserRequest& request = presenter.requests[0];
    EXPECT_EQ(request.kind, vintrel::os::ChooserKind::OpenFile);
    EXPECT_EQ(request.title, "Sample load");
    EXPECT_EQ(request.filterName, "Samples");
    EXPECT_EQ(request.patterns,
              (std::vector<std::string>{"*.wav", "*.aif", "*.aiff", "*.wav", "*.d4t"}));
    EXPECT_EQ(zone(2, 5).getLength(), 32);
    EXPECT_EQ(pool->getZoneFileName(2, 5), found);
    // Only the folder of the file that loaded is posted as a search path, and the last index the
    // engine saw is -1.
    EXPECT_EQ(engine.searchPaths, (std::vector<std::string>{at("new")}));
    EXPECT_EQ(engine.indices.back(), -1);
}

TEST_F(WaveRAM2DialogsTest, CancelledChooserAsksWhetherToKeepAsking) {
    presenter.answers = {true, false};
    // An empty choice counts as a cancelled chooser: kKeepAsking follows, and no folder is posted.
    presenter.choices = {""};
    EXPECT_FALSE(pool->loadZoneSample(0, 0, at("gone.wav").c_str()));
    EXPECT_EQ(presenter.requests.size(), 1u);
    EXPECT_EQ(presenter.questions.back(), kKeepAsking);
    EXPECT_FALSE(pool->getAskForMissing());
    EXPECT_TRUE(engine.searchPaths.empty());
}

TEST_F(WaveRAM2DialogsTest, ChooserOffersTheRexEndingsWithTheRexLibrary) {
    pool->setRexAvailable(true);
    presenter.answers = {true, true};
    EXPECT_FALSE(pool->loadZoneSample(0, 0, at("gone.wav").c_str()));
    ASSERT_EQ(presenter.requests.size(), 1u);
    // With REX available the list grows from five patterns to eight, ending in the REX endings.
    EXPECT_EQ(presenter.requests[0].patterns.size(), 8u);
    EXPECT_EQ(presenter.requests[0].patterns.back(), "*.rcy");
}

TEST_F(WaveRAM2DialogsTest, MissingFileThroughFilenameAsksToo) {
    // Setting the Filename text takes the same missing-file path, and the engine still gets a
    // samples-info for set 1 with no channels.
    presenter.answers = {false, true};
    setText(1, 0, kFilename, at("gone.wav"));
    EXPECT_EQ(presenter.questions.front(), missingQuestion(at("gone.wav")));
    ASSERT_FALSE(engine.samplesInfo.empty());
    EXPECT_EQ(engine.samplesInfo.back().set, 1);
    EXPECT_EQ(engine.samplesInfo.back().channels, 0);
}

}  // namespace
