// Foreign kits that give no pad: the importer reads the whole file before the
// pads are unloaded, so a text list or an XML kit in which no line or slot
// gives a pad (or whose patch was cut short) is refused with one error box
// naming it, and the kit keeps its name and pads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/instrument/imports/import_fixture.h"
#include "tests/platform/os/scripted_presenter.h"

namespace {

using import_test::ImportFixture;

// Each character followed by a zero byte, behind the UTF-16 byte order mark.
std::string utf16(const std::string& text) {
    std::string wide = "\xFF\xFE";
    for (char c : text) wide += std::string{c, '\0'};
    return wide;
}

constexpr const char* kGoodList =
    "header\nignored\nsamples,\nignored\n0,0,0,36,Kick,a.wav,0,127,0,0,1,1,0,0,\n";
constexpr const char* kGoodXml =
    "<?xml version=\"1.0\"?>\n<BatteryPatch name=\"Funk\" volume=\"1\">\n"
    "<SampleSlot index=\"3\" label=\"Snare\">\n<Sample file=\"a.wav\"/>\n</SampleSlot>\n"
    "<SampleSlot index=\"4\" label=\"Hat\"></SampleSlot>\n</BatteryPatch>\n";

class ForeignKitRefusalTest : public ImportFixture {
protected:
    vintrel::testing::ScriptedPresenter presenter;
};

TEST_F(ForeignKitRefusalTest, AKitThatGivesNoPadIsRefusedWithOneBoxAndChangesNothing) {
    open();
    writeSample(files / "samples/a.wav");
    const std::string list = kGoodList;
    const std::string xml = kGoodXml;
    // A junk line of 255 characters, past the size any list is read to.
    std::string pastTheReadSize;
    while (pastTheReadSize.size() <= (8u << 20)) pastTheReadSize += std::string(255, 'x') + "\n";
    const struct {
        const char* file;
        std::string bytes;
    } cases[] = {
        {"empty.txt", ""},
        {"wide.txt", utf16(list)},
        {"zeros.txt", std::string(4096, '\0')},
        {"cut.txt", list.substr(0, list.size() - 12)},
        {"prose.txt", "Not a kit list,\njust words, and more words.\n\n\nHello, world.\n"},
        {"junk first.txt", "h\ni\nsamples,\ni\n" + pastTheReadSize + list.substr(32)},
        {"empty.kit", ""},
        {"wide.kit", utf16(xml)},
        {"zeros.kit", std::string(4096, '\0')},
        {"cut.kit", xml.substr(0, xml.find("</BatteryPatch>"))},
        {"prose.kit", "Not a kit <at all>, just words.\n"},
        {"no slot.kit", "<BatteryPatch name=\"Funk\" volume=\"0.5\"></BatteryPatch>\n"},
        {"too long.kit", xml + std::string((16u << 20) + 1, ' ')},
    };
    givePadSample(0, files / "kept");
    sounds().setText(3, VintrelGloIns_c::kProgramName, "Kept");
    instrument->kitSettings().setText(0, KitGlo_c::kKitName, "My Kit");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        presenter.errors.clear();
        EXPECT_EQ(instrument->loadFile(writeKit(c.file, c.bytes).c_str()), 0);
        instrument->idleTick();
        EXPECT_EQ(presenter.errors,
                  std::vector<std::string>{std::string("Bank Load Error|") + c.file});
        std::string kitName;
        instrument->kitSettings().getTextString(0, KitGlo_c::kKitName, kitName);
        EXPECT_EQ(kitName, "My Kit");
        EXPECT_EQ(nameOf(3), "Kept");
        EXPECT_TRUE(instrument->samplePool().hasSamples(0));
    }
    // The same kits whole are taken.
    EXPECT_EQ(instrument->loadFile(writeKit("good.txt", list).c_str()), 1);
    EXPECT_EQ(nameOf(0), "Kick");
    EXPECT_EQ(instrument->loadFile(writeKit("good.kit", xml).c_str()), 1);
    EXPECT_EQ(nameOf(3), "Snare");
}

}  // namespace
