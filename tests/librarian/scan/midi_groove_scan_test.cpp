// Tests of the MIDI groove scan on temporary MIDI libraries.
#include "librarian/scan/midi_groove_scan.h"

#include <gtest/gtest.h>

#include "librarian/scan/scan_fixture.h"

namespace {

using namespace librarian_testing;
using Names = std::vector<std::string>;

class MidiGrooveScanTest : public ScanFixture {
protected:
    // Runs only the MIDI groove scan, into a fresh instance on the fixture's process, with no
    // content scan first.
    std::unique_ptr<ScanInstance> scan() {
        auto instance = std::make_unique<ScanInstance>(*process);
        scanMidiGrooves(host, instance->midi, host.folders.midi, process->shared());
        return instance;
    }
    // Path, name, tempo and category joined in one text, so a whole list compares in one check.
    static std::string describe(const LibrarianMidiItem_c& item) {
        return std::string(item.path) + "|" + item.name + "|" + std::to_string(item.tempo) + "|" +
               std::to_string(item.category);
    }
    static Names described(const MidiEngine& engine) {
        Names texts;
        for (const auto& item : engine.items()) texts.push_back(describe(*item));
        return texts;
    }
};

TEST_F(MidiGrooveScanTest, StyleFoldersGiveCategoriesAndFileNamesGiveItems) {
    addFile(midiFolder() + "/Latin", "Samba.mi4");
    addFile(midiFolder() + "/funk", "Funk (96).mid");
    addFile(midiFolder() + "/funk", "GROOVE.MID");
    addFile(midiFolder() + "/funk", "long.midi");
    addFile(midiFolder() + "/funk/deeper", "hidden.mid");
    addFile(midiFolder(), "loose.mid");
    makeFolder("content/KQ V MIDI/Empty");
    makeFolder("content/KQ V MIDI/.git");
    auto instance = scan();
    // Only files one level inside a style folder count, so the top-level loose.mid and the deeper
    // hidden.mid are left out. .mid, .MID and .mi4 are taken, long.midi is not. The category is
    // the style's place in caseless order (Empty 0, funk 1, Latin 2), and the tempo is 100 without
    // a mark.
    EXPECT_EQ(described(instance->midi),
              (Names{"funk/Funk (96).mid|Funk |96|1", "funk/GROOVE.MID|GROOVE|100|1",
                     "Latin/Samba.mi4|Samba|100|2"}));
    ASSERT_EQ(host.styleNames.size(), 1u);
    // The empty style is listed and .git is not; the host gets one list per scan.
    EXPECT_EQ(host.styleNames[0], (StringList{"Empty", "funk", "Latin"}));
    EXPECT_EQ(traces.lines, (Names{"Midi scan start"}));
}

TEST_F(MidiGrooveScanTest, TwoShortNamesInARowEachKeepTheirOwn) {
    addFile(midiFolder() + "/s", "ab.mid");
    addFile(midiFolder() + "/s", "cd.mid");
    auto instance = scan();
    // Each item keeps its own name, with category 0 because s is the only style.
    EXPECT_EQ(described(instance->midi), (Names{"s/ab.mid|ab|100|0", "s/cd.mid|cd|100|0"}));
}

TEST_F(MidiGrooveScanTest, SecondInstanceGetsTheSameItems) {
    addFile(midiFolder() + "/rock", "Beat (120).mid");
    auto first = scan();
    auto second = scan();
    // A second scan in the same process gives the same single item.
    EXPECT_EQ(described(first->midi), described(second->midi));
    EXPECT_EQ(described(second->midi).size(), 1u);
}

TEST_F(MidiGrooveScanTest, GroovesNeverReachTheStoreOrAFile) {
    addFile(midiFolder() + "/rock", "Beat (120).mid");
    // The instance is destroyed at once, so whatever it does at its end has happened before the
    // checks.
    scan().reset();
    EXPECT_EQ(process->midi.cacheStore.itemCount(), 0);
    // The MIDI store holds no groove and has no cache path, so no file is written for grooves.
    EXPECT_TRUE(process->midi.cacheStore.getCachePath().isEmpty());
}

TEST_F(MidiGrooveScanTest, MissingLibraryIsMadeAndListsNoStyle) {
    auto instance = scan();
    // The missing library folder is made, and the host still gets one style list, an empty one.
    EXPECT_TRUE(std::filesystem::is_directory(midiFolder()));
    EXPECT_TRUE(instance->midi.items().empty());
    EXPECT_EQ(host.styleNames, (std::vector<StringList>{StringList{}}));
    EXPECT_TRUE(presenter.errors.empty());
}

TEST_F(MidiGrooveScanTest, LibraryBlockedByAPlainFileShowsTheBoxAndStops) {
    makeFile("content/KQ V MIDI", "not a folder");
    auto instance = scan();
    EXPECT_EQ(presenter.errors,
              (Names{"Error!|Librarian Midi Directory:\n" + midiFolder() +
                     "\ndoes not exist, and I can't create one. Midi importing functionality will "
                     "be disabled!\n"}));
    // No style list is handed over and no groove is listed.
    EXPECT_TRUE(host.styleNames.empty());
    EXPECT_TRUE(instance->midi.items().empty());
}

TEST_F(MidiGrooveScanTest, CapsTakeTheFirstStylesAndGroovesInCaselessOrder) {
    // 201 styles capped at 200: style 1200 is left out, and the last one kept is style 1199.
    for (int i = 0; i < 201; ++i) makeFolder("content/KQ V MIDI/style " + std::to_string(1000 + i));
    for (int i = 0; i < 1537; ++i)
        addFile(midiFolder() + "/style 1000", std::to_string(10000 + i) + ".mid");
    auto instance = scan();
    ASSERT_EQ(host.styleNames.size(), 1u);
    EXPECT_EQ(host.styleNames[0].size(), 200u);
    EXPECT_EQ(host.styleNames[0].back(), "style 1199");
    EXPECT_EQ(instance->midi.items().size(), 1536u);
    EXPECT_EQ(instance->midi.items().back()->name, "11535");
}

}  // namespace
