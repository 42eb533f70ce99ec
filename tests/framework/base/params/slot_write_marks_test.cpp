// Tests of the resets that pass over unwritten parameters: whatever wrote a
// parameter since its last reset, and through whatever pointer, the next
// reset brings it back to its default; a slot or a parameter nobody wrote is
// left as it is.
#include "framework/base/params/slot_write_marks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "framework/base/params/para_set.h"

namespace {

constexpr int32_t kTestId = 0x4D41524B;  // "MARK"
constexpr int kSlots = 3;

enum Column { kLevel, kName, kChoice, kTable, kColumns };

// Three slots of a level (default 10), a name (default "Init"), a list
// (default item 1) and an array of four floats.
void defineColumns(ParaSet_c& set) {
    Parameter_c* row = set.getSlot(0);
    row[kLevel].defineNumeric("Level", "", 0.0f, 0, 100, 0, 10, 0);
    row[kName].defineString("Name", false, false, "Init");
    row[kChoice].defineList("Choice", "", 0, 2, 4, 1, "Aaa Bbb Ccc ", nullptr);
    row[kTable].defineFloatArray("Table", 4);
    set.replicateFirstSlot();
}

std::vector<int32_t> savedSlot(const ParaSet_c& set, int slot) {
    std::vector<int32_t> words(256);
    const int size = set.writeSlot(words.data(), static_cast<int>(words.size() * 4), slot);
    words.resize(static_cast<size_t>(size / 4));
    return words;
}

struct Writer {
    const char* name;
    std::function<void(ParaSet_c&, Parameter_c* row)> write;
};

// Each writes slot 1 through a row pointer taken before the last reset.
const Writer kWriters[] = {
    {"set value", [](ParaSet_c& set, Parameter_c*) { set.setValue(1, kLevel, 70); }},
    {"row value", [](ParaSet_c&, Parameter_c* row) { row[kLevel].setValue(70); }},
    {"raw value", [](ParaSet_c&, Parameter_c* row) { row[kLevel].setValueRaw(700); }},
    {"normalized", [](ParaSet_c&, Parameter_c* row) { row[kLevel].setNormalized(0.9f); }},
    {"on", [](ParaSet_c&, Parameter_c* row) { row[kLevel].setOn(false); }},
    {"text", [](ParaSet_c&, Parameter_c* row) { row[kName].setString("Kick"); }},
    {"empty text", [](ParaSet_c&, Parameter_c* row) { row[kName].setString(""); }},
    {"item", [](ParaSet_c&, Parameter_c* row) { row[kChoice].selectItem("Ccc"); }},
    {"float", [](ParaSet_c&, Parameter_c* row) { row[kTable].setFloat(2, 0.5f); }},
    {"lent floats", [](ParaSet_c&, Parameter_c* row) { row[kTable].getFloatArray()[3] = 2.0f; }},
    {"copy", [](ParaSet_c& set, Parameter_c* row) { row[kName].copyFrom(set.getSlot(2)[kName]); }},
    {"new default", [](ParaSet_c&, Parameter_c* row) { row[kLevel].setDefault(40); }},
    {"new maximum", [](ParaSet_c&, Parameter_c* row) { row[kLevel].setMax(5); }},
    {"new minimum", [](ParaSet_c&, Parameter_c* row) { row[kLevel].setMin(20); }},
    {"redefined",
     [](ParaSet_c& set, Parameter_c*) {
         set.getSlot(0)[kLevel].defineNumeric("Level", "", 0.0f, 0, 100, 0, 60, 0);
     }},
    {"read block",
     [](ParaSet_c& set, Parameter_c*) {
         const std::vector<int32_t> block = savedSlot(set, 2);
         set.readSlot(block.data(), static_cast<int>(block.size() * 4), 1);
     }},
};

// The set as a reset that passes over nothing leaves it.
void resetEveryParameter(ParaSet_c& set) {
    for (int s = 0; s < set.getSlotCount(); ++s) {
        Parameter_c* row = set.getSlot(s);
        for (int p = 0; p < set.getParameterCount(); ++p) row[p].resetToDefault();
    }
}

// Slot 2 differs from the defaults, so that copies and blocks from it change
// slot 1; slot 1 is reset, then written through a row pointer taken before.
void writeAfterReset(ParaSet_c& set, const Writer& writer) {
    defineColumns(set);
    Parameter_c* held = set.getSlot(1);
    set.setValue(2, kLevel, 33);
    set.setText(2, kName, "Snare");
    set.setText(2, kChoice, "Aaa");
    set.getSlot(2)[kTable].setFloat(0, 1.5f);
    set.resetAllSlots();
    set.setValue(2, kLevel, 34);
    writer.write(set, held);
}

}  // namespace

TEST(SlotWriteMarksTest, ResetAfterAnyWriteLeavesWhatAFullResetLeaves) {
    for (const Writer& writer : kWriters) {
        ParaSet_c set(kTestId, kSlots, kColumns);
        writeAfterReset(set, writer);
        set.resetAllSlots();
        ParaSet_c expected(kTestId, kSlots, kColumns);
        writeAfterReset(expected, writer);
        resetEveryParameter(expected);
        for (int s = 0; s < kSlots; ++s) {
            EXPECT_EQ(savedSlot(set, s), savedSlot(expected, s)) << writer.name << " slot " << s;
            for (int p = 0; p < kColumns; ++p) {
                EXPECT_EQ(set.getValue(s, p), expected.getValue(s, p)) << writer.name;
                EXPECT_EQ(set.getNormalized(s, p), expected.getNormalized(s, p)) << writer.name;
                EXPECT_EQ(set.getScaledValue(s, p), expected.getScaledValue(s, p)) << writer.name;
                EXPECT_EQ(set.getGain(s, p), expected.getGain(s, p)) << writer.name;
            }
        }
    }
}

TEST(SlotWriteMarksTest, ResetPassesOverSlotsNobodyWrote) {
    ParaSet_c set(kTestId, kSlots, kColumns);
    defineColumns(set);
    set.resetAllSlots();
    const char* untouched = set.getSlot(0)[kName].getText();
    set.setText(1, kName, "Kick");
    set.resetAllSlots();
    // A reset copies a default text afresh; a slot passed over keeps its own.
    // (The written slot's new copy may reuse the freed text's address, so only
    // its content tells that it was reset.)
    EXPECT_EQ(set.getSlot(0)[kName].getText(), untouched);
    EXPECT_STREQ(set.getSlot(1)[kName].getText(), "Init");
}

TEST(SlotWriteMarksTest, ResetPassesOverParametersNobodyWroteInAWrittenSlot) {
    ParaSet_c set(kTestId, kSlots, kColumns);
    defineColumns(set);
    set.resetAllSlots();
    const char* unwritten = set.getSlot(1)[kName].getText();
    set.setValue(1, kLevel, 20);
    set.resetAllSlots();
    EXPECT_EQ(set.getSlot(1)[kName].getText(), unwritten);
    EXPECT_EQ(set.getValue(1, kLevel), 10);
}

TEST(SlotWriteMarksTest, WritesToACopyKeptAsideMarkNothing) {
    ParaSet_c set(kTestId, kSlots, kColumns);
    defineColumns(set);
    set.resetAllSlots();
    const char* untouched = set.getSlot(0)[kName].getText();
    Parameter_c aside;
    aside.copyFrom(set.getSlot(0)[kName]);
    aside.setString("Aside");
    set.resetAllSlots();
    EXPECT_EQ(set.getSlot(0)[kName].getText(), untouched);
}
