// The per-part settings table and the output selection items.
#include "framework/engine/settings/syn_glo_ins.h"

#include <algorithm>

#include "framework/base/params/para_set.h"
#include "framework/base/params/parameter_row.h"
#include "framework/engine/settings/pitch_bend_items.h"

namespace {

// Choke groups, and the older names a stored block may use for them.
constexpr const char* kChokeItems = " - me prvnxt1  2  3  4  5  6  7  8  9  ";
// Split at three characters, this run has the same 13 positions as kChokeItems, one for each value
// 0..12.
constexpr const char* kChokeOlderNames = "0  X  P  N  1  2  3  4  5xx6xx7xx8xx9xx";
// The null entry ends the list of alternative runs.
constexpr const char* const kChokeExtra[] = {kChokeOlderNames, nullptr};

// One three-character item is appended per output, numbered from 1: a letter and two digits. So j
// = 7 gives "07" and j = 12 gives "12", and a count of 0 or less appends nothing.
void appendOutputItems(std::string& items, char letter, int count) {
    for (int j = 1; j <= count; ++j) {
        items += letter;
        items += static_cast<char>('0' + (j / 10) % 10);
        items += static_cast<char>('0' + j % 10);
    }
}

}  // namespace

// outputCount_ reads the already clamped counts. This works because it is declared after
// stereoOutputs_ and monoOutputs_, and members are initialized in declaration order.
SynGloIns_c::SynGloIns_c(int hostPrograms, int stereoOutputs, int monoOutputs)
    : hostPrograms_(std::max(hostPrograms, 0)),
      stereoOutputs_(std::max(stereoOutputs, 0)),
      monoOutputs_(std::max(monoOutputs, 0)),
      outputCount_(stereoOutputs_ + monoOutputs_) {}

// Stereo items come first, so with 2 stereo outputs and 1 mono output the run is "S01S02M01" and
// value 2 selects "M01".
std::string SynGloIns_c::outputSelectionItems(int stereoOutputs, int monoOutputs) {
    std::string items;
    appendOutputItems(items, 'S', stereoOutputs);
    appendOutputItems(items, 'M', monoOutputs);
    return items;
}

void SynGloIns_c::defineParameters(ParaSet_c** shared, int programs) {
    ParaSet_c* set = obtainParaSet(shared, programs, kParameterCount);
    if (set == nullptr) return;
    // The items are rebuilt into the member before the rows are made. The Output Selection row
    // takes outputItems_.c_str(), and that pointer must stay valid after this call returns.
    outputItems_ = outputSelectionItems(stereoOutputs_, monoOutputs_);
    // Parameter 3 and Output Selection range over 0..lastOutput, so 2 stereo outputs plus 1 mono
    // output give 0..2.
    const int lastOutput = outputCount_ - 1;
    // Entries must stay in parameter-number order to match the header enum (Choke at 7, Trigger at
    // 17, Output Selection at 31). The width-3 Choke items give 13 values, 0..12, and InsChIdx
    // defaults to 16.
    const ParameterRow rows[kParameterCount] = {
        numberRow("Version", "", 200, 9900, 2, 200),
        numberRow("Program", "", 0, hostPrograms_ - 1, 0, 0),
        onOffRow("Unused", 1),
        numberRow("unused ", "", 0, lastOutput, 0, 0),
        onOffRow("Mute", 0),
        onOffRow("Solo", 0),
        numberRow("NotesOn", "", 0, 8, 0, 0),
        listRow("Choke", "", 0, 12, 3, 0, kChokeItems, kChokeExtra),
        midiChannelRow("InsChIdx", 0, 16, 16),
        numberRow(nullptr, "", -99999999, 99999999, 0, 0),
        onOffRow("Edited", 0),
        onOffRow("Legato", 0),
        numberRow("Pitch Bend Up Amount", "semitones", 0, 24, 0, 2),
        textRow("Unused", false),
        textRow("Preset Load Path", false),
        textRow("Preset Save Path", false),
        textRow("Global Display", false),
        noteRow("Trigger", 0, 127, 36),
        numberRow("Bank", "", 0, 127, 0, 0),
        noteRow("Note Lo", 0, 127, 0),
        noteRow("Note Lo", 0, 127, 127),  // the upper key of the range; the name repeats
        numberRow("Velo Lo", "", 1, 127, 0, 1),
        numberRow("Velo Hi", "", 1, 127, 0, 127),
        numberRow("Note Fade", "", -24, 24, 0, 0),
        numberRow("Velo Fade", "", -127, 127, 0, 0),
        listRow("Pitch Bend Down Amount", "semitones", -1, 24, 4, -1, kPitchBendDownItems),
        onOffRow("Receive Mod Wheel", 1),
        onOffRow("Receive Pitchwheel", 1),
        onOffRow("Receive Aftertouch", 1),
        onOffRow("Receive SustainPed", 1),
        decibelRow("Master Vol", -24, 6, 0, true),
        listRow("Output Selection", "", 0, lastOutput, 3, 0, outputItems_.c_str()),
        numberRow("MIDI Mod Wheel", "", 0, 127, 0, 0),
    };
    // Output Selection's items are the member's text built above, so reassigning outputItems_
    // elsewhere would move the run that row was defined with.
    defineParameterSet(set, rows, kParameterCount);
}
