// Feeds arbitrary bytes to ParaSet_c::readSlot on a set with a parameter of
// every kind, on the sets of the engine's envelopes and LFO, on the sets of
// the settings parts and on the loop slicer's set (the block loop files
// carry) and on the controller assignments' set (settings store, module
// files, old banks), as banks, program files, kits, loops and the settings
// store hand them outside bytes; the envelopes and the LFO then play a note
// from what was read.
// The block lies in a buffer of exactly its whole words, so any read past the
// given size is caught. Whatever was read must write back within the size
// estimate and read back to the same block. The sets are made once (making
// the controller assignments' set took most of an input's time); the slots
// a block is read into are reset to their defaults before each read, as the
// engine resets a slot before it reads a stored one, so that no input reads
// over what an earlier one left. The modulators, which keep a playing note's
// state, are made afresh for each input.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "framework/base/params/para_set.h"
#include "framework/engine/midi/ecs2.h"
#include "framework/engine/modulation/env_ahdsr.h"
#include "framework/engine/modulation/env_dad.h"
#include "framework/engine/modulation/env_ptpt.h"
#include "framework/engine/modulation/lfo_simp.h"
#include "framework/engine/settings/syn_glo.h"
#include "framework/engine/settings/syn_glo_ins.h"
#include "framework/engine/settings/sys_glo.h"
#include "fuzz/para_set_every_kind.h"
#include "sound/sources/slicing/wave_slicer.h"

using fuzzing::defineEveryKind;
using fuzzing::kParameters;
using fuzzing::kPartId;

namespace {

void check(bool condition) {
    if (!condition) __builtin_trap();
}

// Reads the block into the last slot of set (slot 1, or 0 for a single-slot
// set) and shows every parameter; what was read must write back within the
// size estimate and read back, into slot 0 of copy (a set of the same
// layout), to the same block.
void readWriteAndReadBack(ParaSet_c& set, ParaSet_c& copy, const int32_t* block, int bytes) {
    const int slot = set.getSlotCount() - 1;
    set.resetSlot(slot);
    copy.resetSlot(0);
    check(set.readSlot(block, bytes, slot) == bytes);

    char text[Parameter_c::kTextBufferLength];
    const int parameters = set.getParameterCount();
    for (int p = 0; p < parameters; ++p) set.getDisplayText(slot, p, text, sizeof text);

    const int estimate = set.getSlotDataSize(slot);
    std::vector<int32_t> written(static_cast<size_t>(estimate) / 4);
    const int length = set.writeSlot(written.data(), estimate, slot);
    check(length > 0 && length <= estimate);

    copy.readSlot(written.data(), length, 0);
    std::vector<int32_t> again(written.size());
    check(copy.writeSlot(again.data(), estimate, 0) == length);
    check(std::memcmp(again.data(), written.data(), static_cast<size_t>(length)) == 0);
}

// The same on the parameter set of a modulator, which then plays a note from
// the program read: its start, 64 segment changes, its end and a damped fade.
template <typename ModulatorType>
void readAndPlayModulator(const int32_t* block, int bytes) {
    ModulatorType mod, other;
    ParaSet_c* set = nullptr;
    ParaSet_c* copy = nullptr;
    mod.defineParameters(&set, 2);
    other.defineParameters(&copy, 1);
    readWriteAndReadBack(*set, *copy, block, bytes);

    ModulatorCells cells;
    mod.setSampleRate(44100.0f);
    mod.bindOutputs(cells);
    mod.noteOn(1, Note_c(60, 100), false, false);
    for (int i = 0; i < 64; ++i) {
        cells.ticks = 1;
        if (cells.step()) mod.nextSegment();
    }
    mod.noteOff(1, Note_c(60, 0));
    mod.damp();
    mod.nextSegment();
}

// A set of a settings part and a copy of the same layout, made once. Each
// part defines its set through one of the two definers (the per-part
// settings with two slots, the others with one); the other definer does
// nothing.
template <typename PartType>
class SettingsSets {
public:
    template <typename... Args>
    explicit SettingsSets(Args... args) : part_(args...), other_(args...) {
        part_.defineParameters(&set_, 2);
        part_.defineSingleSlotParameters(&set_);
        other_.defineParameters(&copy_, 1);
        other_.defineSingleSlotParameters(&copy_);
    }
    void read(const int32_t* block, int bytes) {
        readWriteAndReadBack(*set_, *copy_, block, bytes);
    }

private:
    PartType part_, other_;
    ParaSet_c* set_ = nullptr;
    ParaSet_c* copy_ = nullptr;
};

// A set made by `define` with two slots, and a copy with one.
struct TableSets {
    TableSets(int32_t partId, int parameters, void (*define)(ParaSet_c*))
        : set(partId, 2, parameters), copy(partId, 1, parameters) {
        define(&set);
        define(&copy);
    }
    void read(const int32_t* block, int bytes) { readWriteAndReadBack(set, copy, block, bytes); }

    ParaSet_c set;
    ParaSet_c copy;
};

void defineEveryKindTable(ParaSet_c* set) {
    defineEveryKind(*set);
}

// Every set a block is read into but the modulators'.
struct Sets {
    TableSets everyKind{kPartId, kParameters, defineEveryKindTable};
    SettingsSets<SynGlo_c> synGlo{16};
    SettingsSets<SynGloIns_c> synGloIns{128, 8, 8};
    SettingsSets<SysGlo_c> sysGlo{"KQV"};
    SettingsSets<ECS2_c> controllers{nullptr, nullptr};
    TableSets loop{WaveSlicer_c::kPartId, WaveSlicer_c::kParameterCount,
                   WaveSlicer_c::defineParameterTable};
};

Sets& sets() {
    static Sets made;
    return made;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    sets();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20)) return 0;
    const int bytes = static_cast<int>(size);
    // Whole words only (a block shorter than a word still gets one, unread).
    std::vector<int32_t> block(size >= 4 ? size / 4 : 1);
    std::memcpy(block.data(), data, (size / 4) * 4);

    Sets& made = sets();
    made.everyKind.read(block.data(), bytes);

    readAndPlayModulator<EnvAHDSR_c>(block.data(), bytes);
    readAndPlayModulator<EnvDAD_c>(block.data(), bytes);
    readAndPlayModulator<EnvPTPT_c>(block.data(), bytes);
    readAndPlayModulator<LFOSimp_c>(block.data(), bytes);

    made.synGlo.read(block.data(), bytes);
    made.synGloIns.read(block.data(), bytes);
    made.sysGlo.read(block.data(), bytes);
    made.controllers.read(block.data(), bytes);
    made.loop.read(block.data(), bytes);
    return 0;
}
