// Vintrel_c and its groove players: their binding at open, their channels,
// what they ask of the instrument (notes into the MIDI routing, one switch
// for all seven, editor refreshes and error boxes by the idle path), and the
// kit groove's key map.
#include <algorithm>
#include <cstring>

#include "framework/engine/settings/syn_glo_ins.h"
#include "instrument/vintrel.h"

namespace {
// Host kinds as getHostKind returns them: the first turns on the first export quirk, and the other
// two share the second.
constexpr int kCakewalk = 11;
constexpr int kLogic = 2;
constexpr int kGarageBand = 14;
constexpr int kFirstGrooveKey = 35;
constexpr int kLastGrooveKey = 80;
}  // namespace

// Each player is bound, given the quirks of the running host and registered as transport part i,
// so player i and part i share an index.
void Vintrel_c::bindGroovePlayers() {
    const int host = getHostKind();
    for (int i = 0; i < kGroovePlayers; ++i) {
        grooves_[i].bind(this, true, false);
        grooves_[i].setExportQuirks(host == kCakewalk, host == kLogic || host == kGarageBand);
        setTransportPart(i, &grooves_[i]);
    }
}

// The channel is clamped into 0..15, so 20 locks channel 15 and -3 locks channel 0.
void Vintrel_c::lockGrooveChannel(int i, int c) {
    MIDIPlayer_c& player = grooves_[i];
    player.setValue(0, MIDIPlayer_c::kChannelLockFlag, 1);
    player.setValue(0, MIDIPlayer_c::kLockChannel, std::clamp(c, 0, 15));
}

void Vintrel_c::playGrooveMessage(int frame, const uint8_t* message) {
    routeMidiMessage(frame, message);
}

void Vintrel_c::grooveSwitched(MIDIPlayer_c& player, bool on) {
    notifyTransportParts(&player, on);
}

// The index is the player's place in grooves_; a player outside the array gives a difference that
// wraps to a huge size_t, so the check ignores it. Only a flag is set here, and runGrooveIdleJobs
// does the refresh.
void Vintrel_c::grooveSwitchMoved(MIDIPlayer_c& player) {
    const auto i = static_cast<size_t>(&player - grooves_.data());
    if (i < grooves_.size()) grooveSwitchesMoved_[i].store(true);
}

void Vintrel_c::grooveLoaded(MIDIPlayer_c& /*player*/) {
    updateKeyMap();
}

// The name is copied with its terminator into a buffer the box takes over; if that allocation
// fails, no box is shown.
void Vintrel_c::grooveLoadFailed(const char* fileName) {
    const size_t size = std::strlen(fileName) + 1;
    std::unique_ptr<char[]> text(new (std::nothrow) char[size]);
    if (text == nullptr) return;
    std::memcpy(text.get(), fileName, size);
    postErrorBox("MIDI Import failed", std::move(text));
}

// exchange(false) reads and clears each flag in one step, so a switch moved after the read stays
// flagged for the next idle pass.
void Vintrel_c::runGrooveIdleJobs() {
    for (int i = 0; i < kGroovePlayers; ++i) {
        if (grooveSwitchesMoved_[i].exchange(false)) {
            refreshEditorParameters(&grooves_[i], MIDIPlayer_c::kOnOff, 0, true);
        }
    }
    if (keyMapPending_.exchange(false)) updateKeyMap();
}

void Vintrel_c::updateKeyMap() {
    // Skipped while a kit loads; importForeignKit clears the flag and then calls this itself.
    if (plain_.kitLoading) return;
    keyFallback_.clear();
    for (int pad = 0; pad < kPadCount; ++pad) {
        const bool synthesised = soundSettings_.getValue(pad, VintrelGloIns_c::kGeneratorType) != 0;
        if (samplePool_.hasSamples(pad) || synthesised) {
            keyFallback_.addSoundKey(partSettings().getValue(pad, SynGloIns_c::kTrigger));
        }
    }
    // All keys the kit groove (player 0) plays are marked taken before the remapping loop, so
    // mapDrumKey sees the full set from the start; each new key joins that set before the next is
    // mapped.
    MIDIPlayer_c& kit = grooves_[0];
    for (int k = kFirstGrooveKey; k <= kLastGrooveKey; ++k) {
        if (kit.usesKey(k)) keyFallback_.addTakenKey(k);
    }
    bool moved = false;
    for (int k = kFirstGrooveKey; k <= kLastGrooveKey; ++k) {
        if (!kit.usesKey(k)) continue;
        const int m = keyFallback_.mapDrumKey(k);
        if (m == k) continue;
        kit.replaceKey(k, m);
        keyFallback_.addTakenKey(m);
        moved = true;
    }
    if (moved) kit.publish();
}

void Vintrel_c::grooveParameterChanged(int n, const Part_c* owner, int p) {
    // p == -1 matches every parameter of every owner, as the pad-wide calls in mapDrumKitKeys ask;
    // otherwise both the id and the owner must match.
    auto matches = [&](int index, const Part_c* part) {
        return p == -1 || (p == index && owner == part);
    };
    for (int i = 0; i < kGroovePlayers; ++i) {
        const int flag = VintrelGlo_c::kTransportKit + i;
        if (!matches(flag, &instrumentSettings_)) continue;
        grooves_[i].setValue(0, MIDIPlayer_c::kFollowHostFlag,
                             instrumentSettings_.getValue(0, flag));
    }
    if (n >= 0 && n <= kLastPadLikeSound &&
        matches(VintrelGloIns_c::kGeneratorType, &soundSettings_)) {
        requestKeyMapUpdate();
    }
    constexpr int kZoneParameters = 20;
    constexpr int kCmdLoadFilename = 24;
    // Zone filename parameters sit at 24 + 20 * zone: p = 64 gives (64 - 24) % 20 == 0, which is
    // zone 2, while p = 30 leaves a remainder and is ignored.
    if (owner == &samplePool_ && p >= kCmdLoadFilename &&
        (p - kCmdLoadFilename) % kZoneParameters == 0) {
        requestKeyMapUpdate();
    }
}
