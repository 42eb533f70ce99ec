// The groove drag source in a real editor window on an X server: without a
// drag-out of its own it drags the written groove file through the window
// onto a drop target, and drags nothing when there is no file to offer.
// Skipped where no X display or no xdotool is found.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "gui/widgets/buttons/c_drag_source.h"
#include "gui/widgets/buttons/exporting_player.h"
#include "platform/gui/x11/x11_drag_harness.h"
#include "platform/os/scoped_test_env.h"

namespace widgets_test {
namespace {

using namespace x11_drag;

std::vector<uint8_t> readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

uint32_t bigEndian(const std::vector<uint8_t>& bytes, size_t at, size_t count) {
    uint32_t value = 0;
    for (size_t i = 0; i < count; ++i) value = value << 8 | bytes[at + i];
    return value;
}

// The header fields of a Standard MIDI File, and whether one whole track
// chunk follows it to the end of the file.
struct MidiHeader {
    uint32_t format = ~0u;
    uint32_t tracks = 0;
    uint32_t division = 0;
    bool oneWholeTrack = false;
};

MidiHeader readHeader(const std::vector<uint8_t>& bytes) {
    MidiHeader header;
    const auto tagAt = [&](size_t at, const char* tag) {
        return bytes.size() >= at + 8 &&
               std::string(bytes.begin() + at, bytes.begin() + at + 4) == tag;
    };
    if (!tagAt(0, "MThd") || bigEndian(bytes, 4, 4) != 6 || bytes.size() < 14) return header;
    header.format = bigEndian(bytes, 8, 2);
    header.tracks = bigEndian(bytes, 10, 2);
    header.division = bigEndian(bytes, 12, 2);
    header.oneWholeTrack = tagAt(14, "MTrk") && 22 + bigEndian(bytes, 18, 4) == bytes.size();
    return header;
}

class X11DragSourceTest : public ::testing::Test {
protected:
    vintrel::testing::TempFolder temp;
    vintrel::testing::ScopedEnv tmpdir{"TMPDIR", temp.path()};
    ExportingPlayer player;
    DragHarness drag_{
        [this](const CRect& size) { return new CDragSource(size, nullptr, 1, &player); }};
};

TEST_F(X11DragSourceTest, GrooveDraggedOntoATargetArrivesAsItsMidiFile) {
    if (!drag_.open()) {
        GTEST_SKIP() << "no X display or no xdotool";
    }
    player.groove = smallMidiFile();
    DropRecorder& target = *drag_.editor.target;
    drag_.whileIdling([&] {
        drag_.pressOnSource();
        const bool over = drag_.moveOntoTarget();
        drag_.xdotool({"mouseup", "1"});
        EXPECT_TRUE(over);
        EXPECT_TRUE(waitFor([&] { return target.dropped.load(); }));
    });
    ASSERT_EQ(target.paths.size(), 1u);
    const std::string& path = target.paths[0];
    const std::string name = "/midi639226.mid";
    ASSERT_GT(path.size(), name.size());
    EXPECT_EQ(path.substr(path.size() - name.size()), name);
    const MidiHeader header = readHeader(readFile(path));
    EXPECT_EQ(header.format, 0u);
    EXPECT_EQ(header.tracks, 1u);
    EXPECT_EQ(header.division, 960u);
    EXPECT_TRUE(header.oneWholeTrack);
}

TEST_F(X11DragSourceTest, NothingIsDroppedWhenTheExportIsEmptyOrTheWriteFails) {
    if (!drag_.open()) {
        GTEST_SKIP() << "no X display or no xdotool";
    }
    struct Case {
        const char* what;
        std::vector<uint8_t> groove;
        bool failWrite;
    };
    DropRecorder& target = *drag_.editor.target;
    for (const Case& c :
         {Case{"empty export", {}, false}, Case{"write fails", smallMidiFile(), true}}) {
        player.groove = c.groove;
        // A temporary folder whose path does not fit makes the write fail.
        std::optional<vintrel::testing::ScopedEnv> longFolder;
        if (c.failWrite) longFolder.emplace("TMPDIR", "/tmp/" + std::string(400, 'x'));
        const int exportsBefore = player.exports.load();
        drag_.whileIdling([&] {
            drag_.pressOnSource();
            EXPECT_TRUE(waitFor([&] { return player.exports.load() > exportsBefore; })) << c.what;
            // A drag would hold the window thread until the button is up.
            EXPECT_TRUE(drag_.waitForIdlePass()) << c.what;
            drag_.xdotool({"mousemove", "200", "100", "mouseup", "1"});
            EXPECT_TRUE(drag_.waitForIdlePass()) << c.what;
        });
        EXPECT_FALSE(target.entered) << c.what;
        EXPECT_FALSE(target.dropped) << c.what;
    }
}

}  // namespace
}  // namespace widgets_test
