// Test doubles for the part hierarchy: an engine that records what parts ask of
// it, a part with a small parameter set that records its recalculations and
// state clears, and a tuning table over a plain array.
#pragma once

#include <vector>

#include "framework/base/params/para_set.h"
#include "framework/base/params/parameter.h"
#include "framework/base/parts/part.h"
#include "framework/base/parts/part_engine.h"
#include "framework/base/parts/tuning_table.h"

// One recorded call: the reason, slot, part and parameter as notifyBlockMembers receives them.
struct NotifyCall {
    int reason, slot;
    Part_c* part;
    int param;
};

// Keeps every notification in order, plus the last part and slot given to patchRoutePart and a
// count of those calls.
class FakePartEngine : public PartEngine_i {
public:
    void notifyBlockMembers(int reason, int slot, Part_c* part, int param) override {
        notifications.push_back({reason, slot, part, param});
    }
    void patchRoutePart(Part_c* part, int slot) override {
        routedPart = part;
        routedSlot = slot;
        ++routeCount;
    }

    std::vector<NotifyCall> notifications;
    Part_c* routedPart = nullptr;
    int routedSlot = -1;
    int routeCount = 0;
};

// frequencies is handed out as set; left null, it makes keyToFrequency yield 0.
class FakeTuningTable : public TuningTable_i {
public:
    const float* getFrequencies() const override { return frequencies; }
    const float* frequencies = nullptr;
};

// 'TST0' with three numeric parameters (0 "Version", 1 "Level", 2 "Level 2").
class TestPart : public Part_c {
public:
    static constexpr int kParameters = 3;

    int getPartId() const override { return 0x54535430; }

    // obtainParaSet returns null for each member after the one that created the shared set, so
    // only the first defines slot 0's three rows and copies them to the other slots; the seventh
    // argument is the default the tests read back, 50 and 10.
    void defineParameters(ParaSet_c** shared, int programs) override {
        ParaSet_c* set = obtainParaSet(shared, programs, kParameters);
        if (set == nullptr) return;
        Parameter_c* row = set->getSlot(0);
        row[0].defineNumeric("Version", "", 0.0f, 0, 1000, 2, 100, 0);
        row[1].defineNumeric("Level", "%", 0.0f, 0, 100, 0, 50, 0);
        row[2].defineNumeric("Level 2", "%", 0.0f, 0, 100, 0, 10, 0);
        set->replicateFirstSlot();
        ++definitions;
    }

    // Records the call instead of computing, so tests can check which reason reached the part.
    void recalculate(int reason, int slot, int param) override {
        recalculations.push_back({reason, slot, this, param});
    }
    void clearState() override { ++clears; }
    // Each override counts the call, then runs the base version so forwarding and note handling
    // still happen.
    void damp() override {
        ++damps;
        Part_c::damp();
    }
    void noteOn(int slot, Note_c n, bool keepLevel, bool keepPhase) override {
        ++noteOns;
        lastNoteOnKey = n.key;
        Part_c::noteOn(slot, n, keepLevel, keepPhase);
    }
    void parameterChanged(int slot, int param) override {
        // Reason 0 only fills the record; the tests read slot and param.
        changes.push_back({0, slot, this, param});
        Part_c::parameterChanged(slot, param);
    }
    void setSampleRate(float rate) override {
        ++rateChanges;
        Part_c::setSampleRate(rate);
    }

    // Sets the base-class flag that decides whether a note start asks the engine to route the
    // part.
    void makeRoutable(bool on) { routable = on; }
    float modulationInput(int n) const { return modulationInputs[n]; }

    int definitions = 0;
    int clears = 0;
    int damps = 0;
    int noteOns = 0;
    int rateChanges = 0;
    int lastNoteOnKey = -1;
    std::vector<NotifyCall> recalculations;
    std::vector<NotifyCall> changes;
};
