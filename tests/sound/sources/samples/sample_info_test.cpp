// The sharing record: id arithmetic, state changes, and value semantics (each
// copy owns its file name).
#include "sound/sources/samples/sample_info.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The id packs the three parts as set * 4000 + zone * 4 + state. For example, {434, 29, 1} gives
// 1,736,000 + 116 + 1 = 1,736,117. The getters take the parts back out.
TEST(SampleInfoTest, IdHoldsSetZoneAndState) {
    struct Case {
        int set, zone, state;
    };
    for (const Case c : {Case{0, 0, 0}, Case{3, 29, 2}, Case{434, 29, 1}, Case{48, 7, 0}}) {
        SampleInfo_c info;
        info.setId(c.set, c.zone, c.state);
        EXPECT_EQ(info.getId(), c.set * 4000 + c.zone * 4 + c.state);
        EXPECT_EQ(info.getSet(), c.set);
        EXPECT_EQ(info.getZone(), c.zone);
        EXPECT_EQ(info.getState(), c.state);
    }
}

// The state moves from own to shared to borrowed and back. Only borrowed carries a value, and the
// set and zone survive every change.
TEST(SampleInfoTest, StatesAndTheirValue) {
    SampleInfo_c info;
    info.setId(5, 6, 0);
    EXPECT_TRUE(info.isOwn());
    EXPECT_FALSE(info.isLinked());
    info.markShared();
    EXPECT_TRUE(info.isShared());
    EXPECT_TRUE(info.isLinked());
    EXPECT_EQ(info.getValue(), nullptr);
    auto* owner = reinterpret_cast<WaveSample_c*>(&info);  // any address stands for a zone
    info.markBorrowed(owner);
    EXPECT_TRUE(info.isBorrowed());
    EXPECT_EQ(info.getValue(), owner);
    EXPECT_EQ(info.getSet(), 5);
    EXPECT_EQ(info.getZone(), 6);
    info.markOwn();
    EXPECT_TRUE(info.isOwn());
    EXPECT_EQ(info.getValue(), nullptr);
    // markOwn puts state 0 back into the id, leaving set * 4000 + zone * 4.
    EXPECT_EQ(info.getId(), 5 * 4000 + 6 * 4);
}

// setFileName stores its own copy, so changing the caller's text afterwards does not show. Null
// clears the name, and an empty string is kept as a non-null empty name.
TEST(SampleInfoTest, FileNameIsACopyOrNone) {
    SampleInfo_c info;
    EXPECT_EQ(info.getFileName(), nullptr);
    char text[] = "kick.wav";
    info.setFileName(text);
    text[0] = 'X';
    EXPECT_STREQ(info.getFileName(), "kick.wav");
    info.setFileName(nullptr);
    EXPECT_EQ(info.getFileName(), nullptr);
    info.setFileName("");
    ASSERT_NE(info.getFileName(), nullptr);
    EXPECT_STREQ(info.getFileName(), "");
}

// Copy construction and assignment each take a separate copy of the name. Later changes to the
// source don't reach them, and the pointers differ.
TEST(SampleInfoTest, CopiesOwnTheirFileNames) {
    SampleInfo_c original;
    original.setFileName("snare.wav");
    const SampleInfo_c copy = original;
    original.setFileName("other.wav");
    original.setFileName(nullptr);
    ASSERT_NE(copy.getFileName(), nullptr);
    EXPECT_STREQ(copy.getFileName(), "snare.wav");
    SampleInfo_c assigned;
    assigned = copy;
    EXPECT_NE(assigned.getFileName(), copy.getFileName());
    EXPECT_STREQ(assigned.getFileName(), "snare.wav");
}

// assign copies the id, which still holds the borrowed state, and the name, but leaves the value
// null.
TEST(SampleInfoTest, AssignTakesIdAndNameButNotValue) {
    SampleInfo_c from;
    from.setId(2, 3, 0);
    from.setFileName("hat.wav");
    from.markBorrowed(reinterpret_cast<WaveSample_c*>(&from));
    SampleInfo_c to;
    to.assign(from);
    EXPECT_EQ(to.getId(), from.getId());
    EXPECT_STREQ(to.getFileName(), "hat.wav");
    EXPECT_EQ(to.getValue(), nullptr);
}

}  // namespace
