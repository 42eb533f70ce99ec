// VariatorBase_c: the base of every audio processor (insert and send effects,
// the per-voice tone modules). It reads the part's input bus, lets the derived
// class process one block into the output bus, and keeps processing for a tail
// time after the input has gone silent, so that echoes, reverberation and
// filter ringing die away instead of being cut off. The base decides when
// `processAudio` runs; the derived class owns what it does.
//
// Threads: processWithTail, processInput and bypass run on the audio thread.
// restart and setRoutingMode may come from anywhere: they only set fields that
// the derived processing reads at its next block.
#pragma once

#include <atomic>

#include "framework/base/parts/part.h"

class VariatorBase_c : public Part_c {
public:
    // The tail a processor keeps when it does not say otherwise.
    static constexpr float kDefaultTailSeconds = 0.1f;

    VariatorBase_c();
    ~VariatorBase_c() override = default;

    // Runs one block through the tail logic: an active input processes (a
    // first active block after the tail has run out restarts the processor
    // first); a silent input processes while tail frames remain, counting
    // them down in whole blocks. True when the block was processed.
    virtual bool processWithTail(bool inputActive, int frames);
    // One block from the input bus into the output bus; the base does nothing.
    // Overrides raise `busy` for the block (see BusyScope) and start from a
    // cleared state when takeRestart() answers true.
    virtual void processAudio(int /*frames*/) {}
    // processWithTail with the input bus's activity; nothing without an input bus.
    virtual void processInput(int frames);
    // Adds the input into the output unchanged, when both buses exist and the
    // input carries signal in this block.
    virtual void bypass(int frames);
    // Stored for derived classes that offer more than one kernel set.
    virtual void setRoutingMode(int mode) { routingMode.store(mode); }
    // Seconds of processing after the input falls silent.
    virtual float getTailSeconds() const { return kDefaultTailSeconds; }
    // Asks the derived processing to start from a clean state at its next block.
    virtual void restart() { restartPending.store(true); }

    int getRoutingMode() const { return routingMode.load(); }
    bool isRestartPending() const { return restartPending.load(); }
    bool wasInputActive() const { return wasActive; }
    int getTailFrames() const { return tailFrames; }

protected:
    // Answers whether a restart was pending and clears it: the derived
    // processing calls it once at the start of each block.
    bool takeRestart() { return restartPending.exchange(false); }

    // Raises the part's busy flag for the lifetime of the scope, so that
    // deactivate waits for the block that is running.
    class BusyScope {
    public:
        explicit BusyScope(Part_c& part) : part_(part) { part_.setBusy(true); }
        ~BusyScope() { part_.setBusy(false); }
        BusyScope(const BusyScope&) = delete;
        BusyScope& operator=(const BusyScope&) = delete;

    private:
        Part_c& part_;
    };

    std::atomic<bool> restartPending{false};
    bool wasActive = false;
    int tailFrames = 0;
    std::atomic<int> routingMode{0};
};
