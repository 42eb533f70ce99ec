// Feeds arbitrary bytes to ParaSet_c::readSlot on a set with a parameter of
// every kind, on the sets of the engine's envelopes and LFO, on the sets of
// the settings parts and on the loop slicer's set (the block loop files
// carry) and on the controller assignments' set (settings store, module
// files, old banks), as banks, program files, kits, loops and the settings
// store hand them outside bytes; the envelopes and the LFO then play a note
// from what was read.
// The block lies in a buffer of exactly its whole words, so any read past the
// given size is caught. Every parameter the block moves off its default is
// shown, and what was read must write back within the size estimate and read
// back to the same block. The parameters a block does not reach keep their
// defaults, whose texts and read-back depend on no input: they are shown and
// read back once, when a set is made, so that a short block does not cost
// the whole of the controller assignments' 1,415 parameters.
// The sets are made once (making the controller assignments' set took most
// of an input's time), the modulators' too, each shared by a fresh modulator
// per input as every part of a kind shares its set. The slots a block is read
// into are reset to their defaults before each read, as the engine resets a
// slot before it reads a stored one, and again after it, so that no input
// meets what an earlier one left.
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
#include "fuzz/fuzz_check.h"
#include "fuzz/para_set_every_kind.h"
#include "sound/sources/slicing/wave_slicer.h"

using fuzzing::defineEveryKind;
using fuzzing::kParameters;
using fuzzing::kPartId;

