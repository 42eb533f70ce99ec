// ParameterOwner: which part object of the instrument holds the value of a
// parameter id, named as a value (a kind and, where the kind has several, an
// index) rather than as a pointer. The table of ids is data that exists before
// the instance's parts do; open turns each owner into the part it names, and
// ids naming the same owner, row and parameter are aliases of one value.
#pragma once

#include <cstdint>

enum class OwnerKind : uint8_t {
    None,
    // Modules of voice 0, named on behalf of every voice of the sound.
    PitchEnvelope,
    AmpEnvelope,
    FilterEnvelope,
    Lfo,  // index: LFO 0..2
    VoiceFilter,
    Distortion,
    Crusher,
    Hum,
    DrumGenerator,  // index: DrumGenerator below
    // Modules of sound 0's instrument, named on behalf of every sound's.
    InstrumentEq,
    InstrumentSendLevel,  // index: send 1 or 2
    InstrumentEffect,     // child: k + 9 × slot
    // A send unit u (index) and its modules (child: k + 9 × slot).
    SendUnit,
    SendEq,
    SendLevel,
    SendEffect,
    // Settings parts.
    SoundSettings,       // VintrelGloIns_c
    InstrumentSettings,  // VintrelGlo_c
    KitSettings,         // KitGlo_c
    SystemSettings,      // SysGloVintrel_c
    PadMapper,
    SynthSettings,        // SynGlo_c
    SynthSoundSettings,   // SynGloIns_c
    SynthSystemSettings,  // SysGlo_c
    ControllerSettings,   // ECS2_c
    SamplePool,           // WaveRAM2_c
    Slicer,               // index: loop 0..5
    GroovePlayer,         // index: 0 the kit, 1 + k loop k
};

// The synthesised generators of a voice, in the order the parameter ids
// name them; the two hi-hats are two modules of one kind.
enum class DrumGenerator : uint8_t {
    FirstKick,
    SecondKick,
    FirstSnare,
    SecondSnare,
    Tom,
    OpenHiHat,
    ClosedHiHat,
    Claps,
    Ride,
    Plop,
    Cymbal,
    DrumSynth,
};

struct ParameterOwner {
    OwnerKind kind = OwnerKind::None;
    int index = 0;
    int child = 0;

    static constexpr int kChildrenPerSlot = 9;

    bool isNone() const { return kind == OwnerKind::None; }
    bool operator==(const ParameterOwner&) const = default;
};

constexpr ParameterOwner ownerOf(OwnerKind kind, int index = 0, int child = 0) {
    return {kind, index, child};
}
constexpr ParameterOwner drumGenerator(DrumGenerator generator) {
    return {OwnerKind::DrumGenerator, static_cast<int>(generator)};
}
