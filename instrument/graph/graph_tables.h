// The audio graph's tables: the rows of the block table (numbered from 1 in
// registration order, which saved chunks depend on), the voice modules of
// rows 13..39 with their orders, and which bus each voice module reads and
// writes.
#pragma once

#include "framework/base/parts/part.h"
#include "instrument/vintrel.h"
#include "instrument/voices/vintrel_tone.h"

namespace graph_tables {

// Block kinds: one program row per sound, per send unit, or one row.
inline constexpr int kPartPrograms = 0;
inline constexpr int kFxPrograms = 1;
inline constexpr int kSingle = 2;

inline constexpr int kBlockRows = 105;
inline constexpr int kSoundSettingsRow = 1;
inline constexpr int kInstrumentSettingsRow = 2;
inline constexpr int kWavetablesRow = 3;
inline constexpr int kKitSettingsRow = 4;
inline constexpr int kSamplePoolRow = 5;
inline constexpr int kFirstSlicerRow = 6;
inline constexpr int kSendUnitsRow = 12;
inline constexpr int kFirstVoiceRow = 13;
inline constexpr int kVoiceRows = 27;
inline constexpr int kDrumNoiseFilterRow = 39;
inline constexpr int kFirstSoundRow = 40;  // the sounds' equaliser, then 27 insert effects
inline constexpr int kFirstLevelRow = 68;
inline constexpr int kFirstInsertLfoOrder = 3;
inline constexpr int kFirstSendRow = 74;  // the send units' equaliser, then 27 effects
inline constexpr int kFirstSendEffectOrder = 3;
inline constexpr int kSendLevelRow = 102;
inline constexpr int kSendLevelOrder = 3;
inline constexpr int kFirstSendLfoOrder = 6;

// Frames of the voice and insert buses and of the output buses' views.
inline constexpr int kBusFrames = 256;
// Output buses past the host's channels write here: room for any bus.
inline constexpr int kDiscardFloats = 4 * kBusFrames;

struct VoiceRow {
    Part_c* (*member)(VintrelTone_c&);
    int order;
};

template <int Child>
Part_c* child(VintrelTone_c& voice) {
    return voice.getChild(Child);
}

using T = VintrelTone_c;
// Rows 13..39: each voice's module as member i of the block.
inline constexpr VoiceRow kVoiceBlockRows[kVoiceRows] = {
    {&child<T::kPitchEnvelope>, 0},
    {&child<T::kFilterEnvelope>, 0},
    {&child<T::kAmpEnvelope>, 1},
    {&child<T::kSampler>, 0},
    {&child<T::kPanner>, 0},
    {&child<T::kFilter>, 0},
    {&child<T::kHum>, 0},
    {&child<T::kDistortion>, 0},
    {&child<T::kCrusher>, 0},
    {&child<T::kLfo1>, 0},
    {&child<T::kLfo2>, 1},
    {&child<T::kLfo3>, 2},
    {&child<T::kFirstSynthesised>, 0},
    {&child<T::kFirstSynthesised + 1>, 1},
    {&child<T::kFirstSynthesised + 2>, 0},
    {&child<T::kFirstSynthesised + 3>, 0},
    {&child<T::kFirstSynthesised + 4>, 0},
    {&child<T::kFirstSynthesised + 5>, 0},
    {&child<T::kFirstSynthesised + 6>, 1},
    {&child<T::kFirstSynthesised + 7>, 0},
    {&child<T::kFirstSynthesised + 9>, 0},
    {&child<T::kFirstSynthesised + 10>, 0},
    {&child<T::kFirstSynthesised + 8>, 0},
    {&child<T::kFirstSynthesised + 11>, 0},
    {&child<T::kDrumOscEnvelope>, 0},
    {&child<T::kDrumNoiseEnvelope>, 1},
    {&child<T::kDrumNoiseFilter>, 1},
};

struct InputRow {
    int row;
    int bus;
};

// Input buses of the voice modules, in the order they are set.
inline constexpr InputRow kVoiceInputRows[] = {
    {17, Vintrel_c::kPanBuf}, {18, Vintrel_c::kFilBuf},   {20, Vintrel_c::kFilBuf},
    {21, Vintrel_c::kFilBuf}, {39, Vintrel_c::kDsFilBuf}, {36, Vintrel_c::kDsOutBuf},
    {19, Vintrel_c::kPanBuf},
};

struct OutputRow {
    const char* name;
    int row;
    int bus;
};

// The voice modules' patch-bay connections, for every program, in order.
inline constexpr OutputRow kVoiceOutputRows[] = {
    {"GenSam", 16, Vintrel_c::kFilBuf},    {"Filter S", 18, Vintrel_c::kPanBuf},
    {"PhaHum S", 19, Vintrel_c::kPanBuf},  {"Dist S", 20, Vintrel_c::kFilBuf},
    {"Crush S", 21, Vintrel_c::kFilBuf},   {"GenKick0", 25, Vintrel_c::kFilBuf},
    {"GenKick1", 26, Vintrel_c::kFilBuf},  {"GenSnare0", 27, Vintrel_c::kFilBuf},
    {"GenSnare1", 28, Vintrel_c::kFilBuf}, {"GenTom", 29, Vintrel_c::kFilBuf},
    {"GenOHH", 30, Vintrel_c::kFilBuf},    {"GenCHH", 31, Vintrel_c::kFilBuf},
    {"GenRide1", 32, Vintrel_c::kFilBuf},  {"GenClapw1", 33, Vintrel_c::kFilBuf},
    {"GenPlop1", 34, Vintrel_c::kFilBuf},  {"GenCym2", 35, Vintrel_c::kFilBuf},
    {"DrumSynth", 36, Vintrel_c::kFilBuf}, {"Panner", 17, Vintrel_c::kInsBuf},
};

}  // namespace graph_tables
