// A modulator with its own parameter set and an owner's three cells, stepped
// one control step at a time the way a voice steps it.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "framework/base/params/para_set.h"
#include "framework/base/params/parameter.h"
#include "framework/engine/modulation/modulator.h"

namespace modulation_test {

constexpr float kRate = 44100.0f;
constexpr double kControlRate = 44100.0 / 8.0;

template <typename M>
struct Rig {
    explicit Rig(float rate = kRate) {
        mod.defineParameters(&shared, 2);
        mod.setSampleRate(rate);
        mod.bindOutputs(cells);
    }

    // A parameter's stored value in program slot 0.
    void set(int param, int value) { mod.setValue(0, param, value); }
    void start(bool keepLevel = false, bool keepPhase = false) {
        mod.noteOn(0, Note_c(60, 100), keepLevel, keepPhase);
    }
    void release() { mod.noteOff(0, Note_c(60, 0)); }

    // One control step; the modulator is asked on when the count runs out.
    void step() {
        if (cells.step()) mod.nextSegment();
    }
    void step(int n) {
        for (int i = 0; i < n; ++i) step();
    }
    // Steps until done() holds (at most limit steps); answers the steps taken.
    int stepUntil(const std::function<bool()>& done, int limit = 10000000) {
        int n = 0;
        while (!done() && n < limit) {
            step();
            ++n;
        }
        return n;
    }
    int stepsToStage(int stage) {
        return stepUntil([&] { return mod.getStage() == stage; });
    }
    int stepsToEnd() {
        return stepUntil([&] { return mod.isFinished(); });
    }

    ParaSet_c* shared = nullptr;
    M mod;
    ModulatorCells cells;
};

// One row of a stored parameter layout.
struct LayoutRow {
    const char* name;
    const char* unit;
    int min, max, decimals, defaultValue;
    float curve;
    bool infinite;
};

// Every parameter of program slot 0 matches its row.
template <typename M>
void expectLayout(const LayoutRow* rows, int count) {
    Rig<M> rig;
    ASSERT_EQ(rig.shared->getParameterCount(), count);
    for (int i = 0; i < count; ++i) {
        const LayoutRow& r = rows[i];
        const Parameter_c* p = rig.mod.getParameter(0, i);
        char name[Parameter_c::kNameLength] = {};
        char unit[Parameter_c::kNameLength] = {};
        p->getName(name, sizeof name);
        p->getUnit(unit, sizeof unit);
        EXPECT_STREQ(name, r.name) << i;
        EXPECT_STREQ(unit, r.unit) << i;
        EXPECT_EQ(p->getMin(), r.min) << r.name;
        EXPECT_EQ(p->getMax(), r.max) << r.name;
        EXPECT_EQ(p->getDecimals(), r.decimals) << r.name;
        EXPECT_EQ(p->getDefault(), r.defaultValue) << r.name;
        EXPECT_EQ(p->getValue(), r.defaultValue) << r.name;
        EXPECT_FLOAT_EQ(p->getCurve(), r.curve) << r.name;
        Parameter_c* top = rig.mod.getParameter(1, i);
        top->setValue(r.max);
        EXPECT_EQ(top->isInfinite(), r.infinite) << r.name;
    }
}

}  // namespace modulation_test
