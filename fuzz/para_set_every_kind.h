// A parameter set with a parameter of every kind: the set the program-block
// fuzz target reads into and its seed writer writes from.
#pragma once

#include <cstdint>

#include "framework/base/params/para_set.h"
#include "framework/base/text/coded_enu_data.h"

namespace fuzzing {

inline const char* const kNameTable[] = {"Kick ", "BD   ", nullptr, "Snare", "SD   ", nullptr,
                                         "Tom",   "TT",    nullptr, nullptr, nullptr, nullptr};

inline const CodedEnuData_c& names() {
    static CodedEnuData_c data;
    if (!data.getData()) data.build(kNameTable);
    return data;
}

// Every kind, twice over for the kinds with a field of variable length.
inline void defineEveryKind(ParaSet_c& set) {
    Parameter_c* row = set.getSlot(0);
    row[0].defineNumeric("Level", "%", 2.0f, -100, 100, 1, 0, 0);
    row[1].defineList("Sound", "", 0, names().getRowCount() - 1,
                      static_cast<int16_t>(names().getWidth()), 0, names().getData(),
                      names().getColumnBlocks());
    row[2].defineMidiChannel("Channel", 0, 16, 0);
    row[3].defineNote("Key", 0, 12800, 2, 6000);
    row[4].defineDecibel("Volume", -48, 6, 0, true);
    row[5].defineOnOff("Switch", 0);
    row[6].defineString("Path", true, true, "Init");
    row[7].defineFloatArray("Table", 5);
    row[8].definePan("Pan");
    row[9].defineUnsavedInteger("Page", 0, 9, 3);
    row[10].defineString("Name", false, false, nullptr);
    row[11].defineList("Mode", "", 1, 2, 3, 1, "OffOn ", nullptr);
    row[12].defineFloatArray("Empty", 0);
    row[13].defineNumeric("Count", "", 0, INT32_MIN, INT32_MAX, 0, 0, 0);
    set.replicateFirstSlot();
}

constexpr int kParameters = 14;
constexpr int kPartId = 0x54455354;

}  // namespace fuzzing
