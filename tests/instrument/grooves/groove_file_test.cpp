// Groove files read and written: the header each kind expects, the division,
// the bytes of an export, and a groove that loads back as it was.
#include "instrument/grooves/groove_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "groove_player_fixture.h"

namespace {

using Bytes = std::vector<uint8_t>;

// One track of a quarter note on key 36 after `delta` ticks, at the division.
Bytes smallFile(const char* magic, bool lengthWord, int division, int delta = 0) {
    // The four magic bytes come first. `lengthWord` adds the 6-byte header length that the MThd
    // kind carries and the other kind leaves out. Then come format 0, one track, and the division,
    // high byte first.
    Bytes b(magic, magic + 4);
    if (lengthWord) b.insert(b.end(), {0, 0, 0, 6});
    b.insert(b.end(), {0, 0, 0, 1, static_cast<uint8_t>(division >> 8),
                       static_cast<uint8_t>(division & 0xFF)});
    // The track chunk's length is left at 0, and the loads below still find both notes.
    b.insert(b.end(), {'M', 'T', 'r', 'k', 0, 0, 0, 0});
    // The note-on's delta is written as a variable-length quantity. With delta 96 that is the
    // single byte 0x60.
    writeVarLen(b, delta);
    b.insert(b.end(), {0x90, 36, 100});
    // The note-off comes one quarter, `division` ticks, after the note-on. A delta-0 end-of-track
    // meta (FF 2F 00) follows it.
    writeVarLen(b, division);
    b.insert(b.end(), {0x80, 36, 0, 0x00, 0xFF, 0x2F, 0x00});
    return b;
}

// Each test writes its files into a temporary folder named by the process id, and TearDown removes
// that folder.
class GrooveFileTest : public ::testing::Test, public groove_test::PlayerFixture {
protected:
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::string writeFile(const std::string& name, const Bytes& bytes) {
        std::filesystem::create_directories(folder);
        const std::string path = (folder / name).string();
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
        return path;
    }
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("groove_file_test_" + std::to_string(getpid()));
};

// A .mi4 name holding an MThd header, a .mid name holding the other header, and a .mid file with
// division 0 are all refused. The host's failure list gets exactly the path, and the draft stays
// empty.
TEST_F(GrooveFileTest, AFileOfTheOtherKindIsRefusedWithItsName) {
    struct Case {
        const char* name;
        Bytes bytes;
    };
    const Case cases[] = {{"beat.mi4", smallFile("MThd", true, 960)},
                          {"beat.mid", smallFile("UUUU", false, 960)},
                          {"beat.mid", smallFile("MThd", true, 0)}};
    for (const Case& c : cases) {
        const std::string path = writeFile(c.name, c.bytes);
        // The list is cleared for each case so the check sees only that load's report.
        host.failures.clear();
        player.setText(0, MIDIPlayer_c::kFilename, path.c_str());
        EXPECT_EQ(host.failures, std::vector<std::string>{path}) << c.name;
        EXPECT_EQ(player.draft().count, 0) << c.name;
    }
}

// Both .mi4 headers and a name without an extension each load as two events. The note-off lands on
// tick 960 because the file's division is also 960.
TEST_F(GrooveFileTest, EachKindLoadsItsOwnHeader) {
    struct Case {
        const char* name;
        Bytes bytes;
    };
    const Case cases[] = {{"a.mid", smallFile("MThd", true, 960)},
                          {"b.mi4", smallFile("UUUU", false, 960)},
                          {"c.mi4", smallFile("UUUQ", false, 960)},
                          {"noextension", smallFile("MThd", true, 960)}};
    for (const Case& c : cases) {
        player.setText(0, MIDIPlayer_c::kFilename, writeFile(c.name, c.bytes).c_str());
        EXPECT_TRUE(host.failures.empty()) << c.name;
        ASSERT_EQ(player.draft().count, 2) << c.name;
        EXPECT_EQ(player.draft().events[1].tick, 960) << c.name;
    }
}

// With a division of 96, the delta of 96 is one quarter. The reader is expected to put that
// note-on on tick 959 rather than 960.
TEST_F(GrooveFileTest, NinetySixTicksPerQuarterPutTheFirstQuarterOnTick959) {
    GrooveFileState state;
    GrooveList list;
    const Bytes b = smallFile("MThd", true, 96, 96);
    ASSERT_TRUE(readGrooveFile(b.data(), b.size(), false, false, state, list));
    EXPECT_EQ(list.events[0].tick, 959);
}

// Channel lock 9 turns every status byte into 0x99 or 0x89, and the velocity-0 note-on is written
// as a note-off. The division 0x03C0 is 960. The track is 25 bytes long: an 8-byte time signature
// meta, two 4-byte note-ons, a 5-byte note-off behind delta 0x83 0x60 ((3 << 7) + 96 = 480), and
// the 4-byte end. The note on 38 comes before the one on 36 because events added on one tick are
// stored in reverse order.
TEST_F(GrooveFileTest, AnExportIsOneTrackOf960TicksWithEveryStatusByte) {
    player.setValue(0, MIDIPlayer_c::kLockChannel, 9);
    player.clearEvents();
    player.addEvent(0, 0x90, 2, 36, 100);
    player.addEvent(0, 0x90, 3, 38, 90);
    player.addEvent(480, 0x90, 3, 38, 0);
    Bytes bytes;
    ASSERT_TRUE(player.exportMidi(&bytes, false));
    const Bytes expected = {'M',  'T',  'h',  'd',  0,    0,   0, 6,    0,    0,    0, 1,
                            0x03, 0xC0, 'M',  'T',  'r',  'k', 0, 0,    0,    25,   0, 0xFF,
                            0x58, 4,    4,    2,    24,   8,   0, 0x99, 38,   90,   0, 0x99,
                            36,   100,  0x83, 0x60, 0x89, 38,  0, 0,    0xFF, 0x2F, 0};
    EXPECT_EQ(bytes, expected);
    // With the flag set, the export uses the other header: four magic bytes with no length word,
    // then the same format, track count and division.
    ASSERT_TRUE(player.exportMidi(&bytes, true));
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 10),
              (Bytes{'U', 'U', 'U', 'U', 0, 0, 0, 1, 0x03, 0xC0}));
}

