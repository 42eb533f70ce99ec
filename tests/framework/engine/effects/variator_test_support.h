// A test processor over the variator bases: it counts its blocks and the
// restarts it saw, and records the recalculations a note start causes.
#pragma once

#include <vector>

#include "framework/engine/effects/variator_inst.h"
#include "framework/engine/effects/variator_tone.h"

template <typename Base>
class CountingVariator : public Base {
public:
    void processAudio(int frames) override {
        typename Base::BusyScope scope(*this);
        busyDuringBlock = this->isBusy();
        if (this->takeRestart()) ++restarts;
        ++blocks;
        lastFrames = frames;
    }
    void recalculate(int reason, int slot, int param) override {
        recalculations.push_back({reason, slot, param});
    }
    float getTailSeconds() const override { return tailSeconds; }

    struct Recalc {
        int reason, slot, param;
    };
    float tailSeconds = VariatorBase_c::kDefaultTailSeconds;
    int blocks = 0;
    int restarts = 0;
    int lastFrames = 0;
    bool busyDuringBlock = false;
    std::vector<Recalc> recalculations;
};
