// The per-part settings table and the output selection items.
#include "framework/engine/settings/syn_glo_ins.h"

#include <algorithm>

#include "framework/base/params/para_set.h"
#include "framework/engine/settings/pitch_bend_items.h"
#include "framework/engine/settings/setting_rows.h"

namespace {

// Choke groups, and the older names a stored block may use for them.
constexpr const char* kChokeItems = " - me prvnxt1  2  3  4  5  6  7  8  9  ";
constexpr const char* kChokeOlderNames = "0  X  P  N  1  2  3  4  5xx6xx7xx8xx9xx";
constexpr const char* const kChokeExtra[] = {kChokeOlderNames, nullptr};

void appendOutputItems(std::string& items, char letter, int count) {
    for (int j = 1; j <= count; ++j) {
        items += letter;
        items += static_cast<char>('0' + (j / 10) % 10);
        items += static_cast<char>('0' + j % 10);
    }
}

}  // namespace

SynGloIns_c::SynGloIns_c(int hostPrograms, int stereoOutputs, int monoOutputs)
    : hostPrograms_(std::max(hostPrograms, 0)),
      stereoOutputs_(std::max(stereoOutputs, 0)),
      monoOutputs_(std::max(monoOutputs, 0)),
      outputCount_(stereoOutputs_ + monoOutputs_) {}

std::string SynGloIns_c::outputSelectionItems(int stereoOutputs, int monoOutputs) {
    std::string items;
    appendOutputItems(items, 'S', stereoOutputs);
    appendOutputItems(items, 'M', monoOutputs);
    return items;
}

void SynGloIns_c::defineParameters(ParaSet_c** shared, int programs) {
    using namespace setting_rows;
    ParaSet_c* set = obtainParaSet(shared, programs, kParameterCount);
    if (set == nullptr) return;
    outputItems_ = outputSelectionItems(stereoOutputs_, monoOutputs_);
    const int lastOutput = outputCount_ - 1;
    const SettingRow rows[kParameterCount] = {
        number("Version", 200, 9900, 200, 2),
        number("Program", 0, hostPrograms_ - 1, 0),
        onOff("Unused", 1),
        number("unused ", 0, lastOutput, 0),
        onOff("Mute", 0),
        onOff("Solo", 0),
        number("NotesOn", 0, 8, 0),
        list("Choke", 3, 0, 12, 0, kChokeItems, "", kChokeExtra),
        midiChannel("InsChIdx", 0, 16, 16),
        number(nullptr, -99999999, 99999999, 0),
        onOff("Edited", 0),
        onOff("Legato", 0),
        number("Pitch Bend Up Amount", 0, 24, 2, 0, "semitones"),
        text("Unused"),
        text("Preset Load Path"),
        text("Preset Save Path"),
        text("Global Display"),
        noteNumber("Trigger", 0, 127, 36),
        number("Bank", 0, 127, 0),
        noteNumber("Note Lo", 0, 127, 0),
        noteNumber("Note Lo", 0, 127, 127),  // the upper key of the range; the name repeats
        number("Velo Lo", 1, 127, 1),
        number("Velo Hi", 1, 127, 127),
        number("Note Fade", -24, 24, 0),
        number("Velo Fade", -127, 127, 0),
        list("Pitch Bend Down Amount", 4, -1, 24, -1, kPitchBendDownItems, "semitones"),
        onOff("Receive Mod Wheel", 1),
        onOff("Receive Pitchwheel", 1),
        onOff("Receive Aftertouch", 1),
        onOff("Receive SustainPed", 1),
        decibel("Master Vol", -24, 6, 0),
        list("Output Selection", 3, 0, lastOutput, 0, outputItems_.c_str()),
        number("MIDI Mod Wheel", 0, 127, 0),
    };
    defineRows(*set, rows, kParameterCount);
    set->replicateFirstSlot();
}
