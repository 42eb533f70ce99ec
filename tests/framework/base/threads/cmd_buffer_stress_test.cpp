// Several producers and one consumer on one CmdBuffer_c: every record arrives
// once, whole, and in each producer's order. One producer plays the audio
// thread and only uses its wait-free push, which must neither allocate nor
// wait even while the others crowd the queue.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "framework/base/threads/audio_thread.h"
#include "framework/base/threads/cmd_buffer.h"
#include "support/realtime_check.h"

namespace {

constexpr int kProducers = 4;
constexpr int kPerProducer = 4000;
constexpr long kMaxAttempts = 50'000'000;  // bounds a broken queue, never reached

// Every field is derived from (producer, sequence) so a torn record shows.
CmdRecord makeStamped(int producer, int sequence) {
    CmdRecord r;
    r.code = static_cast<uint8_t>('a' + producer);
    r.first = static_cast<int16_t>(producer);
    r.second = static_cast<int16_t>(sequence);
    r.third = static_cast<int16_t>(~sequence);
    r.midi[0] = static_cast<uint8_t>(sequence);
    r.midi[1] = static_cast<uint8_t>(sequence >> 8);
    r.midi[2] = static_cast<uint8_t>(producer);
    r.midi[3] = static_cast<uint8_t>(r.midi[0] ^ r.midi[1]);
    if (sequence % 7 == 0) {  // some records own a heap text
        auto text = std::make_unique<char[]>(8);
        std::memcpy(text.get(), &sequence, sizeof sequence);
        r.ownDataText(std::move(text));
    }
    return r;
}

bool isWhole(const CmdRecord& r) {
    const int producer = r.first;
    const int sequence = static_cast<uint16_t>(r.second);
    if (producer < 0 || producer >= kProducers) return false;
    CmdRecord expected = makeStamped(producer, sequence);
    const bool owned = expected.data != nullptr;
    expected.releaseOwned();
    if (owned != (r.data != nullptr)) return false;
    if (owned && std::memcmp(r.data, &sequence, sizeof sequence) != 0) return false;
    return r.code == expected.code && r.third == expected.third &&
           std::memcmp(r.midi, expected.midi, sizeof r.midi) == 0;
}

bool pushAsAudioThread(CmdBuffer_c& queue, const CmdRecord& r) {
    AudioThreadScope audioThread;
    return queue.pushFromAudioThread(&r, CmdBuffer_c::kAppend);
}

// Waits until the consumer has taken a record after `takenBefore`; false when
// that never comes within the attempts the try still has.
bool awaitConsumer(const std::atomic<int>& taken, int takenBefore, long& attempts) {
    while (taken.load() == takenBefore) {
        if (++attempts > kMaxAttempts) return false;
        std::this_thread::yield();
    }
    return true;
}

// The audio producer tries again only once the consumer has taken a record since
// its refused try, as an audio thread tries again with a later block. A refusal
// means the lane is full, so the consumer has records to take, and each take
// frees the texts that refusals handed over. Tied to the consumer's progress
// rather than to a pause, the test holds however slowly the machine runs either
// thread: the hand-over never meets more refusals than a few takes' worth.
void produce(CmdBuffer_c& queue, int producer, bool audioThread, const std::atomic<int>& taken,
             std::atomic<bool>& failed) {
    for (int sequence = 0; sequence < kPerProducer; ++sequence) {
        long attempts = 0;
        for (;;) {
            const int takenBefore = taken.load();
            // A refused push frees the record's text, so each try builds anew.
            CmdRecord r = makeStamped(producer, sequence);
            const bool pushed =
                audioThread ? pushAsAudioThread(queue, r) : queue.push(&r, CmdBuffer_c::kAppend);
            if (pushed) break;
            const bool mayRetry = ++attempts <= kMaxAttempts &&
                                  (!audioThread || awaitConsumer(taken, takenBefore, attempts));
            if (!mayRetry) {
                failed = true;
                return;
            }
            if (!audioThread) std::this_thread::yield();
        }
    }
}

TEST(CmdBufferStressTest, ManyProducersOneConsumerLoseNothing) {
    CmdBuffer_c queue(64);  // small ring: producers meet a full queue often
    std::atomic<bool> failed{false};
    std::atomic<int> received{0};
    RealtimeCheck check;
    std::vector<std::thread> producers;
    for (int p = 0; p < kProducers; ++p) {
        producers.emplace_back(produce, std::ref(queue), p, p == 0, std::cref(received),
                               std::ref(failed));
    }

    std::vector<int> nextSequence(kProducers, 0);
    int torn = 0;
    int outOfOrder = 0;
    long idle = 0;
    while (received < kProducers * kPerProducer && !failed && idle < kMaxAttempts) {
        CmdRecord r;
        if (!queue.tryPop(&r)) {
            ++idle;
            std::this_thread::yield();
            continue;
        }
        idle = 0;
        if (!isWhole(r)) {
            ++torn;
        } else if (r.second != nextSequence[r.first]++) {
            ++outOfOrder;
        }
        r.releaseOwned();
        ++received;
    }
    for (std::thread& t : producers) t.join();

    EXPECT_FALSE(failed);
    EXPECT_EQ(received, kProducers * kPerProducer);
    EXPECT_EQ(torn, 0);
    EXPECT_EQ(outOfOrder, 0);
    EXPECT_EQ(queue.count(), 0);
    EXPECT_EQ(queue.leakedOnAudioThread(), 0u);
    queue.releaseHandedOver();  // texts of refused audio pushes
    EXPECT_TRUE(check.clean()) << check.report();
}

}  // namespace
