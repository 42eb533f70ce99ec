// Vintrel_c's note routing: every sound answers to one MIDI key, its trigger
// key, on its channel; "Map 35 to 84" lets key 84 play the pads' key 35, and
// "Note Selects Pad" makes a played sound the edited one. The names hosts show
// for the keys, and whether keys are shown as note names or numbers.
//
// Threads: acceptance, note-on and note-off run on the audio thread inside the
// sound's block. What they do for the editor is posted to the idle queue with
// the audio thread's own push, which never waits: a full queue drops the
// record, never the note.
#include <algorithm>
#include <cstring>

#include "framework/base/params/parameter.h"
#include "framework/base/threads/command_codes.h"
#include "framework/engine/host/synth_host_call_depth.h"
#include "instrument/vintrel.h"
#include "instrument/voices/vintrel_tone.h"

namespace {

constexpr int kMappedKey = 84;
constexpr int kPadKey = 35;
constexpr const char* kUnplayedKeyName = "- - -";

}  // namespace

int Vintrel_c::routedKey(int sound, int key) const {
    return key == kMappedKey && isPadLike(sound) && noteSwitches_.map35To84() ? kPadKey : key;
}

bool Vintrel_c::partAcceptsNote(int part, const NoteC_c& note) {
    if (!partListensToChannel(note.channel, part)) return false;
    const int n = std::clamp(part, 0, kSoundCount - 1);
    return routedKey(n, note.key) == partSetting(n, SynGloIns_c::kTrigger);
}

int Vintrel_c::noteOn(int part, NoteC_c note, NoteC_c received) {
    note.key = routedKey(part, note.key);
    if (noteSwitches_.noteSelectsPad())
        pushIdleCommand(idle_command::kSelectPart, part, 0, nullptr, nullptr,
                        CmdBuffer_c::kReplace);
    if (!isPadLike(part))
        pushIdleCommand(idle_command::kMarkSlice, part, note.key, nullptr, nullptr,
                        CmdBuffer_c::kAppend);
    return Synth::noteOn(part, note, received);
}

void Vintrel_c::noteOff(int part, NoteC_c note) {
    note.key = routedKey(part, note.key);
    if (!isPadLike(part) && part < kSoundCount &&
        note.key == partSetting(part, SynGloIns_c::kTrigger)) {
        pushIdleCommand(idle_command::kMarkSlice, part, -note.key, nullptr, nullptr,
                        CmdBuffer_c::kAppend);
    }
    Synth::noteOff(part, note);
}

// The first sound on the channel that plays the key names it: a synthesised
// sound by its trigger key, a sampler sound by a loaded zone holding the key.
bool Vintrel_c::getMidiKeyName(int32_t channel, vst2::MidiKeyName* key) {
    if (key == nullptr) return false;
    HostCallDepth depth(hostCallDepthCounter());
    const int note = std::clamp(static_cast<int>(key->thisKeyNumber), 0, 127);
    std::string name = kUnplayedKeyName;
    for (int n = 0; n < kSoundCount && allocated(); ++n) {
        if (!partListensToChannel(channel, n)) continue;
        const bool plays = soundSettings_.getValue(n, VintrelGloIns_c::kGeneratorType) != 0
                               ? partSetting(n, SynGloIns_c::kTrigger) == note
                               : samplePool_.hasZoneForNote(n, Note_c(note, 0));
        if (!plays) continue;
        soundSettings_.getTextString(n, VintrelGloIns_c::kProgramName, name);
        break;
    }
    const size_t length = std::min(name.size(), sizeof key->keyName - 1);
    std::memcpy(key->keyName, name.data(), length);
    key->keyName[length] = '\0';
    return true;
}

// Keys show as note names unless the user chose numbers.
void Vintrel_c::applyNoteDisplay() {
    const bool names = systemSettings().getValue(0, SysGlo_c::kNoteDisplayType) == 0;
    VintrelTone_c* voice = soundVoice(0);
    for (int n = 0; n < kSoundCount; ++n) {
        if (voice != nullptr) {
            if (Parameter_c* base = voice->sampler().getParameter(n, SamKQ_c::kBaseNote))
                base->setNoteNameDisplay(names);
        }
        if (Parameter_c* trigger = partSettings().getParameter(n, SynGloIns_c::kTrigger))
            trigger->setNoteNameDisplay(names);
    }
    for (int pad = 0; pad < PadMapper_c::kPads; ++pad) {
        for (int map = 0; map < PadMapper_c::kMaps; ++map) {
            if (Parameter_c* mapKey =
                    padMapper_.getParameter(0, PadMapper_c::keyParameter(pad, map)))
                mapKey->setNoteNameDisplay(names);
        }
    }
}
