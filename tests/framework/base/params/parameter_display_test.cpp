// Tests of the texts a parameter shows for its value, kind by kind.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <functional>
#include <string>

#include "framework/base/params/parameter_fixture.h"
#include "platform/os/process.h"
#include "platform/os/scoped_test_env.h"

namespace {

using Define = std::function<void(Parameter_c&)>;

// Range -48 to 6 dB with the minus-infinity step on; the cases show a raw step of 0.2 dB, so 5
// shows "1.0", 30 shows "6.0" and -241, one step below -48 dB, shows "-oo".
void decibel(Parameter_c& p) {
    p.defineDecibel("Volume", -48, 6, 0, true);
}
void pan(Parameter_c& p) {
    p.definePan("Pan");
}
void noteName(Parameter_c& p) {
    // The maximum 128 is one past the last note and shows "all"; 60 is C3, so note 0 is C-2 and
    // 127 is G8.
    p.defineNote("Key", 0, 128, 0, 60);
}
void noteNumber(Parameter_c& p) {
    p.defineNote("Key", 0, 128, 0, 60);
    // Same range as noteName, but the raw number is shown instead of a note name.
    p.setNoteNameDisplay(false);
}
void noteCents(Parameter_c& p) {
    // Two decimals make a raw unit a hundredth of a note: 6050 is 60.50, shown as C3 with 50
    // cents.
    p.defineNote("Tune", 0, 12800, 2, 6000);
}
void channel(Parameter_c& p) {
    // Raw 0 to 15 show channels "01" to "16"; the maximum 16 shows "all".
    p.defineMidiChannel("Channel", 0, 16, 0);
}
void twoDecimals(Parameter_c& p) {
    // Arguments are name, unit, curve, min, max, decimals, default and display width; width 0
    // leaves the text uncut.
    p.defineNumeric("Time", "s", 0, -1000, 2000, 2, 0, 0);
}
void twoDecimalsWidth3(Parameter_c& p) {
    // Width 3 counts characters besides a minus sign: 12.34 becomes "12." and -1.23 becomes
    // "-1.2".
    p.defineNumeric("Time", "s", 0, -1000, 2000, 2, 0, 3);
}
void percent(Parameter_c& p) {
    // With unit "%" the two-decimal raw 75 is expected as "75", not as "0.75".
    p.defineNumeric("Mix", "%", 0, 0, 10000, 2, 0, 0);
}
void plain(Parameter_c& p) {
    p.defineNumeric("Count", "", 0, -10, 100000, 0, 0, 0);
}
void plainWidth2(Parameter_c& p) {
    p.defineNumeric("Count", "", 0, -1000, 1000, 0, 0, 2);
}
void infiniteEnds(Parameter_c& p) {
    p.defineNumeric("Time", "ms", 0, 0, 100, 1, 0, 0);
    // The maximum 100 shows "oo"; every lower value shows its number, 99 as "9.9".
    p.setInfiniteAtMax(true);
}
void onOff(Parameter_c& p) {
    p.defineOnOff("Switch", 0);
}
void list(Parameter_c& p) {
    // Items of width 4 starting at value 1: value 1 names "LP12" and 3 names "BP12", so the item
    // index is the value minus the minimum.
    p.defineList("Type", "", 1, 3, 4, 1, "LP12HP12BP12", nullptr);
}
void unsaved(Parameter_c& p) {
    p.defineUnsavedInteger("Page", 0, 9, 0);
}
void floats(Parameter_c& p) {
    p.defineFloatArray("Table", 4);
}

// what labels a failure, define sets the kind on a fresh parameter, value is written raw and
// expected is the whole text.
struct DisplayCase {
    const char* what;
    Define define;
    int value;
    const char* expected;
};

const DisplayCase kCases[] = {
    {"dB top", decibel, 30, "6.0"},
    {"dB one", decibel, 5, "1.0"},
    {"dB 1.4", decibel, 7, "1.4"},
    {"dB zero", decibel, 0, "0.0"},
    {"dB -1.4", decibel, -7, "-1.4"},
    {"dB -9.8", decibel, -49, "-9.8"},
    {"dB -10", decibel, -50, "-10"},
    {"dB -10 cut", decibel, -52, "-10"},
    {"dB -48", decibel, -240, "-48"},
    {"dB bottom", decibel, -241, "-oo"},
    {"pan left", pan, -25, "L 0.25"},
    {"pan right", pan, 100, "  1.00 R"},
    {"pan centre", pan, 0, "  < C >  "},
    {"pan hard left", pan, -100, "L 1.00"},
    {"note C3", noteName, 60, "C3"},
    {"note C#3", noteName, 61, "C#3"},
    {"note C-2", noteName, 0, "C-2"},
    {"note G8", noteName, 127, "G8"},
    {"note all", noteName, 128, "all"},
    {"note number", noteNumber, 61, "61"},
    {"note cents", noteCents, 6050, "C3 50c"},
    {"channel 1", channel, 0, "01"},
    {"channel 16", channel, 15, "16"},
    {"channel all", channel, 16, "all"},
    {"two decimals -0.05", twoDecimals, -5, "-0.05"},
    {"two decimals -1.50", twoDecimals, -150, "-1.50"},
    {"two decimals -1.00", twoDecimals, -100, "-1.00"},
    {"two decimals 12.34", twoDecimals, 1234, "12.34"},
    {"display width", twoDecimalsWidth3, 1234, "12."},
    {"display width negative", twoDecimalsWidth3, -123, "-1.2"},
    {"percent in hundredths", percent, 75, "75"},
    {"plain", plain, -7, "-7"},
    {"plain width", plainWidth2, 123, "12"},
    {"infinite top", infiniteEnds, 100, "oo"},
    {"not infinite", infiniteEnds, 99, "9.9"},
    {"off", onOff, 0, "Off"},
    {"on", onOff, 1, "On "},
    {"list first", list, 1, "LP12"},
    {"list last", list, 3, "BP12"},
    {"unsaved", unsaved, 7, "7"},
    {"float array", floats, 0, "0"},
};

}  // namespace

