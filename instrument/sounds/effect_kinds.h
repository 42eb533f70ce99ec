// The nine effect kinds of the insert slots and send units, in the order of
// their list items ("Eff 0 Type" and its siblings): kind j of slot k is child
// 9k + j of a sound instrument or send unit, whose further children follow
// the effects' (kEffectChildren on).
#pragma once

#include "instrument/settings/item_run.h"

enum EffectKind : int {
    kEffectDelay = 0,
    kEffectPingPong,
    kEffectFlanger,
    kEffectFilter,
    kEffectReverb,
    kEffectGator,
    kEffectWahWah,
    kEffectCompressor,
    kEffectCrusher,
    kEffectKinds
};

inline constexpr int kEffectSlots = 3;
inline constexpr int kEffectChildren = kEffectSlots * kEffectKinds;
// The list items, 10 characters each.
inline constexpr auto kEffectKindItems =
    itemRun<10>({"Delay", "PingPong", "Flanger", "Filter", "Reverb", "Gator", "WahWah",
                 "Compressor", "Crusher"});
static_assert(kEffectKindItems.count() == kEffectKinds, "every effect kind has its list item");
