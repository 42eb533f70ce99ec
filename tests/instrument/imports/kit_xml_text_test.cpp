// The XML kit import's text helpers: one element per line, attribute values
// and the numbers read from them.
#include "instrument/imports/kit_xml_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// normalise puts every element on a line of its own. It drops the "\r\n" line ends and the blanks
// after a '<', and it joins a tag split as "<" newline "/" back into "</BatteryPatch>".
TEST(KitXmlText, EachElementStandsOnALineOfItsOwn) {
    const std::string text = kit_xml::normalise(
        "<?xml version=\"1.0\"?>\r\n<  BatteryPatch a=\"1\">\n\t<SampleSlot index=\"2\"/>"
        "<\n/BatteryPatch>");
    const std::vector<std::string_view> lines = kit_xml::splitLines(text);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "<?xml version=\"1.0\"?>");
    // The tab before the slot stays at the end of the patch's line. Lines break before each '<',
    // and the blanks after a '>' are kept.
    EXPECT_EQ(lines[1], "<BatteryPatch a=\"1\">\t");
    EXPECT_EQ(lines[2], "<SampleSlot index=\"2\"/>");
    EXPECT_EQ(lines[3], "</BatteryPatch>");
}

// A name matches only when a blank comes before it, so "Volume" is not found inside "layerVolume".
// A value with no closing quote, as for "open", reads as empty. A value may hold blanks, as "a
// b.wav" does.
TEST(KitXmlText, AttributesNeedABlankBeforeAndAClosingQuote) {
    const std::string line = "<Sample file=\"a b.wav\" layerVolume=\"0.5\" open=\"x";
    EXPECT_EQ(kit_xml::getAttribute(line, "file"), "a b.wav");
    EXPECT_EQ(kit_xml::getAttribute(line, "layerVolume"), "0.5");
    EXPECT_EQ(kit_xml::getAttribute(line, "Volume"), "");
    EXPECT_EQ(kit_xml::getAttribute(line, "open"), "");
    EXPECT_EQ(kit_xml::getAttribute(line, "missing"), "");
}

// Both readers stop at the first character that is not part of a plain number. So "1e5" gives 1,
// and "inf" and "nan" give 0. Integers beyond the int32 range are held at its limits, while the
// decimal keeps the whole value.
TEST(KitXmlText, NumbersAreReadUpToWhatIsNoNumber) {
    const struct {
        const char* text;
        int integer;
        double decimal;
    } cases[] = {
        {"12", 12, 12.0},
        {"12.75", 12, 12.75},
        {"-3", -3, -3.0},
        {"abc", 0, 0.0},
        {"", 0, 0.0},
        {"inf", 0, 0.0},
        {"nan", 0, 0.0},
        {"1e5", 1, 1.0},
        {"99999999999", 2147483647, 99999999999.0},
        {"-99999999999", -2147483647 - 1, -99999999999.0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(kit_xml::readInteger(c.text), c.integer) << c.text;
        EXPECT_DOUBLE_EQ(kit_xml::readDecimal(c.text), c.decimal) << c.text;
    }
}

}  // namespace
