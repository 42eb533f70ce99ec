// Synth: what the instruments ask of the engine while they handle MIDI:
// which parts listen and accept a note, system messages, the single idle
// record of a program change, and RPN 0's pitch-bend range.
#include <algorithm>

#include "framework/engine/host/synth.h"

namespace {
constexpr uint8_t kSystemReset = 0xFF;
constexpr int kAllChannels = 16;
}  // namespace

bool Synth::partListensToChannel(int channel, int part) {
    if (counts_.partCount <= 0) return false;
    const int p = std::clamp(part, 0, counts_.partCount - 1);
    const int c = std::clamp(channel, 0, 15);
    const int listens = partSetting(p, SynGloIns_c::kChannel);
    return listens == kAllChannels || listens == c;
}

bool Synth::partAcceptsNote(int part, const NoteC_c& note) {
    if (!partListensToChannel(note.channel, part)) return false;
    const int p = std::clamp(part, 0, counts_.partCount - 1);
    return partSetting(p, SynGloIns_c::kLowestKey) <= note.key &&
           note.key <= partSetting(p, SynGloIns_c::kHighestKey) &&
           partSetting(p, SynGloIns_c::kLowestVelocity) <= note.velocity &&
           note.velocity <= partSetting(p, SynGloIns_c::kHighestVelocity);
}

void Synth::handleSystemMessage(const uint8_t* bytes) {
    if (bytes != nullptr && bytes[0] == kSystemReset) resetAllVoices();
}

// Every listening part receives the message, but the idle handlers act only
// for the current part (or for none): one record per message is enough.
bool Synth::postsProgramChange(int part, int channel, bool bankSelect) {
    if (counts_.partCount <= 0) return false;
    if (programChangesGoToFirstPart(bankSelect)) return part == 0;
    const int c = channel & 15;
    // A part that does not listen got the message alone.
    if (!partListensToChannel(c, part)) return true;
    const int current = std::clamp(getCurrentPart(), 0, counts_.partCount - 1);
    if (partListensToChannel(c, current)) return part == current;
    for (int p = 0; p < counts_.partCount; ++p) {
        if (partListensToChannel(c, p)) return part == p;
    }
    return false;
}

void Synth::setPitchBendRange(int semitones) {
    storePartSetting(0, SynGloIns_c::kPitchBendUp, semitones);
    storePartSetting(0, SynGloIns_c::kPitchBendDown, -1);
}
