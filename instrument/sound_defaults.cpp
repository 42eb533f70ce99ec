// Vintrel_c: the default state of sounds and send units, the send units'
// reactions to their parameters, and the MIDI channels of the kit and loops.
#include <algorithm>
#include <cstdio>

#include "framework/base/params/parameter.h"
#include "framework/engine/settings/syn_glo_ins.h"
#include "instrument/sounds/vintrel_fx_send.h"
#include "instrument/sounds/vintrel_inst.h"
#include "instrument/vintrel.h"

namespace {

constexpr int kFirstPadKey = 35;
constexpr int kNoChannel = 9;       // the loops count on from here: 10, 11, ...
constexpr int kChannelValues = 17;  // 0..15 and 16 = every channel
constexpr const char* kKitChannelValue = "KQVMidiPad";
constexpr const char* kLoopChannelValue = "KQVMidiLoop";

// The send units' default kinds by unit n mod 3, so each group of three send
// buses offers all nine; written as texts ("Wah" selects "WahWah").
constexpr const char* kDefaultKinds[3][kEffectSlots] = {
    {"Crusher", "Filter", "Delay"},
    {"Flanger", "Gator", "PingPong"},
    {"Wah", "Reverb", "Compressor"},
};

}  // namespace

void Vintrel_c::initPartPrograms(int first, int end) {
    Synth::initPartPrograms(first, end);
    for (int i = first; i < end && i < kSoundCount; ++i) {
        partSettings().setValue(i, SynGloIns_c::kProgram, i);
        soundSettings_.setValue(i, VintrelGloIns_c::kHumanOn, isPadLike(i) ? 1 : 0);
        if (i < kPadCount) {
            // A bank load resets and keys every pad again: zones that come
            // back from the reset keyed cost nothing to key.
            samplePool_.resetZonesToKey(i, kFirstPadKey + i);
            keyAllZones(i, kFirstPadKey + i);
            partSettings().setValue(i, SynGloIns_c::kTrigger, kFirstPadKey + i);
        }
        soundSettings_.setText(i, VintrelGloIns_c::kProgramName, "Empty");
        soundParameterChanged(i, &soundSettings_, -1);
    }
    // The sends of a sound start closed: value and default at the minimum.
    for (int i = first; i < end && i < kSoundCount && sounds_; ++i) {
        for (int stage = 1; stage < VintrelInst_c::kLevelStages; ++stage) {
            Parameter_c* level = sounds_[i].levelStage(stage).getParameter(i, GloVolPan_c::kLevel);
            if (level == nullptr) continue;
            level->setDefault(level->getMin());
            level->setValue(level->getMin());
        }
    }
    readMidiChannels();
    for (int k = -1; k < kLoopSlots; ++k) applyMidiChannel(k);
}

// A loop without a stored channel counts on from the one before it. What was
// read or defaulted is taken as what the store holds, so that opening an
// instance or loading a bank writes nothing back; a read that failed keeps
// every channel from being written over what could not be seen.
void Vintrel_c::readMidiChannels() {
    bool failed = false;
    int32_t kit = 0;
    if (!OsLib_c::readRegistryInt(kKitChannelValue, &kit, &failed)) kit = 0;
    bool unread = failed;
    instrumentSettings_.setValue(0, VintrelGlo_c::kMidiChannelKit, kit);
    int channel = kNoChannel;
    for (int k = 0; k < kLoopSlots; ++k) {
        int32_t stored = 0;
        const bool found =
            OsLib_c::readRegistryInt(midiChannelValueName(k).data(), &stored, &failed);
        unread = unread || failed;
        channel = found ? stored : (channel + 1) % kChannelValues;
        instrumentSettings_.setValue(0, VintrelGlo_c::kMidiChannelLoop + k, channel);
    }
    for (int k = -1; k < kLoopSlots; ++k) storedMidiChannels_[k + 1] = midiChannel(k);
    midiChannelsUnread_ = unread;
}

