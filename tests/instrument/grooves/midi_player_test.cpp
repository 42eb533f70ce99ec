// The groove player at 44100 Hz and 120 BPM: a bar is 88200 samples, a quarter
// note 960 ticks or 22050 samples.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "framework/base/threads/audio_thread.h"
#include "groove_player_fixture.h"
#include "support/realtime_check.h"

namespace {

using groove_test::PlayerFixture;
using groove_test::Sent;

// Each test gets a fresh player at 44100 Hz and 120 BPM, bound to a recording host.
class MidiPlayerTest : public ::testing::Test, public PlayerFixture {};

// The velocity-0 note-on on tick 0 is stored as 0x80 and comes first by tick. On tick 480 the
// note-off is stored ahead of the note-on added before it.
TEST_F(MidiPlayerTest, ANoteOnAndItsNoteOffOnOneTickAreStoredOffFirst) {
    player.addEvent(480, 0x90, 0, 36, 100);
    player.addEvent(480, 0x80, 0, 36, 0);
    player.addEvent(0, 0x90, 0, 38, 0);  // velocity 0: a note-off
    const GrooveList& list = player.draft();
    ASSERT_EQ(list.count, 3);
    EXPECT_EQ(list.events[0].status, 0x80);
    EXPECT_EQ(list.events[1].status, 0x80);
    EXPECT_EQ(list.events[2].status, 0x90);
}

// A bar is 3840 ticks. A last note-on at 3840 starts a second bar, while one at 3839 stays in the
// first. Trailing note-offs at 9000 or 20000 ticks do not lengthen the loop.
TEST_F(MidiPlayerTest, TheLoopHasAsManyWholeBarsAsItsLastNoteOnReaches) {
    struct Case {
        int lastOnTick;
        int trailingOffTick;
        int bars;
    };
    const Case cases[] = {{3840, -1, 2}, {3839, -1, 1}, {0, 9000, 1}, {3839, 20000, 1}};
    EXPECT_EQ(player.barLength(), 88200);
    for (const Case& c : cases) {
        player.clearEvents();
        player.addEvent(0, 0x90, 0, 36, 100);
        player.addEvent(c.lastOnTick, 0x90, 0, 38, 100);
        if (c.trailingOffTick >= 0) player.addEvent(c.trailingOffTick, 0x80, 0, 38, 0);
        // Passing -1 lets the player count the bars from the events itself.
        player.computeLoopLength(-1);
        // The draft reaches the playing list at a block start; a block of 0 frames is enough to
        // get it there.
        player.advance(0);
        EXPECT_EQ(player.bars(), c.bars) << c.lastOnTick;
        EXPECT_EQ(player.loopLength(), 88200 * c.bars) << c.lastOnTick;
        if (c.trailingOffTick >= 0) {
            const GrooveList& live = player.playingList();
            // A note-off beyond the loop is pulled onto the loop's last sample, 88200 * bars - 1.
            EXPECT_EQ(live.events[live.count - 1].sampleTime, player.loopLength() - 1);
        }
    }
}

TEST_F(MidiPlayerTest, ALoopShorterThanTheBlockWrapsOncePerBlock) {
    // The groove is a note-on at tick 0 and its note-off at tick 10, in a one-bar loop.
    write({{{0, 0x90, 36}}, {{10, 0x80, 36}}}, 1);
    // At 1000 BPM a four-beat bar is 4 * 60 / 1000 * 44100 = 10584 samples.
    player.setTempo(1000.0f);  // a bar of 10584 samples
    player.advance(0);
    ASSERT_EQ(player.loopLength(), 10584);
    switchOn();
    player.advance(16000);  // 0..16000: the start and one wrap
    player.advance(16000);  // 16000 % 10584 = 5416 .. 10584, then 0 .. 10832
    // The expected sends are the first block's start and wrap at 10584, then the second block's
    // wrap 5168 frames after 5416. No further note-on is expected in that block.
    EXPECT_EQ(groove_test::noteOnFrames(host.sent), (std::vector<int>{0, 10584, 5168}));
}

// Advancing exactly one bar leaves the position at 88200, the loop length. The next block plays it
// as 0, so the note-on goes out at frame 0 and the position ends at 64.
TEST_F(MidiPlayerTest, APositionAtTheLoopLengthPlaysAsZero) {
    write({{{0, 0x90, 36}}}, 1);
    switchOn();
    player.advance(88200);
    ASSERT_EQ(player.position(), 88200);
    host.sent.clear();
    player.advance(64);
    EXPECT_EQ(groove_test::noteOnFrames(host.sent), std::vector<int>{0});
    EXPECT_EQ(player.position(), 64);
}

// A host start switches the groove on and reports one move. The first 64 frames send only the
// note-on, because its note-off at tick 3000 lies further on. A stop switches the groove off, and
// the next block ends the held note at frame 0.
TEST_F(MidiPlayerTest, AHostStartSwitchesTheGrooveOnAndAStopOffWithNoteOffsAtFrameZero) {
    write({{{0, 0x90, 36}}, {{3000, 0x80, 36}}}, 1);
    player.transportStarted();
    EXPECT_TRUE(player.isOn());
    EXPECT_EQ(host.moved, 1);
    player.advance(64);
    ASSERT_EQ(host.sent.size(), 1u);
    player.transportStopped();
    EXPECT_FALSE(player.isOn());
    player.advance(64);
    ASSERT_EQ(host.sent.size(), 2u);
    EXPECT_EQ(host.sent[1], (Sent{0, 0x80, 36, 0}));
    EXPECT_EQ(player.heldCount(), 0);
}

// With the follow-host flag at 0, a host start neither switches the groove on nor reports a move.
TEST_F(MidiPlayerTest, WithoutTheHostFlagTheTransportLeavesTheSwitchAlone) {
    player.setValue(0, MIDIPlayer_c::kFollowHostFlag, 0);
    player.transportStarted();
    EXPECT_FALSE(player.isOn());
    EXPECT_EQ(host.moved, 0);
}

// A four-bar groove (bar g = 88200): near a point of the host's phase it moves
// there; elsewhere it goes to the host's phase in its last bar.
TEST_F(MidiPlayerTest, LocateMovesToTheHostPhaseNearbyOrIntoTheLastBar) {
    struct Case {
        int position;
        int positionInBar;
        int expected;
    };
    // g/64 is 1378.125 samples. A gap of 200 to bar 1's point at 88200 + 1200 counts as near,
    // while a gap of 28800 sends the groove to 3 * 88200 + 1200. The {0, 0, 0} case is already in
    // place.
    const Case cases[] = {
        {88200 + 1000, 1200, 88200 + 1200},       // within g/64 of bar 1's point
        {88200 + 30000, 1200, 3 * 88200 + 1200},  // far: the last bar
        {0, 0, 0},
    };
    write({{{0, 0x90, 36}}}, 4);
    for (const Case& c : cases) {
        // The position only moves forward, so a target behind it is reached by adding one loop
        // length, 4 * 88200.
        player.advance(c.position - player.position() +
                       (c.position < player.position() ? player.loopLength() : 0));
        ASSERT_EQ(player.position(), c.position);
        // Locate is given a host bar of 88200 samples and the host's place within that bar.
        player.locate(88200, c.positionInBar);
        EXPECT_EQ(player.position(), c.expected) << c.position;
    }
}

// In a one-bar groove the host's phase, 40000, is taken even though it lies 35000 samples away
// from the current position.
TEST_F(MidiPlayerTest, AOneBarGrooveTakesTheHostPhase) {
    write({{{0, 0x90, 36}}}, 1);
    player.advance(5000);
    player.locate(88200, 40000);
    EXPECT_EQ(player.position(), 40000);
}

// After the tempo change, the note held from tick 0 is ended at frame 0 of the next block, long
// before its tick-3000 note-off.
TEST_F(MidiPlayerTest, ATempoChangeEndsTheHeldNotes) {
    write({{{0, 0x90, 36}}, {{3000, 0x80, 36}}}, 1);
    switchOn();
    player.advance(64);
    ASSERT_EQ(player.heldCount(), 1);
    player.setTempo(100.0f);
    player.advance(64);
    EXPECT_EQ(player.heldCount(), 0);
    ASSERT_EQ(host.sent.size(), 2u);
    EXPECT_EQ(host.sent[1], (Sent{0, 0x80, 36, 0}));
}

TEST_F(MidiPlayerTest, AThirtyThirdHeldNoteAndItsNoteOffAreNotSent) {
    // Events added on one tick are stored in reverse: key 40 comes 33rd.
    player.clearEvents();
    // Tick 100 is about 2297 samples, so all 33 note-offs fall inside the 4000-frame block.
    for (int k = 0; k < 33; ++k) player.addEvent(0, 0x90, 0, 40 + k, 100);
    for (int k = 0; k < 33; ++k) player.addEvent(100, 0x80, 0, 40 + k, 0);
    player.computeLoopLength(1);
    switchOn();
    player.advance(4000);
    int ons = 0;
    int offs = 0;
    for (const Sent& s : host.sent) {
        // Neither key 40's note-on nor its note-off may go out. Only 32 held notes are sent and
        // ended.
        EXPECT_NE(s.key, 40);
        ((s.status & 0xF0) == 0x90 ? ons : offs) += 1;
    }
    EXPECT_EQ(ons, 32);
    EXPECT_EQ(offs, 32);
}

// The event's own channel 3 is replaced by the locked channel 9, which gives status 0x99. Clearing
// the lock flag reports the channel as -1.
TEST_F(MidiPlayerTest, NotesGoOutOnTheLockedChannel) {
    player.setValue(0, MIDIPlayer_c::kLockChannel, 9);
    player.clearEvents();
    player.addEvent(0, 0x90, 3, 36, 100);
    player.computeLoopLength(1);
    switchOn();
    player.advance(64);
    ASSERT_EQ(host.sent.size(), 1u);
    EXPECT_EQ(host.sent[0].status, 0x99);
    player.setValue(0, MIDIPlayer_c::kChannelLockFlag, 0);
    EXPECT_EQ(player.lockedChannel(), -1);
}

// The player is at 5000 and the host is not playing. Switching on reports true once and restarts
// at 0, so the note-on goes out at frame 0 of the next block.
TEST_F(MidiPlayerTest, SwitchingOnWhileTheHostStandsStillStartsFromTheBeginning) {
    write({{{0, 0x90, 36}}}, 1);
    player.advance(5000);
    player.setActive(true);
    EXPECT_EQ(host.switches, std::vector<bool>{true});
    player.advance(64);
    EXPECT_EQ(groove_test::noteOnFrames(host.sent), std::vector<int>{0});
}

// Each item is padded to 10 characters. The search list puts "Not Set" first, and that item reads
// back as value -1. Display text shows an item without its padding.
TEST_F(MidiPlayerTest, StyleNamesBecomeTheItemsOfStyleAndSearchStyle) {
    player.setStyleNames({"Funk", "Breakbeats"});
    EXPECT_EQ(player.styleItems(), "Funk      Breakbeats");
    EXPECT_EQ(player.searchStyleItems(), "Not Set   Funk      Breakbeats");
    char text[64] = {};
    player.getDisplayText(0, MIDIPlayer_c::kSearchStyle, text, sizeof text);
    EXPECT_STREQ(text, "Not Set   ");
    EXPECT_EQ(player.getValue(0, MIDIPlayer_c::kSearchStyle), -1);
    player.setValue(0, MIDIPlayer_c::kStyle, 1);
    player.getDisplayText(0, MIDIPlayer_c::kStyle, text, sizeof text);
    EXPECT_STREQ(text, "Breakbeats");
}

// The 32-character name makes the whole set be refused. The items keep the same buffer, and the
// display still shows the old item.
TEST_F(MidiPlayerTest, AStyleNameOf32CharactersKeepsTheOldItems) {
    player.setStyleNames({"Funk"});
    const char* before = player.styleItems().c_str();
    player.setStyleNames({"Funk", std::string(32, 'x')});
    EXPECT_EQ(player.styleItems().c_str(), before);
    char text[64] = {};
    player.getDisplayText(0, MIDIPlayer_c::kStyle, text, sizeof text);
    EXPECT_STREQ(text, "Funk   ");
}

}  // namespace

