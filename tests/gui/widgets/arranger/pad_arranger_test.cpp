// The pad arranger: key texts, exchanges and auditions.
#include <gtest/gtest.h>

#include <utility>

#include "gui/widgets/arranger/c_pad_arranger.h"
#include "gui/widgets/widget_bench.h"

namespace widgets_test {
namespace {

// Pad k's key parameter has tag kFirstKey + k, so the 48 pads run from 5041 to 5088, and kGate,
// 5089, comes right after them.
constexpr int32_t kFirstKey = 5041;
constexpr int32_t kGate = 5089;

// Reads changes the way the editor does: every entry not reported yet.
class ChangeReader : public CControlListenerVx {
public:
    // Entries are drained until getChangedValue returns false; while reading is false nothing is
    // drained, and NoStaleEntryIsReported expects those entries never to show up later.
    void valueChanged(CDrawContext*, CControl* control) override {
        if (!reading) return;
        int32_t tag;
        float value;
        while (static_cast<CControlVx*>(control)->getChangedValue(tag, value))
            changes.emplace_back(tag, value);
    }
    void controlClicked(CDrawContext*, CControl*, bool) override {}
    bool reading = true;
    std::vector<std::pair<int32_t, float>> changes;
};

class PadArrangerTest : public ::testing::Test {
protected:
    // A gate of 0 and a numeric first display make the cells show key numbers; the 360 by 120 rect
    // holds 48 cells of 30, keyed 36 to 83.
    void SetUp() override {
        synth.parameters[kGate].value = 0;
        synth.parameters[kFirstKey].display = "36";
        arranger = bench.add(new CPadArranger(CRect(62, 58, 422, 178), &reader, kFirstKey, kGate,
                                              nullptr, &synth, 48, {236, 230, 40, 255}));
        for (int32_t pad = 0; pad < 48; ++pad) {
            arranger->setValueTag(pad, kFirstKey + pad);
            setKey(pad, 36 + pad);
        }
    }
    // Keys are stored normalised to 0..1, for example key 50 as 50/127.
    void setKey(int32_t pad, int32_t key) {
        arranger->setValueByTag(kFirstKey + pad, key / 127.0f);
    }
    // Pad 0's cell (62,58)-(92,88) gives the centre (77,73).
    CPoint centreOf(int32_t pad) const {
        const CRect cell = arranger->cellRect(pad);
        return {cell.left + cell.width() / 2, cell.top + cell.height() / 2};
    }
    Bench bench;
    FakeSynth synth{&bench.input};
    ChangeReader reader;
    CPadArranger* arranger = nullptr;
};

// A non-numeric first display switches every cell to its own parameter's display text, so pad 5
// reads "F1". A gate of -1 shows dashes and turns off dragging and auditioning.
TEST_F(PadArrangerTest, CellsShowDashesWithoutAUserMapKeyNumbersOrNoteNames) {
    EXPECT_EQ(arranger->cellSize(), 30);
    EXPECT_EQ(arranger->cellText(0), "36");
    EXPECT_EQ(arranger->cellText(47), "83");
    synth.parameters[kFirstKey].display = "C1";
    synth.parameters[kFirstKey + 5].display = "F1";
    EXPECT_EQ(arranger->cellText(5), "F1");
    synth.parameters[kGate].value = -1;
    for (int32_t pad : {0, 17, 47}) EXPECT_EQ(arranger->cellText(pad), "--");
    bench.drag(centreOf(0), centreOf(17), kLButton);
    bench.press(centreOf(3), kLButton);
    EXPECT_TRUE(reader.changes.empty());
    EXPECT_TRUE(synth.opcodes.empty());
}

// Whether the cells show numbers or names is asked once a drawing, not once a cell.
TEST_F(PadArrangerTest, DrawingAsksForTheFirstPadsTextOnce) {
    // With key numbers, one request per drawing; with note names, the first pad's text and then
    // one per cell, 1 + 48.
    synth.displayTextRequests = 0;
    bench.draw();
    EXPECT_EQ(synth.displayTextRequests, 1);
    synth.parameters[kFirstKey].display = "C1";
    synth.displayTextRequests = 0;
    bench.draw();
    EXPECT_EQ(synth.displayTextRequests, 1 + 48);
}

// A pad's number is bank * 16 + row * 4 + column. Each bank is 120 wide, so x 182 starts pad 16,
// (421,177) is pad 47, and pad 17 is bank 1, column 1, at x 62 + 150. Points off the grid give -1.
TEST_F(PadArrangerTest, CellGeometryRunsThreeBanksOfFourByFour) {
    struct Case {
        CPoint where;
        int32_t pad;
    };
    for (Case c : {Case{{62, 58}, 0}, Case{{62 + 119, 58}, 3}, Case{{62 + 120, 58}, 16},
                   Case{{62, 58 + 119}, 12}, Case{{62 + 359, 58 + 119}, 47},
                   Case{{62 + 360, 60}, -1}, Case{{70, 58 + 120}, -1}, Case{{61, 60}, -1}})
        EXPECT_EQ(arranger->padAt(c.where), c.pad) << c.where.x << "," << c.where.y;
    EXPECT_EQ(arranger->cellRect(17), CRect(62 + 150, 58, 62 + 180, 88));
}

// Pad 0's 36 and pad 17's 50 are exchanged and reported, pad 0's entry first; dragging plays no
// note, and the wheel is taken but changes nothing.
TEST_F(PadArrangerTest, DragExchangesOnlyTheTwoPadsKeysAsWholeNotes) {
    setKey(17, 50);
    bench.drag(centreOf(0), centreOf(17), kLButton);
    using Changes = std::vector<std::pair<int32_t, float>>;
    EXPECT_EQ(reader.changes, (Changes{{kFirstKey, 50 / 127.0f}, {kFirstKey + 17, 36 / 127.0f}}));
    EXPECT_TRUE(synth.opcodes.empty());
    EXPECT_TRUE(bench.wheel(centreOf(0), 1));
    EXPECT_EQ(reader.changes.size(), 2u);
}

// (30,30) lies outside the grid, where padAt gives -1, so there is no second pad to exchange with.
TEST_F(PadArrangerTest, ReleaseBesideTheGridDoesNothing) {
    bench.drag(centreOf(0), {30, 30}, kLButton);
    EXPECT_TRUE(reader.changes.empty());
    EXPECT_TRUE(synth.opcodes.empty());
}

// Pad 0's new entry, 50/127, is the same value the first exchange already reported for it; it must
// still be queued and read.
TEST_F(PadArrangerTest, ExchangeIsReportedEvenWhereAnOldGestureLeftTheSameValue) {
    setKey(17, 50);
    bench.drag(centreOf(0), centreOf(17), kLButton);
    reader.changes.clear();
    // The editor has not yet set the keys back; pad 5 holds pad 0's new key.
    setKey(5, 50);
    bench.drag(centreOf(0), centreOf(5), kLButton);
    using Changes = std::vector<std::pair<int32_t, float>>;
    EXPECT_EQ(reader.changes, (Changes{{kFirstKey, 50 / 127.0f}, {kFirstKey + 5, 36 / 127.0f}}));
}

// The first gesture's entries are never read, yet only pads 2 and 3 (keys 38 and 39) are reported,
// exchanged.
TEST_F(PadArrangerTest, NoStaleEntryIsReported) {
    reader.reading = false;  // a gesture whose changes nobody read
    setKey(17, 50);
    bench.drag(centreOf(0), centreOf(17), kLButton);
    reader.reading = true;
    bench.drag(centreOf(2), centreOf(3), kLButton);
    using Changes = std::vector<std::pair<int32_t, float>>;
    EXPECT_EQ(reader.changes,
              (Changes{{kFirstKey + 2, 39 / 127.0f}, {kFirstKey + 3, 38 / 127.0f}}));
}

// Pad 17's key is 36 + 17 = 53. The note on and off both go to the pad's tag, 5058. The off
// message has velocity 0 and comes 20 ms later. No value change is reported.
TEST_F(PadArrangerTest, ClickPlaysVelocity96ThenEndsTheNote20MsLater) {
    bench.press(centreOf(17), kLButton, 5);
    ASSERT_EQ(synth.opcodes.size(), 2u);
    const FakeSynth::Opcode& on = synth.opcodes[0];
    const FakeSynth::Opcode& off = synth.opcodes[1];
    EXPECT_EQ(on.code, kAuditionOpcode);
    EXPECT_EQ(on.part, kFirstKey + 17);
    EXPECT_EQ(on.key, 53);
    EXPECT_EQ(on.velocity, 96);
    EXPECT_EQ(off.velocity, 0);
    EXPECT_EQ(off.key, 53);
    EXPECT_EQ(off.atMs - on.atMs, 20u);
    EXPECT_TRUE(reader.changes.empty());
}

}  // namespace
}  // namespace widgets_test