namespace {

using fuzzing::check;

// The parameters a block of `bytes` bytes can reach: the reader stops at the
// block's last word, and every field but an unsaved integer's takes a word
// at least, so the parameters past the first that many such fields keep
// whatever the slot held before the read.
int reachableParameters(const ParaSet_c& set, int bytes) {
    int64_t words = bytes / 4 - ParaSet_c::kHeaderBytes / 4;
    int p = 0;
    for (; p < set.getParameterCount() && words > 0; ++p) {
        if (set.getDescriptor(p)->kind != kKindUnsaved) --words;
    }
    return p;
}

// The words of a parameter's field whose first word is `first` (layout in
// para_set.h).
int64_t fieldWords(int kind, int32_t first) {
    switch (kind) {
        case kKindUnsaved:
            return 0;
        case kKindText:
        case kKindList:
            return 1 + first / 4;  // the byte count, then the text
        case kKindFloatArray:
            return 1 + first;  // the count, then the floats
        default:
            return 1;
    }
}

// The bytes of a block of `length` bytes that the set wrote, up to the end of
// the first `count` parameters' fields.
int leadingFieldBytes(const ParaSet_c& set, const int32_t* block, int length, int count) {
    int64_t word = ParaSet_c::kHeaderBytes / 4;
    for (int p = 0; p < count; ++p) {
        const int kind = set.getDescriptor(p)->kind;
        if (kind == kKindUnsaved) continue;
        check(word < length / 4);
        word += fieldWords(kind, block[word]);
    }
    check(word * 4 <= length);
    return static_cast<int>(word * 4);
}

// Whether a parameter holds what a reset left, whose text was shown when its
// set was made: a value of a kind without a text or array of its own that
// equals its default.
bool holdsItsDefault(const Parameter_c& parameter) {
    const int kind = parameter.getKind();
    return kind != kKindText && kind != kKindFloatArray &&
           parameter.getValue() == parameter.getDefault();
}

// Shows the first `count` parameters of the slot, or only those of them a
// read moved off their defaults.
void showParameters(ParaSet_c& set, int slot, int count, bool movedOnly) {
    char text[Parameter_c::kTextBufferLength];
    const Parameter_c* row = set.getSlot(slot);
    for (int p = 0; p < count; ++p) {
        if (!movedOnly || !holdsItsDefault(row[p])) set.getDisplayText(slot, p, text, sizeof text);
    }
}

// The slot must write back within the size estimate and, read into slot 0 of
// copy (a set of the same layout) up to the end of the first `count`
// parameters' fields, the rest of copy at its defaults as the rest of the slot
// is, read back to the same block.
void checkWritesBack(const ParaSet_c& set, int slot, ParaSet_c& copy, int count) {
    const int estimate = set.getSlotDataSize(slot);
    std::vector<int32_t> written(static_cast<size_t>(estimate) / 4);
    const int length = set.writeSlot(written.data(), estimate, slot);
    check(length > 0 && length <= estimate);

    copy.resetSlot(0);
    copy.readSlot(written.data(), leadingFieldBytes(set, written.data(), length, count), 0);
    std::vector<int32_t> again(written.size());
    check(copy.writeSlot(again.data(), estimate, 0) == length);
    check(std::memcmp(again.data(), written.data(), static_cast<size_t>(length)) == 0);
    copy.resetSlot(0);
}

// The slot a block is read into: the last (slot 1, or 0 for a single-slot set).
int readSlotOf(const ParaSet_c& set) {
    return set.getSlotCount() - 1;
}

// Once, for a set just made: every parameter is shown at its default, and the
// defaults write back and read back whole.
void checkDefaults(ParaSet_c& set, ParaSet_c& copy) {
    const int slot = readSlotOf(set);
    set.resetSlot(slot);
    showParameters(set, slot, set.getParameterCount(), false);
    checkWritesBack(set, slot, copy, set.getParameterCount());
}

// Reads the block into the read slot of set, shows what it moved, checks that
// the slot writes back and reads back and hands it to `use`; then the slot goes back to its
// defaults, so that an input frees within it the texts it read (libFuzzer runs an input that leaves
// more blocks than it freed once more, looking for a leak).
template <typename Use>
void readAndCheck(ParaSet_c& set, ParaSet_c& copy, const int32_t* block, int bytes, Use&& use) {
    const int slot = readSlotOf(set);
    set.resetSlot(slot);
    check(set.readSlot(block, bytes, slot) == bytes);
    const int reached = reachableParameters(set, bytes);
    showParameters(set, slot, reached, true);
    checkWritesBack(set, slot, copy, reached);
    use();
    set.resetSlot(slot);
}

// The set of a kind of part and a copy of the same layout, made once. Each
// part defines its set through one of the two definers (the per-part
// settings and the modulators with two slots, the others with one); the
// other definer does nothing.
template <typename PartType>
class PartSets {
public:
    template <typename... Args>
    explicit PartSets(Args... args) : part_(args...), other_(args...) {
        part_.defineParameters(&set_, 2);
        part_.defineSingleSlotParameters(&set_);
        other_.defineParameters(&copy_, 1);
        other_.defineSingleSlotParameters(&copy_);
        checkDefaults(*set_, *copy_);
    }
    template <typename Use>
    void read(const int32_t* block, int bytes, Use&& use) {
        readAndCheck(*set_, *copy_, block, bytes, use);
    }
    void read(const int32_t* block, int bytes) {
        read(block, bytes, [] {});
    }
    ParaSet_c* set() const { return set_; }

private:
    PartType part_, other_;
    ParaSet_c* set_ = nullptr;
    ParaSet_c* copy_ = nullptr;
};

// A modulator's sets; each input reads into them and then plays a note from
// the program read on a fresh modulator of the kind, which keeps a playing
// note's state: its start, 64 segment changes, its end and a damped fade.
template <typename ModulatorType>
class ModulatorSets {
public:
    void readAndPlay(const int32_t* block, int bytes) {
        sets_.read(block, bytes, [this] { play(); });
    }

private:
    void play() {
        ModulatorType mod;
        ParaSet_c* shared = sets_.set();
        mod.defineParameters(&shared, 2);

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

    PartSets<ModulatorType> sets_;
};

// A set made by `define` with two slots, and a copy with one.
struct TableSets {
    TableSets(int32_t partId, int parameters, void (*define)(ParaSet_c*))
        : set(partId, 2, parameters), copy(partId, 1, parameters) {
        define(&set);
        define(&copy);
        checkDefaults(set, copy);
    }
    void read(const int32_t* block, int bytes) {
        readAndCheck(set, copy, block, bytes, [] {});
    }

    ParaSet_c set;
    ParaSet_c copy;
};

void defineEveryKindTable(ParaSet_c* set) {
    defineEveryKind(*set);
}

// Every set a block is read into.
struct Sets {
    TableSets everyKind{kPartId, kParameters, defineEveryKindTable};
    ModulatorSets<EnvAHDSR_c> ahdsr;
    ModulatorSets<EnvDAD_c> dad;
    ModulatorSets<EnvPTPT_c> ptpt;
    ModulatorSets<LFOSimp_c> lfo;
    PartSets<SynGlo_c> synGlo{16};
    PartSets<SynGloIns_c> synGloIns{128, 8, 8};
    PartSets<SysGlo_c> sysGlo{"KQV"};
    PartSets<ECS2_c> controllers{nullptr, nullptr};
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
    made.ahdsr.readAndPlay(block.data(), bytes);
    made.dad.readAndPlay(block.data(), bytes);
    made.ptpt.readAndPlay(block.data(), bytes);
    made.lfo.readAndPlay(block.data(), bytes);
    made.synGlo.read(block.data(), bytes);
    made.synGloIns.read(block.data(), bytes);
    made.sysGlo.read(block.data(), bytes);
    made.controllers.read(block.data(), bytes);
    made.loop.read(block.data(), bytes);
    return 0;
}