namespace {

// Everything the audio thread asks of a player, on a fresh thread: adopting a
// groove, the transport's edges, a tempo change, playing, locating, stopping.
TEST_F(MidiPlayerTest, TheAudioThreadsWorkNeitherAllocatesNorWaits) {
    // The two-bar loop also holds a note-on on key 40 at tick 1920. Stopping all notes happens
    // here, before the audio thread starts.
    write({{{0, 0x90, 36}}, {{480, 0x80, 36}}, {{960, 0x90, 38}}, {{1440, 0x80, 38}}}, 1);
    // Reserving ahead keeps the recording host from growing its vector inside the checked thread.
    host.sent.reserve(4096);
    player.addEvent(1920, 0x90, 0, 40, 100);
    player.computeLoopLength(2);
    player.stopAllNotes();
    RealtimeCheck check;
    // The AudioThreadScope marks this thread for RealtimeCheck, which must report no allocation or
    // wait in any of these calls.
    std::thread audio([&] {
        AudioThreadScope audioThread;
        player.transportStarted();
        player.locate(88200, 1000);
        for (int block = 0; block < 1000; ++block) {
            // The tempo changes halfway, in block 500 of 1000, while notes may be held.
            if (block == 500) player.setTempo(97.0f);
            player.advance(256);
        }
        player.transportStopped();
        player.advance(256);
    });
    audio.join();
    EXPECT_TRUE(check.clean()) << check.report();
    EXPECT_GT(host.sent.size(), 4u);
}

}  // namespace

