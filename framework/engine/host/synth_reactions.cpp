// Synth: the current part and the engine's reactions to changes of its own
// settings parts (the synth-global settings, the per-part settings). The
// instrument reacts to its own parameters first and then calls these.
#include <algorithm>
#include <bitset>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>

#include "framework/base/params/para_set.h"
#include "framework/base/parts/part.h"
#include "framework/base/system/os_lib.h"
#include "framework/base/threads/audio_thread.h"
#include "framework/base/threads/command_codes.h"
#include "framework/engine/host/synth.h"
#include "framework/engine/instruments/instrument.h"

namespace {

// log2(v / 4400) / 4 as ln(v / 4400) times this.
constexpr double kTuneOffsetScale = 0.36067376022224085;
// The callback tags told apart when a refresh runs the entries' operations.
constexpr int kSharedCallbackTags = 64;
constexpr int kConcertPitch = 4400;  // "Glo Tune" in tenths of Hz
constexpr int kKeyboardLimit = 200000;

// A message for the idle path's error box, which frees it after showing it.
std::unique_ptr<char[]> heapText(const char* text) {
    const size_t bytes = std::strlen(text) + 1;
    std::unique_ptr<char[]> copy(new (std::nothrow) char[bytes]);
    if (copy != nullptr) std::memcpy(copy.get(), text, bytes);
    return copy;
}

}  // namespace

void Synth::setCurrentPart(int part) {
    const int n = std::clamp(part, 0, std::max(counts_.partCount - 1, 0));
    if (n == currentPart_.load()) return;
    currentPart_.store(n);
    markCurrentPart();
    if (editor_ != nullptr) editor_->currentPartChanged(n);
    currentProgram_ = partSetting(n, SynGloIns_c::kProgram);
    refreshEditor();
    if (constructionBusy_ == 0) requestDisplayUpdate();
}

void Synth::markCurrentPart() {
    const int n = currentPart_.load();
    // The set clamps the value to its range; the part itself goes further.
    if (ParaSet_c* set = synthSettings_.getParaSet()) set->setValue(0, SynGlo_c::kEditIns, n);
    for (int i = 0; i < counts_.partCount; ++i) {
        storePartSetting(i, SynGloIns_c::kEdited, i == n ? 1 : 0);
    }
}

// Reactions in order; id -1 means every parameter of the owner (which may be
// none). Reactions of a later step that do not apply fall through.
void Synth::parameterChanged(int slot, Part_c* owner, int id) {
    if (reactToEditIns(owner, id)) return;
    reactToSynthSettings(slot, owner, id);
    if (reactToPartSettings(slot, owner, id)) return;
    reactToPartReceive(slot, owner, id);
    if (id == -1) runEntryCallbacks();
}

// A change of "Edit Ins" from outside a host call goes through the idle
// path, which the editor drives.
bool Synth::reactToEditIns(Part_c* owner, int id) {
    if (owner != &synthSettings_ || id != SynGlo_c::kEditIns) return false;
    const int v = synthSetting(SynGlo_c::kEditIns);
    if (hostCallDepth_.load() > 0 || constructionBusy_ != 0) {
        setCurrentPart(v);
    } else {
        pushIdleCommand(idle_command::kSelectPart, v, 0, nullptr, nullptr, CmdBuffer_c::kAppend);
    }
    return true;
}

void Synth::reactToSynthSettings(int slot, Part_c* owner, int id) {
    const bool synth = owner == &synthSettings_;
    if (id == -1 || (synth && id == SynGlo_c::kGloTune)) {
        const int v = synthSetting(SynGlo_c::kGloTune);
        if (v > 0) {
            tuningOffset_ =
                static_cast<float>(std::log(v / double{kConcertPitch}) * kTuneOffsetScale);
            tuningRatio_ = static_cast<float>(std::exp2(4.0 * tuningOffset_));
        }
    }
    if (id == -1 || (synth && id == SynGlo_c::kMidiCcMode)) {
        const int v = synthSetting(SynGlo_c::kMidiCcMode);
        // From "receive only" to "receive+send": every assigned parameter
        // goes out once.
        if (v == previousCcMode_ + 1) {
            pushAudioCommand(audio_command::kSendControllers, -1, -1, nullptr, nullptr,
                             CmdBuffer_c::kReplace);
        }
        previousCcMode_ = v;
    }
    if (synth && id == SynGlo_c::kKeyboard) {
        const int v = synthSetting(SynGlo_c::kKeyboard);
        if (v < kKeyboardLimit) {
            NoteC_c note;
            note.key = std::clamp(v / 1000, 0, 127);
            note.velocity = std::clamp(v % 1000, 0, 127);
            note.channel = 0;
            pushNoteCommand(slot, note, true);
        }
    }
}