TEST_F(GrooveFileTest, AnExportLoadsBackWithTheSameTicks) {
    player.clearEvents();
    for (int i = 0; i < 40; ++i)
        player.addEvent(i * 1237 + 5, i % 2 ? 0x80 : 0x90, 0, 36 + i / 2, 64);
    // This delta, from tick 48248 up past 2^24, needs four variable-length bytes. kMaxTick then
    // tests the top of the tick range.
    player.addEvent((1 << 24) + 1, 0x90, 0, 50, 1);
    player.addEvent(GrooveList::kMaxTick, 0x90, 0, 50, 1);
    // With the lock off, events keep their own channel, so the re-read list can match the draft
    // event for event.
    player.setValue(0, MIDIPlayer_c::kChannelLockFlag, 0);
    Bytes bytes;
    ASSERT_TRUE(player.exportMidi(&bytes, false));
    GrooveFileState state;
    GrooveList back;
    ASSERT_TRUE(readGrooveFile(bytes.data(), bytes.size(), false, false, state, back));
    ASSERT_EQ(back.count, player.draft().count);
    for (int i = 0; i < back.count; ++i) EXPECT_EQ(back.events[i], player.draft().events[i]) << i;
}

TEST_F(GrooveFileTest, ClosingNoteOffsAreTimedAndPlayed) {
    Bytes b = smallFile("MThd", true, 960);
    // The last 9 bytes are the note-off's two-byte delta for 960 (0x87 0x40), its three bytes, and
    // the four-byte end-of-track meta.
    b.resize(b.size() - 9);  // the note-off and the end are cut off
    player.setText(0, MIDIPlayer_c::kFilename, writeFile("open.mid", b).c_str());
    // The reader still produces two events, because it adds a closing note-off for the open note.
    ASSERT_EQ(player.draft().count, 2);
    switchOn();
    // The first advance plays one whole pass of the one-bar loop. The 64 frames after it start the
    // next pass from position 0.
    player.advance(88200);
    player.advance(64);
    EXPECT_EQ(player.loopLength(), 88200);
    // The closing note-off sits on the last event's tick, here the note-on's:
    // each pass starts and ends the note, and no held slot stays taken.
    EXPECT_EQ(player.heldCount(), 0);
    int offs = 0;
    for (const groove_test::Sent& s : host.sent) offs += (s.status & 0xF0) == 0x80;
    EXPECT_EQ(offs, 2);
}

TEST_F(GrooveFileTest, ATextIsCutToTheBytesLeftAndMetasSkipTheirLength) {
    // Dropping 4 bytes removes only the end-of-track meta, so the additions follow the note-off.
    Bytes b = smallFile("MThd", true, 960);
    b.resize(b.size() - 4);
    // An unknown meta with a body, then a text claiming more than is left.
    b.insert(b.end(), {0x00, 0xFF, 0x60, 0x02, 0x90, 0x90, 0x00, 0xFF, 0x02, 0x7F, 'h', 'i'});
    GrooveFileState state;
    GrooveList list;
    // The unknown meta's two body bytes look like status bytes. They must be skipped by length,
    // not read as events. The text claims 0x7F bytes but gets the 2 that are left.
    ASSERT_TRUE(readGrooveFile(b.data(), b.size(), false, false, state, list));
    EXPECT_EQ(list.count, 2);
    EXPECT_EQ(state.text, "hi");
}

}  // namespace