namespace {

// Grooves written, switched and stopped on the window thread while the audio
// thread plays: the edits reach it whole, at block starts, with no lock.
TEST_F(MidiPlayerTest, GroovesWrittenWhileTheAudioThreadPlaysReachItWhole) {
    // The window thread makes 200 edits while the audio thread plays 64-frame blocks until the
    // last edit is counted.
    constexpr int kEdits = 200;
    std::atomic<int> edits{0};
    std::atomic<bool> audioStarted{false};
    // The record is reserved and cleared well before 65536 entries, so push_back on the audio
    // thread never reallocates.
    host.sent.reserve(1 << 16);
    player.setActive(true);
    std::thread audio([&] {
        AudioThreadScope audioThread;
        audioStarted = true;
        while (edits.load() < kEdits) {
            player.advance(64);
            const GrooveList& list = player.playingList();
            // Every adopted groove is one the writer finished: 8 events in tick order.
            if (list.count != 0 && list.count != 8) ADD_FAILURE() << list.count;
            if (host.sent.size() > 60000) host.sent.clear();
        }
    });
    while (!audioStarted.load()) std::this_thread::yield();
    for (int i = 0; i < kEdits; ++i) {
        player.clearEvents();
        for (int n = 0; n < 4; ++n) {
            // Each edit shifts all ticks by i, so the last edit's first event is on tick 199,
            // kEdits - 1.
            player.addEvent(n * 240 + i, 0x90, 0, 36 + n, 100);
            player.addEvent(n * 240 + i + 100, 0x80, 0, 36 + n, 0);
        }
        player.computeLoopLength(1);
        // Every tenth edit also stops all notes from the window thread while the audio thread
        // plays.
        if (i % 10 == 0) player.stopAllNotes();
        edits.fetch_add(1);
    }
    audio.join();
    // One more block start adopts the last edit, in case the audio thread stopped before picking
    // it up.
    player.advance(0);
    EXPECT_EQ(player.playingList().count, 8);
    EXPECT_EQ(player.playingList().events[0].tick, kEdits - 1);
}

}  // namespace

namespace {

// A lone note-off at tick 20000, about 5.2 bars in, still gives a loop of one bar. Its note-off is
// pulled onto sample 88199, the loop's last.
TEST_F(MidiPlayerTest, AGrooveOfNoteOffsAloneKeepsItsLoopWithTheNoteOffsInside) {
    write({{{0, 0x90, 36}}}, 1);
    player.clearEvents();
    player.addEvent(20000, 0x80, 0, 36, 0);
    player.computeLoopLength(-1);
    player.advance(0);
    EXPECT_EQ(player.loopLength(), 88200);
    EXPECT_EQ(player.playingList().events[0].sampleTime, 88199);
}

}  // namespace
