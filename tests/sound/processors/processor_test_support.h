// Helpers shared by the processor tests: buses written with exact values, a
// part set up the way the engine sets it up, the check of a parameter table
// row by row, and the program-block round trip every processor gets.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "framework/base/params/para_set.h"
#include "framework/base/params/parameter.h"
#include "framework/base/parts/part.h"
#include "framework/engine/buses/bus_test_support.h"
#include "framework/engine/buses/in_buffer2.h"

namespace processor_test {

constexpr float kRate = 44100.0f;

// An owned bus of one or two channels, started for a block.
class TestBus {
public:
    TestBus(const char* name, int channels, int capacity = 512) {
        bus.setup(name, capacity, channels, bus_test::fill(), false, false);
    }

    void start(int frames) { bus.startBlock(frames); }
    // Stores exact values (no signal threshold) as mono content.
    void putMono(const std::vector<float>& x) {
        float* p = nullptr;
        ASSERT_TRUE(bus.getMonoWritePointer(&p, false, static_cast<int>(x.size())));
        std::memcpy(p, x.data(), x.size() * sizeof(float));
        bus.mixCentreIn();
    }
    void putStereo(const std::vector<float>& left, const std::vector<float>& right) {
        float* l = nullptr;
        float* r = nullptr;
        ASSERT_TRUE(bus.getStereoWritePointers(&l, &r, static_cast<int>(left.size())));
        std::memcpy(l, left.data(), left.size() * sizeof(float));
        std::memcpy(r, right.data(), right.size() * sizeof(float));
        bus.mixCentresIn();
    }
    std::vector<float> channel(int c, int frames) const {
        const float* p = bus.getChannel(c);
        return std::vector<float>(p, p + frames);
    }
    // Channel c with the fill that a started block holds taken off: what was added.
    std::vector<float> added(int c, int frames) const {
        std::vector<float> y = channel(c, frames);
        for (int i = 0; i < frames; ++i) y[i] -= bus_test::fillAt(i);
        return y;
    }