TEST(ParameterDisplayTest, TextsByKind) {
    for (const DisplayCase& c : kCases) {
        // A fresh parameter and descriptor per case, so no definition carries over from the case
        // before.
        BoundParameter p;
        c.define(p.parameter);
        p->setValueRaw(c.value);
        char out[64];
        // The 64-byte buffer is larger than any expected text, so no case here is cut.
        p->getDisplayText(out, sizeof out);
        EXPECT_STREQ(out, c.expected) << c.what;
    }
}

TEST(ParameterDisplayTest, TextsIgnoreTheProcessLocale) {
    // A host may set a locale with a decimal comma; build one in a folder of
    // this test's own when the machine has none.
    const vintrel::testing::TempFolder folder;
    // An empty path means localedef is not available; the test then relies on de_DE.UTF-8 being
    // installed already.
    const std::string localedef = vintrel::os::findProgram("localedef");
    if (!localedef.empty()) {
        // Compiles the German locale into the temporary folder; LOCPATH makes the C library look
        // there on the next setlocale call.
        vintrel::os::runProgram({localedef, "-i", "de_DE", "-f", "UTF-8", folder / "de_DE.UTF-8"});
        ::setenv("LOCPATH", folder.path().c_str(), 1);
    }
    // Both conditions are needed: setlocale may succeed for a locale whose decimal point is still
    // a dot.
    const bool hasComma =
        std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && std::localeconv()->decimal_point[0] == ',';
    // Filled only while a comma locale is active, and left empty otherwise.
    char panText[32] = "", decimalText[32] = "";
    // Both texts are taken while LC_NUMERIC has a decimal comma, so formatting that followed the
    // locale would give "0,25" and "-0,05".
    if (hasComma) {
        BoundParameter p;
        pan(p.parameter);
        p->setValueRaw(-25);
        p->getDisplayText(panText, sizeof panText);
        BoundParameter q;
        twoDecimals(q.parameter);
        q->setValueRaw(-5);
        q->getDisplayText(decimalText, sizeof decimalText);
    }
    // Restores the C locale before the skip and the expectations, since GTEST_SKIP returns at once
    // and a German LC_NUMERIC would otherwise stay set for later tests in the process.
    std::setlocale(LC_NUMERIC, "C");
    if (!hasComma) GTEST_SKIP() << "no locale with a decimal comma could be made";
    EXPECT_STREQ(panText, "L 0.25");
    EXPECT_STREQ(decimalText, "-0.05");
}

