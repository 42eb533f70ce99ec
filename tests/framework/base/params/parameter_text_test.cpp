// Tests of texts, list items and float arrays of a parameter.
#include <gtest/gtest.h>

#include <string>

#include "framework/base/params/parameter_fixture.h"
#include "framework/base/text/coded_enu_data.h"

namespace {

const char kItems[] = "Kick Snare";     // two items of width 5
const char kOldNames[] = "BD   SD   ";  // alternative names
// Null-terminated list of alternative runs, each laid out like kItems.
const char* const kExtraRuns[] = {kOldNames, nullptr};

}  // namespace

TEST(ParameterTextTest, SelectItemByName) {
    struct Case {
        const char* what;
        // extra is the alternative runs or null; before is the value set ahead of the lookup.
        const char* const* extra;
        int before;
        const char* text;
        int expected;
    };
    // Matches must start at an item boundary: "Sn" starts the second item, while "ick" lies inside
    // the first and matches nothing.
    const Case cases[] = {
        {"first item", nullptr, 1, "Kick ", 0},
        {"second item", nullptr, 0, "Snare", 1},
        {"prefix at a boundary", nullptr, 0, "Sn", 1},
        {"not at a boundary gives the default", nullptr, 1, "ick", 0},
        {"unknown gives the default", nullptr, 1, "Tom", 0},
        {"alternative name", kExtraRuns, 0, "SD   ", 1},
        {"unknown with alternatives keeps the value", kExtraRuns, 1, "Tom", 1},
    };
    for (const Case& c : cases) {
        BoundParameter p;
        p->defineList("Sound", "", 0, 1, 5, 0, kItems, c.extra);
        p->setValue(c.before);
        p->selectItem(c.text);
        EXPECT_EQ(p->getValue(), c.expected) << c.what;
    }
}

TEST(ParameterTextTest, FindItemSearchesOnlyTheItemNames) {
    BoundParameter p;
    p->defineList("Sound", "", 3, 4, 5, 3, kItems, kExtraRuns);
    // findItem returns the value, not the index: the minimum 3 puts Kick at 3 and Snare at 4.
    EXPECT_EQ(p->findItem("Snare"), 4);
    EXPECT_EQ(p->findItem("Kick "), 3);
    // An alternative name is not searched and gives 0, even though 0 is below this list's minimum.
    EXPECT_EQ(p->findItem("SD   "), 0);
}

TEST(ParameterTextTest, ListWithAWideItemDefinesNothing) {
    BoundParameter p;
    // An item width of 32 is refused and the parameter stays undefined; so is a null item text.
    p->defineList("Sound", "", 0, 1, 32, 0, kItems, nullptr);
    EXPECT_EQ(p->getKind(), kKindNone);
    p->defineList("Sound", "", 0, 1, 5, 0, nullptr, nullptr);
    EXPECT_EQ(p->getKind(), kKindNone);
}

TEST(ParameterTextTest, ItemNameOutsideTheRangeNamesTheNearestItem) {
    struct Case {
        int value;
        const char* expected;
    };
    const Case cases[] = {
        {0, "Kick "}, {1, "Snare"}, {2, "Snare"}, {1000000, "Snare"}, {-7, "Kick "}};
    for (const Case& c : cases) {
        BoundParameter p;
        p->defineList("Sound", "", 0, 1, 5, 0, kItems, nullptr);
        // setValueRaw puts the value outside the range, so getItemName has to clamp.
        p->setValueRaw(c.value);
        char name[Parameter_c::kItemNameLength];
        p->getItemName(name);
        EXPECT_STREQ(name, c.expected) << c.value;
    }
}

TEST(ParameterTextTest, ItemsFromANameTable) {
    // Rows of names separated by null entries, each row an item followed by its alternative name.
    const char* const table[] = {"Kick ", "BD   ", nullptr, "Snare", "SD   ",
                                 nullptr, nullptr, nullptr, nullptr};
    CodedEnuData_c names;
    names.build(table);
    BoundParameter p;
    // The maximum is one below the row count, the width comes from the table, and getColumnBlocks
    // supplies the alternative runs.
    p->defineList("Sound", "", 0, names.getRowCount() - 1, static_cast<int16_t>(names.getWidth()),
                  0, names.getData(), names.getColumnBlocks());
    // On a list setString selects by name: the alternative "SD   " gives 1, while the display
    // shows the item name "Snare".
    p->setString("SD   ");
    EXPECT_EQ(p->getValue(), 1);
    char out[32];
    p->getDisplayText(out, sizeof out);
    EXPECT_STREQ(out, "Snare");
}