    InBuffer2_c bus;
};

// One block of mono input through process (frames) from `in` to `out`: what
// the block added to the output's channel 0.
template <class Process>
std::vector<float> runMono(TestBus& in, TestBus& out, const std::vector<float>& x,
                           Process process) {
    const int frames = static_cast<int>(x.size());
    in.start(frames);
    out.start(frames);
    in.putMono(x);
    process(frames);
    return out.added(0, frames);
}

// A one-channel bus over an outside buffer (as the host's mono outputs are),
// which is the only kind that gives direct mono write positions.
class ExternalMonoBus {
public:
    explicit ExternalMonoBus(int frames) : samples(static_cast<size_t>(frames), 0.0f) {
        bus.setupExternal("Mono Out", frames, 1, bus_test::fill());
        float* pointers[] = {samples.data()};
        bus.setChannelPointers(pointers);
    }
    std::vector<float> samples;
    InBuffer2_c bus;
};

// The engine's order: parameters, then the rate (which refreshes the part).
inline void prepare(Part_c& part, ParaSet_c*& shared, int programs = 2, float rate = kRate) {
    part.defineParameters(&shared, programs);
    part.setSampleRate(rate);
}

inline std::vector<float> sine(int frames, float amplitude, float cyclesPerFrame) {
    std::vector<float> out(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        out[static_cast<size_t>(i)] =
            amplitude * static_cast<float>(std::sin(6.283185307179586 * cyclesPerFrame * i));
    }
    return out;
}

// Deterministic noise in -amplitude..amplitude.
inline std::vector<float> noise(int frames, float amplitude, uint32_t seed = 1) {
    std::vector<float> out(static_cast<size_t>(frames));
    for (auto& x : out) {
        seed = seed * 1664525u + 1013904223u;
        x = amplitude * (static_cast<float>(seed >> 8) / 8388608.0f - 1.0f);
    }
    return out;
}

// What one row of a parameter table must define.
struct ExpectedParameter {
    const char* name;
    int kind;
    int min;
    int max;
    int defaultValue;
    int decimals;  // or item width
    const char* unit;
    float curve;
    const char* items;  // list item run, or null
};

inline void expectParameterTable(const ParaSet_c& set, const std::vector<ExpectedParameter>& rows) {
    ASSERT_EQ(set.getParameterCount(), static_cast<int>(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i) {
        const ExpectedParameter& e = rows[i];
        const ParameterDescriptor* d = set.getDescriptor(static_cast<int>(i));
        SCOPED_TRACE(testing::Message() << "parameter " << i << " \"" << e.name << "\"");
        ASSERT_NE(d, nullptr);
        EXPECT_STREQ(d->name, e.name);
        EXPECT_EQ(d->kind, e.kind);
        EXPECT_EQ(d->min, e.min);
        EXPECT_EQ(d->max, e.max);
        EXPECT_EQ(d->defaultValue, e.defaultValue);
        EXPECT_EQ(d->decimals, e.decimals);
        EXPECT_STREQ(d->unit, e.unit);
        EXPECT_FLOAT_EQ(d->curve, e.curve);
        if (e.items != nullptr) {
            ASSERT_NE(d->itemText, nullptr);
            EXPECT_STREQ(d->itemText, e.items);
        }
        // Every program slot starts at the default.
        EXPECT_EQ(set.getValue(set.getSlotCount() - 1, static_cast<int>(i)), e.defaultValue);
    }
}

// The word offsets of each parameter's field in a block of the set's layout
// (-1 for parameters that have no single number word).
inline std::vector<int> numberWordOffsets(const ParaSet_c& set, const std::vector<int32_t>& block) {
    std::vector<int> offsets;
    size_t position = ParaSet_c::kHeaderBytes / 4;
    for (int p = 0; p < set.getParameterCount(); ++p) {
        const int kind = set.getDescriptor(p)->kind;
        if (kind == kKindList || kind == kKindText) {
            offsets.push_back(-1);
            position += 1 + static_cast<size_t>(block[position]) / 4;
        } else {
            offsets.push_back(static_cast<int>(position));
            ++position;
        }
    }
    return offsets;
}

// Program slot 0 (with values away from the defaults) written as a program
// block and read into slot 1 comes back equal; the same block with every
// number pushed past either end of its range reads back clamped to that end.
inline void expectProgramBlockRoundTrip(Part_c& part) {
    ParaSet_c* set = part.getParaSet();
    ASSERT_NE(set, nullptr);
    ASSERT_GE(set->getSlotCount(), 2);
    const int count = set->getParameterCount();
    for (int p = 0; p < count; ++p) {
        const ParameterDescriptor* d = set->getDescriptor(p);
        set->setValue(0, p, d->defaultValue == d->max ? d->min : d->max);
    }
    std::vector<int32_t> block(static_cast<size_t>(set->getSlotDataSize(0)) / 4 + 1);
    const int size = set->writeSlot(block.data(), static_cast<int>(block.size() * 4), 0);
    ASSERT_GT(size, 0);
    EXPECT_EQ(block[0], part.getPartId());
    EXPECT_EQ(set->readSlot(block.data(), size, 1), size);
    for (int p = 0; p < count; ++p) {
        EXPECT_EQ(set->getValue(1, p), set->getValue(0, p)) << "parameter " << p;
    }
    const std::vector<int> offsets = numberWordOffsets(*set, block);
    for (const bool above : {true, false}) {
        std::vector<int32_t> pushed = block;
        for (int p = 0; p < count; ++p) {
            const ParameterDescriptor* d = set->getDescriptor(p);
            if (offsets[p] >= 0) pushed[offsets[p]] = above ? d->max + 1000 : d->min - 1000;
        }
        set->readSlot(pushed.data(), size, 1);
        for (int p = 0; p < count; ++p) {
            const ParameterDescriptor* d = set->getDescriptor(p);
            if (offsets[p] < 0) continue;
            EXPECT_EQ(set->getValue(1, p), above ? d->max : d->min) << "parameter " << p;
        }
    }
}

}  // namespace processor_test
