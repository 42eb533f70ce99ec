// The library's C entry points: an exception thrown behind one never reaches the
// host. It is stopped at the entry and answered as a failure: 0 from the
// dispatcher, no record from the factory, silence from a block; traced at once,
// or for calls from the audio thread, later from a request of another thread.
// The chunk entry refuses sizes that do not fit its 32-bit count.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/os/recording_trace_sink.h"
#include "platform/vst2/audio_effect_x.h"
#include "platform/vst2/plugin_entry.h"

namespace {

using namespace vst2;
using vintrel::testing::RecordingTraceSink;

// Counts ThrowingEffect destructions, so the close test can see the object freed even though close
// throws.
int gThrowingDestroyed = 0;

// Every operation throws; what reached it is recorded first.
class ThrowingEffect : public AudioEffectX {
public:
    // suspend is the one operation that does not throw, so the effMainsChanged request in the
    // block test adds no failure of its own.
    explicit ThrowingEffect(HostCallback host) : AudioEffectX(host, 1, 1) {}
    ~ThrowingEffect() override { ++gThrowingDestroyed; }

    void open() override { throw std::runtime_error("open failed"); }
    void close() override { throw std::runtime_error("close failed"); }
    void suspend() override {}
    int32_t processEvents(VstEvents*) override { throw std::runtime_error("events failed"); }
    void processReplacing(float**, float** outputs, int32_t) override {
        outputs[0][0] = 0.5f;  // half a block written before the failure
        throw std::runtime_error("block failed");
    }
    void processDoubleReplacing(double**, double** outputs, int32_t) override {
        outputs[0][0] = 0.5;
        throw 7;  // not even a std::exception
    }
    void setParameter(int32_t, float) override { throw std::bad_alloc(); }
    float getParameter(int32_t) override { throw std::bad_alloc(); }
};

// Records the sizes the chunk entry passes on.
class ChunkEffect : public AudioEffectX {
public:
    // Counts setChunk calls and keeps the last size, so a refused size shows up as no call at all.
    ChunkEffect() : AudioEffectX(nullptr, 1, 0) {}
    int32_t setChunk(void*, int32_t bytes, bool) override {
        lastBytes = bytes;
        ++calls;
        return 1;
    }
    int32_t lastBytes = -1;
    int calls = 0;
};

intptr_t dispatch(AEffect* e, int32_t opcode, intptr_t value = 0, void* ptr = nullptr) {
    return e->dispatcher(e, opcode, 0, value, ptr, 0.0f);
}

// Matches a substring, so the tests depend only on part of a trace line and not on its whole
// format.
bool anyLineHas(const RecordingTraceSink& sink, const std::string& text) {
    for (const std::string& line : sink.lines) {
        if (line.find(text) != std::string::npos) return true;
    }
    return false;
}

// Answers a nonzero version, which createPluginEffect needs before it makes a record.
intptr_t answeringHost(AEffect*, int32_t opcode, int32_t, intptr_t, void*, float) {
    return opcode == audioMasterVersion ? 2400 : 0;
}

TEST(EntryGuardTest, DispatcherAnswersZeroWhenAnOperationThrows) {
    RecordingTraceSink sink;
    ThrowingEffect effect(nullptr);
    intptr_t answer = -1;
    EXPECT_NO_THROW(answer = dispatch(effect.getAeffect(), effOpen));
    EXPECT_EQ(answer, 0);
    EXPECT_TRUE(anyLineHas(sink, "open failed"));
}

// Each output buffer is filled with 1 first, so silence shows up as the whole block set to 0, the
// sample the override wrote before throwing included. The double path throws a non-std::exception
// and is answered the same way.
TEST(EntryGuardTest, ThrowingBlockIsAnsweredWithSilenceAndTracedLater) {
    RecordingTraceSink sink;
    ThrowingEffect effect(nullptr);
    AEffect* e = effect.getAeffect();
    float left[4] = {1, 1, 1, 1};
    float right[4] = {1, 1, 1, 1};
    float* outputs[2] = {left, right};
    EXPECT_NO_THROW(e->processReplacing(e, nullptr, outputs, 4));
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(left[i], 0.0f);
        EXPECT_EQ(right[i], 0.0f);
    }
    double wide[2] = {1, 1};
    double wideRight[2] = {1, 1};
    double* wideOutputs[2] = {wide, wideRight};
    EXPECT_NO_THROW(e->processDoubleReplacing(e, nullptr, wideOutputs, 2));
    EXPECT_EQ(wide[0], 0.0);
    EXPECT_EQ(wideRight[1], 0.0);
    EXPECT_EQ(effect.failedAudioCalls(), 2u);
    // Both failures are counted (2) but not traced. The effMainsChanged request that follows, made
    // from the test's thread, traces the count.
    EXPECT_TRUE(sink.lines.empty());  // nothing traced on the audio thread
    dispatch(e, effMainsChanged, 0);
    EXPECT_TRUE(anyLineHas(sink, "2 audio-thread calls"));
}