TEST(ParameterTextTest, TextsAreOwnCopies) {
    BoundParameter p;
    p->defineString("Name", false, false, "Init");
    EXPECT_STREQ(p->getText(), "Init");
    char buffer[] = "Loop 1";
    // setString copies the buffer, so changing it afterwards leaves the parameter's text alone.
    p->setString(buffer);
    buffer[0] = 'X';
    EXPECT_STREQ(p->getText(), "Loop 1");
    std::string text = "old";
    // getTextString replaces the string's old content.
    p->getTextString(text);
    EXPECT_EQ(text, "Loop 1");
    char cut[4];
    // A four-byte buffer takes three characters and the terminator.
    p->getString(cut, sizeof cut);
    EXPECT_STREQ(cut, "Loo");
    p->setString("");
    EXPECT_STREQ(p->getText(), "");
    // A null text is stored as empty, like "".
    p->setString(nullptr);
    EXPECT_STREQ(p->getText(), "");
}

TEST(ParameterTextTest, SetStringOnOtherKindsDoesNothing) {
    BoundParameter p;
    p->defineNumeric("N", "", 0, 0, 10, 0, 4, 0);
    // On a numeric parameter setString neither parses "7" nor stores a text.
    p->setString("7");
    EXPECT_EQ(p->getValue(), 4);
    EXPECT_STREQ(p->getText(), "");
}

TEST(ParameterTextTest, ResetToDefaultRestoresTheDefaultText) {
    BoundParameter p;
    p->defineString("Name", false, false, "Init");
    p->setString("Other");
    p->resetToDefault();
    EXPECT_STREQ(p->getText(), "Init");

    BoundParameter noDefault;
    noDefault->defineString("Name", false, false, nullptr);
    noDefault->setString("Other");
    // Without a default text a reset leaves the text empty.
    noDefault->resetToDefault();
    EXPECT_STREQ(noDefault->getText(), "");
}

TEST(ParameterTextTest, NamesAndUnitsAreCutToTheBuffer) {
    BoundParameter p;
    p->defineNumeric("A very long parameter name indeed", "seconds", 0, 0, 1, 0, 0, 0);
    char name[Parameter_c::kNameLength];
    p->getName(name, sizeof name);
    // The expected name is 23 characters, cut to fit the buffer with its terminator.
    EXPECT_STREQ(name, "A very long parameter n");
    char unit[4] = "";
    p->getUnit(unit, sizeof unit);
    EXPECT_STREQ(unit, "sec");
    Parameter_c unbound;
    char untouched[8] = "keep";
    // An unbound parameter leaves the unit buffer as it was but writes an empty name.
    unbound.getUnit(untouched, sizeof untouched);
    EXPECT_STREQ(untouched, "keep");
    unbound.getName(untouched, sizeof untouched);
    EXPECT_STREQ(untouched, "");
}

TEST(ParameterTextTest, FloatArrayStartsZeroedAndLimitsItsIndex) {
    BoundParameter p;
    p->defineFloatArray("Table", 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(p->getFloat(i), 0.0f) << i;
    struct Case {
        int index;
        float value;
        int storedAt;
    };
    // Indexes outside 0 to 3 are clamped: 9 writes element 3 and -2 element 0, and getFloat reads
    // through the same clamp.
    const Case cases[] = {{0, 1.5f, 0}, {3, 2.5f, 3}, {9, 4.5f, 3}, {-2, 6.5f, 0}};
    for (const Case& c : cases) {
        p->setFloat(c.index, c.value);
        EXPECT_EQ(p->getFloatArray()[c.storedAt], c.value) << c.index;
        EXPECT_EQ(p->getFloat(c.index), c.value) << c.index;
    }
    // A reset zeroes the array again.
    p->resetToDefault();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(p->getFloat(i), 0.0f) << i;
}

TEST(ParameterTextTest, CopiesOwnTheirTextAndArray) {
    ParameterDescriptor textDescriptor, arrayDescriptor;
    Parameter_c text, array, textCopy, arrayCopy;
    text.setDescriptor(&textDescriptor);
    array.setDescriptor(&arrayDescriptor);
    text.defineString("Name", false, false, "abc");
    array.defineFloatArray("Table", 2);
    array.setFloat(1, 3.0f);
    // Neither copy has a descriptor bound beforehand; copyFrom alone prepares them for setString
    // and setFloat.
    textCopy.copyFrom(text);
    arrayCopy.copyFrom(array);
    textCopy.setString("xyz");
    arrayCopy.setFloat(1, 9.0f);
    EXPECT_STREQ(text.getText(), "abc");
    EXPECT_EQ(array.getFloat(1), 3.0f);
    EXPECT_EQ(arrayCopy.getFloat(1), 9.0f);
    // The copy's array is its own allocation, not the source's pointer.
    EXPECT_NE(arrayCopy.getFloatArray(), array.getFloatArray());
}
