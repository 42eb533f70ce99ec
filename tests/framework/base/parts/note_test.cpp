// Note values: validity tests and field-by-field clamping of both note kinds.
#include "framework/base/parts/note.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// One row of the clamp table: the raw key, velocity and channel, then the fields expected after
// clamp(), then those expected after clampNoteOn().
struct ClampCase {
    int key, velocity, channel;
    int clampedKey, clampedVelocity, clampedChannel;
    // The note-on columns differ from plain clamping only in velocity: the rows with velocity -1
    // and 0 expect 1 here, while clamp() gives 0.
    int onKey, onVelocity, onChannel;
};

// Lets gtest name a failing case by its input fields instead of dumping the struct's bytes.
void PrintTo(const ClampCase& c, std::ostream* os) {
    *os << "key " << c.key << " velocity " << c.velocity << " channel " << c.channel;
}

class NoteClampTest : public testing::TestWithParam<ClampCase> {};

TEST_P(NoteClampTest, ClampAndClampNoteOnLimitEachField) {
    const ClampCase& c = GetParam();
    NoteC_c note(c.key, c.velocity, c.channel);
    note.clamp();
    EXPECT_EQ(note.key, c.clampedKey);
    EXPECT_EQ(note.velocity, c.clampedVelocity);
    EXPECT_EQ(note.channel, c.clampedChannel);

    NoteC_c noteOn(c.key, c.velocity, c.channel);
    noteOn.clampNoteOn();
    EXPECT_EQ(noteOn.key, c.onKey);
    EXPECT_EQ(noteOn.velocity, c.onVelocity);
    EXPECT_EQ(noteOn.channel, c.onChannel);

    // Note_c has no channel, so the plain note is checked against the same clamped key and
    // velocity columns as the channel note.
    Note_c plain(c.key, c.velocity);
    plain.clamp();
    EXPECT_EQ(plain.key, c.clampedKey);
    EXPECT_EQ(plain.velocity, c.clampedVelocity);
}

// The rows pin the limits: key and velocity go to 0..127 and channel to 0..15, so {128, 200, 16}
// becomes {127, 127, 15} and {-50, 64, 99} becomes {0, 64, 15}.
INSTANTIATE_TEST_SUITE_P(Fields, NoteClampTest,
                         testing::Values(ClampCase{-1, -1, -1, 0, 0, 0, 0, 1, 0},
                                         ClampCase{128, 200, 16, 127, 127, 15, 127, 127, 15},
                                         ClampCase{60, 0, 3, 60, 0, 3, 60, 1, 3},
                                         ClampCase{0, 1, 0, 0, 1, 0, 0, 1, 0},
                                         ClampCase{127, 127, 15, 127, 127, 15, 127, 127, 15},
                                         ClampCase{-50, 64, 99, 0, 64, 15, 0, 64, 15}));

struct ValidityCase {
    int key, velocity, channel;
    // valid and validNoteOn are expected of the channel note; the two plain flags are for a Note_c
    // built from the same key and velocity.
    bool valid, validNoteOn, plainValid, plainValidNoteOn;
};

void PrintTo(const ValidityCase& c, std::ostream* os) {
    *os << "key " << c.key << " velocity " << c.velocity << " channel " << c.channel;
}

class NoteValidityTest : public testing::TestWithParam<ValidityCase> {};

TEST_P(NoteValidityTest, ChecksBoundsWithoutChanging) {
    const ValidityCase& c = GetParam();
    const NoteC_c note(c.key, c.velocity, c.channel);
    EXPECT_EQ(note.isValid(), c.valid);
    EXPECT_EQ(note.isValidNoteOn(), c.validNoteOn);
    const Note_c plain(c.key, c.velocity);
    EXPECT_EQ(plain.isValid(), c.plainValid);
    EXPECT_EQ(plain.isValidNoteOn(), c.plainValidNoteOn);
    // The checks must leave the fields as built, so isValid and isValidNoteOn only read.
    EXPECT_EQ(note.key, c.key);
    EXPECT_EQ(note.velocity, c.velocity);
    EXPECT_EQ(note.channel, c.channel);
}

// Row {60, 100, 16} is invalid with a channel but valid without one, since channel 16 is past 15;
// row {60, 0, 0} is valid but not a valid note-on, because a note-on needs velocity of at least 1.
INSTANTIATE_TEST_SUITE_P(Bounds, NoteValidityTest,
                         testing::Values(ValidityCase{-1, -1, -1, false, false, false, false},
                                         ValidityCase{60, 0, 0, true, false, true, false},
                                         ValidityCase{60, 1, 0, true, true, true, true},
                                         ValidityCase{60, 100, 16, false, false, true, true},
                                         ValidityCase{128, 100, 0, false, false, false, false},
                                         ValidityCase{127, 127, 15, true, true, true, true},
                                         ValidityCase{0, 128, 0, false, false, false, false}));

TEST(NoteTest, SetStoresClampedValues) {
    NoteC_c note;
    note.set(128, 200, 16);
    EXPECT_EQ(note.key, 127);
    EXPECT_EQ(note.velocity, 127);
    EXPECT_EQ(note.channel, 15);
}

// On a plain note the three-argument set leaves key and velocity at 10 and 20 instead of storing
// 60 and 100.
TEST(NoteTest, SetWithChannelOnPlainNoteChangesNothing) {
    Note_c note(10, 20);
    note.set(60, 100, 3);
    EXPECT_EQ(note.key, 10);
    EXPECT_EQ(note.velocity, 20);
}

// On a channel note the two-argument set also brings the channel into range, giving 0 here.
TEST(NoteTest, SetKeyAndVelocityOnChannelNoteClampsItsChannel) {
    NoteC_c note;
    note.set(60, 100);
    EXPECT_EQ(note.key, 60);
    EXPECT_EQ(note.velocity, 100);
    EXPECT_EQ(note.channel, 0);
}

TEST(NoteTest, ResetPutsMinusOneInEveryField) {
    NoteC_c note(60, 100, 3);
    note.reset();
    EXPECT_EQ(note.key, -1);
    EXPECT_EQ(note.velocity, -1);
    EXPECT_EQ(note.channel, -1);
}

// limitNoteOn called through a Note_c reference still reaches the NoteC_c's channel, so the call
// dispatches to the derived behaviour: velocity -1 becomes 1 and channel -1 becomes 0.
TEST(NoteTest, ClampThroughBaseReferenceReachesChannel) {
    NoteC_c note(-1, -1, -1);
    Note_c& base = note;
    base.limitNoteOn();
    EXPECT_EQ(note.velocity, 1);
    EXPECT_EQ(note.channel, 0);
}

// Raising the copy's key by an octave, 60 to 72, must not touch the original.
TEST(NoteTest, CopiesAreIndependent) {
    const Note_c original(60, 100);
    Note_c copy = original;
    copy.key += 12;
    EXPECT_EQ(original.key, 60);
    EXPECT_EQ(copy.key, 72);
}

}  // namespace