// Events, parameter set and parameter get count as audio-thread calls, so their failures add 3 to
// the count with no line traced. The failed get answers 0.0f.
TEST(EntryGuardTest, AudioThreadRequestsThatThrowAreCountedNotTraced) {
    RecordingTraceSink sink;
    ThrowingEffect effect(nullptr);
    AEffect* e = effect.getAeffect();
    VstEvents events{};
    float value = -1.0f;
    intptr_t answer = -1;
    EXPECT_NO_THROW(answer = dispatch(e, effProcessEvents, 0, &events));
    EXPECT_EQ(answer, 0);
    EXPECT_NO_THROW(e->setParameter(e, 0, 0.5f));
    EXPECT_NO_THROW(value = e->getParameter(e, 0));
    EXPECT_EQ(value, 0.0f);
    EXPECT_EQ(effect.failedAudioCalls(), 3u);
    EXPECT_TRUE(sink.lines.empty());
}

// Even when close throws, the entry answers 0, destroys the object once and traces the message.
TEST(EntryGuardTest, CloseThatThrowsStillFreesTheObject) {
    RecordingTraceSink sink;
    gThrowingDestroyed = 0;
    AEffect* e = createPluginEffect(answeringHost, [](HostCallback host) {
        return std::unique_ptr<AudioEffect>(std::make_unique<ThrowingEffect>(host));
    });
    ASSERT_NE(e, nullptr);
    intptr_t answer = -1;
    EXPECT_NO_THROW(answer = dispatch(e, effClose));
    EXPECT_EQ(answer, 0);
    EXPECT_EQ(gThrowingDestroyed, 1);
    EXPECT_TRUE(anyLineHas(sink, "close failed"));
}

TEST(EntryGuardTest, FactoryThatThrowsGivesTheHostNoRecord) {
    RecordingTraceSink sink;
    // Starts at a non-null value, so the test can see that the entry really set the result to
    // null.
    AEffect* e = reinterpret_cast<AEffect*>(1);
    EXPECT_NO_THROW(e = createPluginEffect(answeringHost, [](HostCallback) {
                        throw std::bad_alloc();
                        // This return is never reached; it gives the lambda the return type the
                        // factory expects.
                        return std::unique_ptr<AudioEffect>();
                    }));
    EXPECT_EQ(e, nullptr);
    EXPECT_TRUE(anyLineHas(sink, "VSTPluginMain"));
}

TEST(EntryGuardTest, ChunkSizesBeyondThirtyTwoBitsAreRefused) {
    // A 32-bit intptr_t cannot hold these sizes, so the test is skipped there.
    if (sizeof(intptr_t) < 8) GTEST_SKIP() << "a 32-bit host cannot pass such a size";
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    // Each size is above the 32-bit maximum. Cut to 32 bits, (1 << 32) + 16 would become 16, which
    // is why refusing them matters. None of them calls setChunk, while the maximum itself passes
    // through unchanged.
    const int64_t refused[] = {kMax + 1, (int64_t{1} << 32) + 16,
                               std::numeric_limits<int64_t>::max()};
    ChunkEffect effect;
    char byte = 0;
    for (int64_t size : refused) {
        EXPECT_EQ(dispatch(effect.getAeffect(), effSetChunk, static_cast<intptr_t>(size), &byte), 0)
            << size;
    }
    EXPECT_EQ(effect.calls, 0);
    EXPECT_EQ(dispatch(effect.getAeffect(), effSetChunk, static_cast<intptr_t>(kMax), &byte), 1);
    EXPECT_EQ(effect.lastBytes, kMax);
}

}  // namespace
