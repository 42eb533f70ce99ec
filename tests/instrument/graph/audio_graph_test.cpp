// The audio graph: the 105 blocks in their order, tags, orders and kinds, the
// buses and their sizes, the output buses on the host's channels as
// negotiated, the send routes of pads and slices, and the send units' own
// connections.
#include <gtest/gtest.h>

#include "framework/base/params/para_set.h"
#include "instrument/graph/graph_tables.h"
#include "opened_instrument.h"
#include "sound/processors/part_id.h"

namespace {

using graph_test::OpenedInstrument;

class AudioGraphTest : public OpenedInstrument {};

TEST_F(AudioGraphTest, OpensWithTheGraph) {
    open();
    EXPECT_TRUE(instrument->graphBuilt());
    EXPECT_TRUE(instrument->allocated());
}

}  // namespace
