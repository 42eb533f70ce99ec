// The tests of one criteria kind as a table: each row pairs a field of the
// template item with the same field of a searched item, and names the
// criteria's operator for it (none for a fixed test). Rows stand in the order
// of the item's cache-line fields, which is also the order of the operators
// in a criteria line. The four kinds share the matching, emptiness, trimming
// and line code below.
#pragma once

#include <cstdint>
#include <span>

#include "framework/base/text/text_string.h"
#include "librarian/criteria/field_match.h"
#include "librarian/criteria/name_prefilter.h"
#include "librarian/items/cache_field_values.h"

namespace Tool::Search {

enum class CriteriaTestKind { Text, Int32, Float32, Fixed };

template <typename Criteria, typename Item>
struct CriteriaTest {
    CriteriaTestKind kind;
    TextString Item::*text = nullptr;
    int32_t Item::*int32 = nullptr;
    float Item::*float32 = nullptr;
    int32_t Criteria::*op = nullptr;  // none for a fixed test
};

template <typename Criteria, typename Item>
constexpr CriteriaTest<Criteria, Item> textTest(TextString Item::*field, int32_t Criteria::*op) {
    return {CriteriaTestKind::Text, field, nullptr, nullptr, op};
}
template <typename Criteria, typename Item>
constexpr CriteriaTest<Criteria, Item> int32Test(int32_t Item::*field, int32_t Criteria::*op) {
    return {CriteriaTestKind::Int32, nullptr, field, nullptr, op};
}
template <typename Criteria, typename Item>
constexpr CriteriaTest<Criteria, Item> float32Test(float Item::*field, int32_t Criteria::*op) {
    return {CriteriaTestKind::Float32, nullptr, nullptr, field, op};
}
template <typename Criteria, typename Item>
constexpr CriteriaTest<Criteria, Item> fixedTest(int32_t Item::*field) {
    return {CriteriaTestKind::Fixed, nullptr, field, nullptr, nullptr};
}

template <typename Criteria, typename Item>
using CriteriaTable = std::span<const CriteriaTest<Criteria, Item>>;

template <typename Criteria, typename Item>
bool passesTest(const Criteria& c, const CriteriaTest<Criteria, Item>& t, const Item& item) {
    const Item& wanted = c.templateItem;
    const bool neutral = c.matchAll;
    switch (t.kind) {
        case CriteriaTestKind::Text:
            return matchText(wanted.*t.text, item.*t.text, c.*t.op, neutral);
        case CriteriaTestKind::Int32:
            return matchNumber(wanted.*t.int32, item.*t.int32, c.*t.op, neutral);
        case CriteriaTestKind::Float32:
            return matchNumber(wanted.*t.float32, item.*t.float32, c.*t.op, neutral);
        case CriteriaTestKind::Fixed:
            return matchFixed(wanted.*t.int32, item.*t.int32, neutral);
    }
    return neutral;
}

// Under Match All every test must pass, under Match Any one suffices.
template <typename Criteria, typename Item>
bool matchesByTable(const Criteria& c, CriteriaTable<Criteria, Item> tests, const Item& item) {
    for (const auto& t : tests) {
        if (passesTest(c, t, item) != c.matchAll) return !c.matchAll;
    }
    return c.matchAll;
}

// A test is set unless its text is empty or its number below 0.
template <typename Criteria, typename Item>
bool isTestSet(const Item& wanted, const CriteriaTest<Criteria, Item>& t) {
    return t.text    ? !(wanted.*t.text).empty()
           : t.int32 ? !(wanted.*t.int32 < 0)
                     : !(wanted.*t.float32 < 0.0f);
}

// No test set: every tested text empty, every tested number below 0.
template <typename Criteria, typename Item>
bool isEmptyByTable(const Criteria& c, CriteriaTable<Criteria, Item> tests) {
    for (const auto& t : tests) {
        if (isTestSet(c.templateItem, t)) return false;
    }
    return true;
}

// The criteria's name test as a prefilter of lower-cased names; one that
// settles nothing when the table does not test the name. A test counted as
// set here may still be neutral (an unknown operator), which only leaves more
// items to be tested whole.
template <typename Criteria, typename Item>
NamePrefilter namePrefilterByTable(const Criteria& c, CriteriaTable<Criteria, Item> tests) {
    const CriteriaTest<Criteria, Item>* nameTest = nullptr;
    bool othersUnset = true;
    for (const auto& t : tests) {
        if (t.text == &Item::name) {
            nameTest = &t;
        } else if (isTestSet(c.templateItem, t)) {
            othersUnset = false;
        }
    }
    if (!nameTest) return {};
    return NamePrefilter(c.templateItem.name, c.*nameTest->op, c.matchAll, othersUnset);
}

// The engine's rule for two criteria that select the same items: every tested
// field alike (texts without case, floats within the same thousandth after
// cutting), the same match-all flag and the same operators. The path is not
// looked at.
template <typename Criteria, typename Item>
bool sameSearchByTable(const Criteria& a, const Criteria& b, CriteriaTable<Criteria, Item> tests) {
    const Item& x = a.templateItem;
    const Item& y = b.templateItem;
    if (a.matchAll != b.matchAll) return false;
    for (const auto& t : tests) {
        if (t.op && a.*t.op != b.*t.op) return false;
        const bool same = t.text    ? (x.*t.text).compareTo(y.*t.text, false) == 0
                          : t.int32 ? x.*t.int32 == y.*t.int32
                                    : floorToInt32OrLowest(x.*t.float32 * 1000.0f) ==
                                          floorToInt32OrLowest(y.*t.float32 * 1000.0f);
        if (!same) return false;
    }
    return true;
}

// Blanks at both ends of every tested text removed (the path is never tested).
template <typename Criteria, typename Item>
void trimTemplateTexts(Criteria& c, CriteriaTable<Criteria, Item> tests) {
    for (const auto& t : tests) {
        if (t.text) (c.templateItem.*t.text).trim();
    }
}

// The template's line, one "|", each operator in table order followed by "|",
// then the match-all flag; `closingBar` adds one more "|" (loops, grooves).
template <typename Criteria, typename Item>
TextString writeCriteriaLine(const Criteria& c, CriteriaTable<Criteria, Item> tests,
                             bool closingBar) {
    TextString line = c.templateItem.toCacheLine();
    line += '|';
    for (const auto& t : tests) {
        if (!t.op) continue;
        line.appendNumber(c.*t.op);
        line += '|';
    }
    line.appendNumber(c.matchAll ? 1 : 0);
    if (closingBar) line += '|';
    return line;
}

// Reads the template from the line, then the operators and the flag from the
// fields after the template's `itemFields`; false when either part is
// missing (the operators and the flag then stay as they were).
template <typename Criteria, typename Item>
bool readCriteriaLine(Criteria& c, CriteriaTable<Criteria, Item> tests, size_t itemFields,
                      const TextString& line) {
    c.clear();
    if (!c.templateItem.fromCacheLine(line)) return false;
    StringList fields;
    line.split(fields, '|');
    size_t operators = 0;
    for (const auto& t : tests) operators += t.op ? 1 : 0;
    if (fields.size() < itemFields + operators + 1) return false;
    size_t next = itemFields;
    for (const auto& t : tests) {
        if (t.op) c.*t.op = readInt32Field(fields[next++]);
    }
    c.matchAll = readInt32Field(fields[next]) != 0;
    return true;
}

}  // namespace Tool::Search
