// The dialog gap: what a thread registered is let go of for the length of
// every box the presenter shows, taken back after it in the reverse order,
// and the thread learns whether it was changed meanwhile.
#include "platform/os/dialog_gap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/os/presenter.h"
#include "scripted_presenter.h"

using namespace vintrel::os;

namespace {

// Notes every let-go and take-back in one log; answers `found` when taken back.
class NotedHold : public HeldOverDialogs_i {
public:
    NotedHold(std::string name, std::vector<std::string>& log)
        : name_(std::move(name)), log_(log) {}
    void letGoForDialog() override {
        held = false;
        log_.push_back("let go " + name_);
    }
    FoundAfterDialog takeBackAfterDialog() override {
        held = true;
        log_.push_back("took back " + name_);
        return found;
    }
    bool held = true;
    FoundAfterDialog found = FoundAfterDialog::kUnchanged;

private:
    std::string name_;
    std::vector<std::string>& log_;
};

// A presenter that notes, for each box, whether the hold was held meanwhile.
class WatchingPresenter : public vintrel::testing::ScriptedPresenter {
public:
    explicit WatchingPresenter(const NotedHold& hold) : hold_(hold) {}
    void showError(const std::string& caption, const std::string& text) override {
        heldDuringBox.push_back(hold_.held);
        ScriptedPresenter::showError(caption, text);
    }
    bool askYesNo(const std::string& caption, const std::string& text) override {
        heldDuringBox.push_back(hold_.held);
        return ScriptedPresenter::askYesNo(caption, text);
    }
    std::string choosePath(const ChooserRequest& request) override {
        heldDuringBox.push_back(hold_.held);
        return ScriptedPresenter::choosePath(request);
    }
    std::vector<bool> heldDuringBox;

private:
    const NotedHold& hold_;
};

TEST(DialogGapTest, EveryKindOfBoxLetsGoOfWhatTheThreadHolds) {
    std::vector<std::string> log;
    NotedHold hold("engine", log);
    const HoldOverDialogs registered(hold);
    WatchingPresenter boxes(hold);
    boxes.answers = {true};
    presenter().showError("Error!", "text");
    EXPECT_TRUE(presenter().askYesNo("Question", "text"));
    presenter().choosePath(ChooserRequest{});
    EXPECT_EQ(boxes.heldDuringBox, (std::vector<bool>{false, false, false}));
    EXPECT_TRUE(hold.held);
    EXPECT_EQ(log.size(), 6u);
}

TEST(DialogGapTest, HoldsAreTakenBackInTheReverseOrderOfLettingGo) {
    std::vector<std::string> log;
    NotedHold outer("outer", log);
    NotedHold inner("inner", log);
    const HoldOverDialogs first(outer);
    const HoldOverDialogs second(inner);
    vintrel::testing::ScriptedPresenter boxes;
    presenter().showError("Error!", "text");
    EXPECT_EQ(log, (std::vector<std::string>{"let go inner", "let go outer", "took back outer",
                                             "took back inner"}));
}

TEST(DialogGapTest, TheThreadLearnsWhetherWhatItLetGoOfWasChanged) {
    std::vector<std::string> log;
    NotedHold hold("engine", log);
    vintrel::testing::ScriptedPresenter boxes;
    {
        const HoldOverDialogs registered(hold);
        hold.found = FoundAfterDialog::kWholeReplaced;
        presenter().showError("Error!", "text");
        EXPECT_FALSE(stateKeptOverLastDialog());
        hold.found = FoundAfterDialog::kUnchanged;
        presenter().showError("Error!", "text");
        EXPECT_TRUE(stateKeptOverLastDialog());
    }
    // Nothing registered: nothing let go of, nothing changed.
    log.clear();
    presenter().showError("Error!", "text");
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(stateKeptOverLastDialog());
}

// Shows one box, whose end finds `found` of `hold`.
void boxFinding(NotedHold& hold, FoundAfterDialog found) {
    hold.found = found;
    presenter().showError("Error!", "text");
}

constexpr FoundAfterDialog kUnchanged = FoundAfterDialog::kUnchanged;
constexpr FoundAfterDialog kPart = FoundAfterDialog::kPartReplaced;
constexpr FoundAfterDialog kWhole = FoundAfterDialog::kWholeReplaced;

// A part replaced meanwhile tells a question about that part, yet leaves the
// state a piece of work began on standing; the whole replaced tells both.
TEST(DialogGapTest, ABoxTellsAPartReplacedFromTheWholeReplaced) {
    struct Case {
        FoundAfterDialog found;
        bool kept;
        bool wholeKept;
    };
    const Case cases[] = {{kUnchanged, true, true}, {kPart, false, true}, {kWhole, false, false}};
    std::vector<std::string> log;
    NotedHold hold("engine", log);
    vintrel::testing::ScriptedPresenter boxes;
    const HoldOverDialogs registered(hold);
    for (const Case& c : cases) {
        const DialogWatch watch;
        boxFinding(hold, c.found);
        EXPECT_EQ(stateKeptOverLastDialog(), c.kept);
        EXPECT_EQ(wholeStateKeptOverLastDialog(), c.wholeKept);
        EXPECT_EQ(watch.stateReplaced(), !c.wholeKept);
    }
}

// A piece of work that asks several questions learns of a change found at the
// end of any of them, also when a later box found nothing changed.
TEST(DialogGapTest, AWatchLearnsOfAChangeFoundByAnyBoxSinceItBegan) {
    std::vector<std::string> log;
    NotedHold hold("engine", log);
    vintrel::testing::ScriptedPresenter boxes;
    const HoldOverDialogs registered(hold);
    boxFinding(hold, kWhole);
    const DialogWatch watch;
    boxFinding(hold, kPart);
    EXPECT_FALSE(watch.stateReplaced());
    boxFinding(hold, kWhole);
    boxFinding(hold, kUnchanged);
    EXPECT_TRUE(stateKeptOverLastDialog());
    EXPECT_TRUE(watch.stateReplaced());
    EXPECT_FALSE(DialogWatch().stateReplaced());
}

}  // namespace
