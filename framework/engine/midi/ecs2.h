// ECS2_c: the engine's table of MIDI controller assignments ("ECS2"): up to
// 128 entries, each tying a controller (or an NRPN number) on a channel to one
// parameter of the engine, with a parameter range, a controller range and an
// optional group. Incoming controllers move the assigned parameters to an
// absolute position or by relative steps that grow with the speed of turning;
// learn creates an entry from the next controller after the user touched a
// parameter. The entries are this part's parameters (one program slot: 7
// global parameters, then 11 per entry), so they are stored like any set: in
// the settings store as "<prefix>ECS2", in module files, and read from old
// bank chunks.
//
// Threads: controllers arrive, are decoded and learnt on the audio thread;
// the learn target is set from the editor's thread. The target, the learn
// switch and the decoding state are atomics. The "On/Off" and "Mode" commands
// ask questions and do file and settings I/O: raised on the audio thread they
// are deferred to the engine's idle path.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "framework/base/parts/part.h"
#include "framework/engine/midi/controller_assignment.h"

class Synth;

class ECS2_c : public Part_c {
public:
    static constexpr int kPartId = 0x45435332;  // "ECS2"
    static constexpr int kEntries = 128;
    static constexpr int kGlobalParameters = 7;
    static constexpr int kEntryParameters = 11;
    static constexpr int kParameterCount = kGlobalParameters + kEntries * kEntryParameters;
    static constexpr const char* kValueSuffix = "ECS2";
    static constexpr const char* kModuleName = "ECS";

    enum Global : int {
        kVersion = 0,
        kOnOff = 1,  // the learn switch
        kMode = 2,   // the command selector
        kActiveGroup = 3,
    };
    // Parameter k of entry i is kGlobalParameters + kEntryParameters * i + k.
    enum Field : int {
        kKey = 0,
        kEditIdx = 1,
        kMinPar = 2,
        kMaxPar = 3,
        kInsIdx = 4,
        kChannel = 5,
        kCurve = 6,
        kEntryMode = 7,
        kMinCC = 8,
        kMaxCC = 9,  // stored as 127 minus the top of the range
        kGroup = 10,
    };
    enum Command : int {
        kCommandOff = 0,
        kCommandLearn = 1,
        kCommandClear = 2,
        kCommandClearAll = 3,
        kCommandLoad = 4,
        kCommandSave = 5,
        kCommandRestoreFactory = 6,
    };

    static constexpr int parameterOf(int entry, int field) {
        return kGlobalParameters + kEntryParameters * entry + field;
    }

    // Both null: a table of its own (tests, fuzzing), without settings store
    // or module files. prefix: the product name text ("KQV").
    ECS2_c(Synth* synth, const char* prefix);
    ~ECS2_c() override = default;

    int getPartId() const override { return kPartId; }
    // Creates the one-slot set with block order 0 and defines its parameters.
    void defineSingleSlotParameters(ParaSet_c** shared) override;
    // The "On/Off" and "Mode" commands; see ecs2_commands.cpp.
    void parameterChanged(int slot, int param) override;

    // ---- entries (ecs2.cpp) ----
    // Entries outside 0..127 are ignored (false, nothing written).
    bool getAssignment(int entry, ControllerAssignment* out) const;
    void setAssignment(int entry, const ControllerAssignment& assignment);
    // Every entry back to the default record; learn off, no target, the
    // relative-step history and the decoding state forgotten.
    void clearAll();
    void restoreFactory();

    // The next entry after *position (start at -1) that the message on the
    // channel addresses, with its target and kind; false when none is left or
    // the message only selects an NRPN number. nowMs times relative steps.
    bool nextMatch(int channel, int controller, int value, int* position, ControllerMatch* out,
                   uint32_t nowMs);
    // Controller value -> normalised parameter value over the entry's ranges,
    // and back.
    float controllerToValue(int entry, int controllerValue) const;
    int valueToController(int entry, float value) const;
    // The n-th active entry (from 0) of the part's parameter.
    bool findAssignment(int part, int parameterId, int n, int* channel, int* key, int* entry) const;
    // True when the entry is active.
    bool getAssignmentTarget(int entry, int* channel, int* key, int* part, int* parameterId) const;

    // ---- learn (ecs2_learn.cpp) ----
    // The parameter the user touched: becomes the pending target, or with
    // "Clear" chosen loses its entries at once. Nothing unless learn is on and
    // both are 0 or more.
    void setLearnTarget(int part, int parameterId);
    // The next controller of the pending target's learn.
    void learnController(int channel, int controller, int value);
    // Every entry of the part's parameter goes, later entries moving down.
    // Only while learn is on.
    void removeAssignments(int part, int parameterId);
    // Removes the pending target's parameter from the given part's entries;
    // false without a pending target.
    bool removePendingTarget(int part);
    // Learnt ids are stored negative (grouped) while set; the instrument sets
    // it before each learn.
    void setLearnNegative(bool on) { learnNegative_.store(on); }
    bool learnOn() const { return learnOn_.load(); }
    bool hasLearnTarget() const { return learnTarget_.load() >= 0; }
    // The pending target, or false.
    bool learnTarget(int* part, int* parameterId) const;

    // ---- settings store (ecs2_commands.cpp) ----
    // Reads "<prefix>ECS2" into the slot when it exists; then "On/Off" and
    // "Mode" are 0 in every case. True once a value was read.
    bool loadFromRegistry();
    // Writes the slot as "<prefix>ECS2"; false without an engine or a set.
    bool saveToRegistry() const;
    bool isLoaded() const { return loaded_; }
    const std::string& valueName() const { return valueName_; }

private:
    struct Decoded {
        ControllerKind kind = ControllerKind::Selection;
        int key = 0;
    };
    // Turns a controller into the key and kind entries are searched by,
    // keeping the NRPN number selected by 99 and 98.
    Decoded decode(int controller, int value);
    float accelerationOf(int part, int parameterId, uint32_t nowMs);
    int entryValue(int entry, int field) const;
    void setEntryValue(int entry, int field, int value);
    // The global parameter set without notification.
    void setQuietly(int param, int value);
    int globalValue(int param) const;
    bool entryBelongsTo(int entry, int part, int parameterId) const;
    void runCommand(int command);
    // The question of a command; Yes counts only while the command is still
    // the one asked about.
    bool confirmCommand(int command, const char* caption, const char* text) const;
    void switchLearn(bool on);
    void forgetState();
    static int packTarget(int part, int parameterId);

    Synth* synth_ = nullptr;
    std::string valueName_;
    ControllerAssignment factory_[kEntries];
    bool loaded_ = false;
    std::atomic<bool> clearFlag_{false};
    std::atomic<bool> learnOn_{false};
    std::atomic<bool> learnNegative_{false};
    // part << 16 | parameter id, -1 when none: one value, so the audio thread
    // never sees half of a target.
    std::atomic<int32_t> learnTarget_{-1};
    // Relative-step history and the selected NRPN number; the audio thread
    // writes them, clearAll forgets them from another thread.
    std::atomic<int32_t> lastStepId_{-1};
    std::atomic<int32_t> lastStepPart_{-1};
    std::atomic<uint32_t> lastStepTime_{0};
    std::atomic<int32_t> selectedNumber_{0};
    std::atomic<bool> numberSelected_{false};
};