// True when the reaction ends here.
bool Synth::reactToPartSettings(int slot, Part_c* owner, int id) {
    if (owner == &synthSettings_ && id == SynGlo_c::kProgram) {
        currentProgram_ = synthSetting(SynGlo_c::kProgram);
    }
    if (owner != &partSettings_) return false;
    switch (id) {
        case SynGloIns_c::kSolo:
        case SynGloIns_c::kMute:
            updateSolo(slot, id == SynGloIns_c::kSolo, 0, counts_.partCount - 1, false);
            return false;
        case SynGloIns_c::kOutputSelection:
            applyPartOutput(slot);
            return false;
        case SynGloIns_c::kBank:
            pushIdleCommand(idle_command::kPartFolder, slot, partSetting(slot, id), nullptr,
                            nullptr, CmdBuffer_c::kAppend);
            return false;
        case SynGloIns_c::kProgram:
            currentProgram_ = partSetting(currentPart_.load(), SynGloIns_c::kProgram);
            pushIdleCommand(idle_command::kPartPresetFile, slot, partSetting(slot, id), nullptr,
                            nullptr, CmdBuffer_c::kAppend);
            return false;
        case SynGloIns_c::kPresetSavePath:
        case SynGloIns_c::kPresetLoadPath:
            return reactToPresetPath(slot, id);
        default:
            return false;
    }
}

// Reading and writing program files, and the error box, belong to the idle
// path: raised on the audio thread, the reaction is posted there.
bool Synth::reactToPresetPath(int slot, int id) {
    if (isAudioThread()) {
        pushIdleCommand(idle_command::kParameterChanged, slot, id, &partSettings_, nullptr,
                        CmdBuffer_c::kAppend);
        return true;
    }
    std::string path;
    partSettings_.getTextString(slot, id, path);
    if (id == SynGloIns_c::kPresetSavePath) {
        writeProgramFile(slot, path.c_str());
        return false;
    }
    if (!path.empty() && readProgramFile(slot, path.c_str()) == 0) {
        postErrorBox("Load Error", heapText("This preset could not be loaded!"));
    }
    return true;
}

void Synth::reactToPartReceive(int slot, Part_c* owner, int id) {
    const bool all = id == -1;
    if (!all && owner != &partSettings_) return;
    Instrument_c* part = slot >= 0 && slot < counts_.partCount ? getPart(slot) : nullptr;
    if (part == nullptr) return;
    if (all || id == SynGloIns_c::kReceiveModWheel) {
        part->setReceiveModWheel(partSetting(slot, SynGloIns_c::kReceiveModWheel) != 0);
    }
    if (all || id == SynGloIns_c::kReceiveAftertouch) {
        part->setReceiveAftertouch(partSetting(slot, SynGloIns_c::kReceiveAftertouch) != 0);
    }
    if (all || id == SynGloIns_c::kReceiveSustain) {
        part->setReceiveSustain(partSetting(slot, SynGloIns_c::kReceiveSustain) != 0);
    }
    if (all || id == SynGloIns_c::kNoteFade) {
        pushAudioCommand(audio_command::kReleaseNotes, slot, 0, nullptr, nullptr,
                         CmdBuffer_c::kAppendOnce);
        part->setTranspose(partSetting(slot, SynGloIns_c::kNoteFade));
    }
}

// An operation shared by a tag runs once: a whole sound's refresh would
// otherwise repeat it for each of its entries (every sound's level, eight
// times over, for each sound a bank load refreshes).
void Synth::runEntryCallbacks() {
    const int entries = static_cast<int>(parameterTable_.size());
    std::bitset<kSharedCallbackTags> ran;
    for (int i = 0; i < entries; ++i) {
        const EPAS_c& entry = parameterTable_[i];
        if (!entry.hasCallback()) continue;
        const int tag = entry.callbackTag;
        const bool shared = tag >= 0 && tag < kSharedCallbackTags;
        if (shared && ran[tag]) continue;
        const ParameterTarget t = resolveParameter(i);
        if (!t.resolved()) continue;
        entry.callback(i, t.owner, t.id);
        if (shared) ran[tag] = true;
    }
}
