// Bus capacity: every position request that would reach past the buffer fails
// and changes nothing, copies clamp, and the write position never leaves the
// buffer.
#include <gtest/gtest.h>

#include <ostream>

#include "framework/engine/buses/bus_test_support.h"
#include "framework/engine/buses/in_buffer2.h"

namespace {

using bus_test::constant;
using bus_test::expectFill;
using bus_test::fill;

// One value for each position request that the bus offers.
enum class Request { MonoWrite, StereoWrite, MultiWrite, MonoRead, StereoRead, MultiRead };

// fits is the expected result of the request after the offset has been advanced.
struct CapacityCase {
    const char* what;
    Request request;
    int offset, frames;
    bool fits;
};

// The returned pointers are thrown away; only success or failure counts. six has room for the six
// channels of the bus under test.
bool ask(InBuffer2_c& bus, Request request, int frames) {
    float* a = nullptr;
    float* b = nullptr;
    float* six[6] = {};
    switch (request) {
        case Request::MonoWrite:
            return bus.getMonoWritePointer(&a, false, frames);
        case Request::StereoWrite:
            return bus.getStereoWritePointers(&a, &b, frames);
        case Request::MultiWrite:
            return bus.getMultiWritePointers(six, frames);
        case Request::MonoRead:
            return bus.getMonoReadPointer(&a, false, frames);
        case Request::StereoRead:
            return bus.getStereoReadPointers(&a, &b, frames);
        case Request::MultiRead:
            return bus.getMultiReadPointers(six, frames);
    }
    // Reached only for a value outside the enumerators.
    return false;
}

// gtest finds this through argument lookup and prints the case name for each parameter.
void PrintTo(const CapacityCase& c, std::ostream* os) {
    *os << c.what;
}

class BusCapacityTest : public testing::TestWithParam<CapacityCase> {};

TEST_P(BusCapacityTest, RequestsThatDoNotFitFail) {
    const CapacityCase& c = GetParam();
    InBuffer2_c bus;
    // A bus of 256 frames and 6 channels.
    bus.setup("Six", 256, 6, fill(), false, false);
    bus.startBlock(256);
    // A request fits when frames is not negative and offset + frames is at most 256: 200 + 56
    // fits, 200 + 57 does not, and 256 + 0 fits.
    bus.advanceOffset(c.offset);
    EXPECT_EQ(ask(bus, c.request, c.frames), c.fits) << c.what;
    if (!c.fits) {
        // A refused request leaves no trace of a write.
        EXPECT_EQ(bus.getWriteState(), InBuffer2_c::kNothingWritten) << c.what;
    }
}

// Reads are checked the same way as writes: 10 + 246 = 256 fits, 10 + 247 does not.
INSTANTIATE_TEST_SUITE_P(
    Requests, BusCapacityTest,
    testing::Values(CapacityCase{"mono write whole", Request::MonoWrite, 0, 256, true},
                    CapacityCase{"mono write one over", Request::MonoWrite, 0, 257, false},
                    CapacityCase{"mono write tail", Request::MonoWrite, 200, 56, true},
                    CapacityCase{"mono write past tail", Request::MonoWrite, 200, 57, false},
                    CapacityCase{"negative frames", Request::MonoWrite, 0, -1, false},
                    CapacityCase{"stereo write past tail", Request::StereoWrite, 128, 129, false},
                    CapacityCase{"stereo write tail", Request::StereoWrite, 128, 128, true},
                    CapacityCase{"multi write past tail", Request::MultiWrite, 250, 7, false},
                    CapacityCase{"multi write at end", Request::MultiWrite, 256, 0, true},
                    CapacityCase{"mono read past tail", Request::MonoRead, 100, 157, false},
                    CapacityCase{"stereo read past tail", Request::StereoRead, 1, 256, false},
                    CapacityCase{"multi read past tail", Request::MultiRead, 10, 247, false},
                    CapacityCase{"multi read tail", Request::MultiRead, 10, 246, true}));

TEST(BusCapacityTest, WriteOffsetStopsAtTheCapacity) {
    InBuffer2_c bus;
    bus.setupExternal("Out", 256, 2, fill());
    bus.startBlock(256);
    bus.advanceOffset(200);
    // 200 + 200 is clamped to 256, and so is INT_MAX, without wrapping.
    bus.advanceOffset(200);
    EXPECT_EQ(bus.getWriteOffset(), 256);
    bus.advanceOffset(2147483647);
    EXPECT_EQ(bus.getWriteOffset(), 256);
}

TEST(BusCapacityTest, WholeWritesLongerThanTheBusWriteNothing) {
    InBuffer2_c bus;
    bus.setup("Test", 256, 2, fill(), false, false);
    bus.startBlock(256);
    const auto data = constant(300, 0.5f);
    // Each 300-frame whole write exceeds 256 frames and is refused outright, not cut short.
    EXPECT_FALSE(bus.writeMono(data.data(), 300));
    EXPECT_FALSE(bus.writeStereo(data.data(), data.data(), 300));
    EXPECT_EQ(bus.getWriteState(), InBuffer2_c::kNothingWritten);
    expectFill(bus.getChannel(0), 0, 256, "left untouched");
}

TEST(BusCapacityTest, MixAndCopyOfTooManyFramesAreRefused) {
    InBuffer2_c source, dest;
    source.setup("Src", 512, 2, fill(), false, false);
    dest.setup("Dst", 256, 2, fill(), false, false);
    source.startBlock(512);
    dest.startBlock(256);
    const auto data = constant(512, 0.5f);
    ASSERT_TRUE(source.writeStereo(data.data(), data.data(), 512));
    // A copy of 512 frames and a mix of 300 frames both exceed the destination's 256 and change
    // nothing; a mix of 256 fits.
    EXPECT_FALSE(dest.copyFrom(&source, 512, false, nullptr));
    EXPECT_FALSE(dest.mixFrom(&source, 300, false, nullptr));
    EXPECT_EQ(dest.getWriteState(), InBuffer2_c::kNothingWritten);
    expectFill(dest.getChannel(0), 0, 256, "left untouched");
    EXPECT_TRUE(dest.mixFrom(&source, 256, false, nullptr));
}

TEST(BusCapacityTest, ChannelCopyAndAddIntoClampToTheBuffer) {
    InBuffer2_c bus;
    bus.setup("Test", 256, 2, fill(), false, false);
    bus.startBlock(256);
    const auto data = constant(256, 0.5f);
    ASSERT_TRUE(bus.writeMono(data.data(), 256));
    bus.advanceOffset(250);
    // From offset 250, only frames 250 to 255 are copied; frame 249 keeps the fill value.
    bus.copyFirstToSecond(100);  // only 6 frames fit
    EXPECT_FLOAT_EQ(bus.getChannel(1)[255], 0.5f);
    EXPECT_FLOAT_EQ(bus.getChannel(1)[249], bus_test::fillAt(249));
    auto left = constant(100, 0.0f), right = constant(100, 0.0f);
    // Also starts at offset 250: left[0..5] receive 0.5, and left[6] onward stay 0.
    bus.addInto(left.data(), right.data(), 100);
    EXPECT_FLOAT_EQ(left[5], 0.5f);
    EXPECT_FLOAT_EQ(right[5], 0.5f);
    EXPECT_FLOAT_EQ(left[6], 0.0f);
}

TEST(BusCapacityTest, ExternalBusWithoutChannelPointersRefusesPositions) {
    InBuffer2_c bus;
    bus.setupExternal("Out", 256, 2, fill());
    // Without setChannelPointers the external bus has no storage, so every position request and
    // write is refused.
    bus.startBlock(64);
    float* a = nullptr;
    float* b = nullptr;
    EXPECT_FALSE(bus.getStereoWritePointers(&a, &b, 64));
    EXPECT_FALSE(bus.getMonoWritePointer(&a, true, 64));
    const auto data = constant(64, 0.5f);
    EXPECT_FALSE(bus.writeMono(data.data(), 64));
}

TEST(BusCapacityTest, ExternalBusWritesIntoGivenBuffers) {
    InBuffer2_c bus;
    bus.setupExternal("Out", 256, 2, fill());
    std::vector<float> left(256, 0.0f), right(256, 0.0f);
    float* pointers[] = {left.data(), right.data()};
    // Set before startBlock; with offset 32, the mono pointer lands 32 frames into the given left
    // buffer.
    bus.setChannelPointers(pointers);
    bus.startBlock(64);
    bus.advanceOffset(32);
    float* position = nullptr;
    ASSERT_TRUE(bus.getMonoWritePointer(&position, true, 32));
    EXPECT_EQ(position, left.data() + 32);
}

}  // namespace