int Vintrel_c::midiChannel(int k) const {
    return instrumentSettings_.getValue(
        0, k < 0 ? VintrelGlo_c::kMidiChannelKit : VintrelGlo_c::kMidiChannelLoop + k);
}

std::array<char, 32> Vintrel_c::midiChannelValueName(int k) {
    std::array<char, 32> name{};
    if (k < 0) {
        std::snprintf(name.data(), name.size(), "%s", kKitChannelValue);
    } else {
        std::snprintf(name.data(), name.size(), "%s%d", kLoopChannelValue, k);
    }
    return name;
}

void Vintrel_c::soundParameterChanged(int n, const Part_c* owner, int p) {
    VintrelInst_c* sound = soundInstrument(n);
    if (sound == nullptr) return;
    const bool settings = owner == &soundSettings_ || p == -1;
    const bool routes =
        p == -1 ||
        (settings && (p == VintrelGloIns_c::kSend1Route || p == VintrelGloIns_c::kSend2Route)) ||
        (owner == &partSettings() && p == SynGloIns_c::kOutputSelection);
    if (routes) patchRouteProgram(n);
    for (int slot = 0; slot < kEffectSlots; ++slot) {
        const int type = VintrelGloIns_c::kEffectType + 2 * slot;
        if (settings && (p == -1 || p == type || p == type + 1)) {
            sound->selectInsertEffect(soundSettings_.getValue(n, type), slot);
        }
    }
}

void Vintrel_c::applyMidiChannel(int k) {
    const bool kit = k < 0;
    const int slot = kit ? -1 : std::min(k, kLoopSlots - 1);
    const int c = midiChannel(slot);
    const int first = kit ? 0 : firstSoundOfLoop(slot);
    const int last = kit ? kLastPadLikeSound : first + kSlicesPerLoop - 1;
    for (int n = first; n <= last; ++n) partSettings().setValue(n, SynGloIns_c::kChannel, c);
    lockGrooveChannel(slot + 1, c);
    // The store keeps the user's choice: a load brings the bank's channels,
    // not a new choice, and nothing is written after a read that failed.
    if (plain_.bankLoading || bankLoadInProgress() || midiChannelsUnread_) return;
    int& stored = storedMidiChannels_[slot + 1];
    if (c == stored) return;
    if (OsLib_c::writeRegistryInt(midiChannelValueName(slot).data(), c)) stored = c;
}

void Vintrel_c::initFxPrograms(int first, int end) {
    Synth::initFxPrograms(first, end);
    if (!sendUnits_) return;
    for (int i = first; i < end && i < kSendUnitCount; ++i) {
        for (int slot = 0; slot < kEffectSlots; ++slot) {
            sendUnits_[0].setText(i, VintrelFxSend_c::kEffectType + 2 * slot,
                                  kDefaultKinds[i % 3][slot]);
        }
    }
}

void Vintrel_c::fxParameterChanged(int unit, Part_c* changed, int p) {
    VintrelFxSend_c* send = sendUnit(unit);
    if (send == nullptr) return;
    const bool concerns = changed == send;
    if (p >= VintrelFxSend_c::kEffectType && p <= VintrelFxSend_c::kOutputSelection && !concerns) {
        return;
    }
    for (int slot = 0; slot < kEffectSlots; ++slot) {
        const int type = VintrelFxSend_c::kEffectType + 2 * slot;
        if (p == -1 || p == type || p == type + 1) send->selectInsertEffect(slot);
    }
    if (p == -1 || p == VintrelFxSend_c::kOutputSelection) {
        const int bus = send->getValue(unit, VintrelFxSend_c::kOutputSelection);
        if (outputBuses_ && bus >= 0 && bus < outputBusCount_) {
            send->levelStage().routeOutputBuses(unit, &outputBuses_[bus], nullptr);
        }
    }
}
