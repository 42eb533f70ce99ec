// The instrument's event queue: sorted by offset, equal offsets in arrival
// order, negative offsets at 0, nothing beyond its capacity.
#include "framework/engine/midi/midi_event_queue.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Queued {
    int offset;
    uint8_t tag;  // the second byte names the event
};

std::vector<Queued> contents(const MidiEventQueue& queue) {
    std::vector<Queued> out;
    for (int i = 0; i < queue.count(); ++i)
        out.push_back({queue.at(i).offset, queue.at(i).bytes[1]});
    return out;
}

void insert(MidiEventQueue& queue, int offset, uint8_t tag) {
    const uint8_t bytes[3] = {0x90, tag, 100};
    queue.insert(offset, bytes);
}

struct OrderCase {
    std::vector<int> offsets;  // arrival order; the tag is the arrival index
    std::vector<int> wantOffsets;
    std::vector<int> wantTags;
};

class MidiEventQueueOrderTest : public testing::TestWithParam<OrderCase> {};

TEST_P(MidiEventQueueOrderTest, SortsByOffsetKeepingArrivalOrderOfTies) {
    MidiEventQueue queue;
    for (size_t i = 0; i < GetParam().offsets.size(); ++i) {
        insert(queue, GetParam().offsets[i], static_cast<uint8_t>(i));
    }
    std::vector<int> offsets;
    std::vector<int> tags;
    for (const Queued& q : contents(queue)) {
        offsets.push_back(q.offset);
        tags.push_back(q.tag);
    }
    EXPECT_EQ(offsets, GetParam().wantOffsets);
    EXPECT_EQ(tags, GetParam().wantTags);
}

INSTANTIATE_TEST_SUITE_P(Cases, MidiEventQueueOrderTest,
                         testing::Values(OrderCase{{10, 10, 5}, {5, 10, 10}, {2, 0, 1}},
                                         OrderCase{{0, 1, 2}, {0, 1, 2}, {0, 1, 2}},
                                         OrderCase{{7, 3, 7, 3}, {3, 3, 7, 7}, {1, 3, 0, 2}},
                                         OrderCase{{-5, 0, -1}, {0, 0, 0}, {0, 1, 2}}));

TEST(MidiEventQueueTest, EventsBeyondTheCapacityAreDropped) {
    MidiEventQueue queue;
    for (int i = 0; i < MidiEventQueue::kCapacity; ++i) insert(queue, i, 1);
    const uint8_t bytes[3] = {0x80, 2, 0};
    EXPECT_FALSE(queue.insert(0, bytes));
    EXPECT_EQ(queue.count(), 384);
    EXPECT_EQ(queue.at(0).bytes[1], 1);
}

// Handled events marked to wait come first at offset 0, in their order; the
// events a slice left for later follow, moved back by the slice.
TEST(MidiEventQueueTest, ConsumeKeepsTheMarkedEventsAheadOfTheLaterOnes) {
    MidiEventQueue queue;
    for (int i = 0; i < 5; ++i) insert(queue, 20 * i, static_cast<uint8_t>(i));
    queue.markWaiting(1);
    queue.markWaiting(2);
    queue.consume(4, 64);
    std::vector<int> offsets;
    std::vector<int> tags;
    for (const Queued& q : contents(queue)) {
        offsets.push_back(q.offset);
        tags.push_back(q.tag);
    }
    EXPECT_EQ(offsets, (std::vector<int>{0, 0, 16}));
    EXPECT_EQ(tags, (std::vector<int>{1, 2, 4}));
    queue.consume(queue.count(), 64);
    EXPECT_TRUE(queue.empty());
}

TEST(MidiEventQueueTest, ClearEmptiesIt) {
    MidiEventQueue queue;
    insert(queue, 3, 1);
    queue.clear();
    EXPECT_TRUE(queue.empty());
}

}  // namespace