TEST(ParameterDisplayTest, ListOutsideItsRangeShowsTheNearestItemAndKeepsIt) {
    BoundParameter p;
    list(p.parameter);
    // Raw 9 is above the list's maximum 3.
    p->setValueRaw(9);
    char out[32];
    // Showing the text also writes the clamped value back: getValue then returns 3, the last item.
    p->getDisplayText(out, sizeof out);
    EXPECT_STREQ(out, "BP12");
    EXPECT_EQ(p->getValue(), 3);
    // Below the minimum 1 the first item is named.
    p->setValueRaw(-4);
    p->getDisplayText(out, sizeof out);
    EXPECT_STREQ(out, "LP12");
}

TEST(ParameterDisplayTest, EmptyTexts) {
    char out[32];
    {
        Parameter_c unbound;
        // No descriptor is bound, yet the uninitialised buffer must still receive an empty,
        // terminated text.
        unbound.getDisplayText(out, sizeof out);
        EXPECT_STREQ(out, "");
    }
    {
        BoundParameter forced;
        onOff(forced.parameter);
        // Raw 2 is neither off nor on, and no text is shown for it.
        forced->setValueRaw(2);
        forced->getDisplayText(out, sizeof out);
        EXPECT_STREQ(out, "");
    }
    {
        BoundParameter fresh;  // a descriptor of kind 0
        // A bound descriptor that was never defined yields an empty text too.
        fresh->getDisplayText(out, sizeof out);
        EXPECT_STREQ(out, "");
    }
}

TEST(ParameterDisplayTest, NoteWithUnsupportedDecimalsShowsError) {
    BoundParameter p;
    // Only decimals 0 (a name) and 2 (a name with cents) are shown above; one decimal yields
    // "Error!" at the default 600.
    p->defineNote("Key", 0, 1280, 1, 600);
    char out[32];
    p->getDisplayText(out, sizeof out);
    EXPECT_STREQ(out, "Error!");
}

TEST(ParameterDisplayTest, TextIsCutToTheGivenLength) {
    BoundParameter p;
    pan(p.parameter);
    p->setValueRaw(-25);
    // Prefilled so the overwrite shows: four bytes hold three characters and the terminator, so "L
    // 0.25" becomes "L 0".
    char out[4] = "xxx";
    p->getDisplayText(out, sizeof out);
    EXPECT_STREQ(out, "L 0");
}

TEST(ParameterDisplayTest, PathsShowFileNameAndDropExtension) {
    struct Case {
        bool fileNameOnly, noExtension;
        const char* text;
        const char* expected;
    };
    // fileNameOnly drops everything up to the last backslash, slash or drive colon; noExtension
    // cuts at the first dot, even one in a folder name, as "a.b/c" giving "a" shows.
    const Case cases[] = {
        {false, false, "C:\\kits\\rock.kit", "C:\\kits\\rock.kit"},
        {true, false, "C:\\kits\\rock.kit", "rock.kit"},
        {true, true, "/home/me/kits/rock.kit", "rock"},
        {true, false, "D:rock.kit", "rock.kit"},
        {false, true, "a.b/c", "a"},
        {true, true, "", ""},
    };
    for (const Case& c : cases) {
        BoundParameter p;
        // No default text is given, so the text shown is the one setString stores.
        p->defineString("Path", c.fileNameOnly, c.noExtension, nullptr);
        p->setString(c.text);
        char out[64];
        p->getDisplayText(out, sizeof out);
        EXPECT_STREQ(out, c.expected) << c.text;
    }
}
