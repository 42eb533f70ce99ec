// The performance-set list's moves: equal rows ask the editor to fill the
// selected entry, other rows move an entry with the rest closing up; rows
// outside the set change nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "instrument/editing/editor_payloads.h"
#include "instrument/editing/headless_editor.h"
#include "tests/instrument/graph/opened_instrument.h"

namespace {

// Records the two performance-set requests as texts, in the order the instrument makes them.
class SetViewEditor : public HeadlessEditor_c {
public:
    void putKitIntoPerformanceSet(bool advance) override {
        calls.push_back(std::string("put(") + (advance ? "advance" : "stay") + ")");
    }
    void refreshPerformanceSetView() override { calls.push_back("refresh"); }
    std::vector<std::string> calls;
};

class EditorPerformanceSetTest : public graph_test::OpenedInstrument {
protected:
    void SetUp() override {
        open();
        auto made = std::make_unique<SetViewEditor>();
        editor = made.get();
        instrument->setEditorObject(std::move(made));
        fill();
    }
    // Entry i names kit i.
    void fill() {
        for (int i = 0; i < Vintrel_c::kPerformanceSetSize; ++i)
            instrument->performanceSet()[i] = ("/kits/" + std::to_string(i)).c_str();
        editor->calls.clear();
    }
    // Sends the move as a MovePerfSetItem payload under id -1 and checks the host-call depth is
    // unchanged.
    void move(int from, int to) {
        const int depth = instrument->hostCallDepth();
        GUI::MovePerfSetItem payload(from, to);
        instrument->handleEditorData(-1, &payload);
        EXPECT_EQ(instrument->hostCallDepth(), depth);
    }
    std::string entry(int i) { return instrument->performanceSet()[i].c_str(); }
    SetViewEditor* editor = nullptr;
};

TEST_F(EditorPerformanceSetTest, EqualRowsPutTheLibrariansKitIntoTheSelectedEntry) {
    move(3, 3);
    EXPECT_EQ(editor->calls, std::vector<std::string>{"put(stay)"});
    // Equal rows do not move anything: the editor is asked to put the kit in and stay, and entry 3
    // is still kit 3.
    EXPECT_EQ(entry(3), "/kits/3");
}

TEST_F(EditorPerformanceSetTest, AnEntryMovesToItsRowAndTheOthersCloseUp) {
    struct Case {
        int from, to;
        std::vector<int> order;  // the first entries after the move
    };
    // Moving 1 to 3 lifts entry 1 out, closes up entries 2 and 3 and drops it at row 3, giving 0,
    // 2, 3, 1, 4; moving 3 to 1 gives 0, 3, 1, 2, 4; moving 0 to 127 shifts all up by one.
    for (const Case& c : {Case{1, 3, {0, 2, 3, 1, 4}}, Case{3, 1, {0, 3, 1, 2, 4}},
                          Case{0, 127, {1, 2, 3, 4, 5}}}) {
        fill();
        move(c.from, c.to);
        for (size_t i = 0; i < c.order.size(); ++i)
            EXPECT_EQ(entry(static_cast<int>(i)), "/kits/" + std::to_string(c.order[i]))
                << c.from << "->" << c.to << " at " << i;
        // A real move asks the editor only to refresh the set view, once.
        EXPECT_EQ(editor->calls, std::vector<std::string>{"refresh"});
    }
    // After the last case, kit 0 is at row 127, the last row checked.
    EXPECT_EQ(entry(127), "/kits/0");
}

TEST_F(EditorPerformanceSetTest, RowsOutsideTheSetChangeNothing) {
    // Each pair has a row below 0 or at 128 or more, including equal rows outside the set, which
    // must not ask for a put either.
    for (auto [from, to] : {std::pair{-1, 3}, std::pair{3, 128}, std::pair{128, 128},
                            std::pair{INT32_MIN, INT32_MAX}, std::pair{-1, -1}}) {
        move(from, to);
    }
    EXPECT_TRUE(editor->calls.empty());
    for (int i = 0; i < Vintrel_c::kPerformanceSetSize; ++i)
        EXPECT_EQ(entry(i), "/kits/" + std::to_string(i));
}

}  // namespace
