// Criteria_i: one search over one kind of library item. A template item holds
// the values searched for (its set fields), and each concrete kind adds how
// the tests combine and which comparison each field uses.
#pragma once

#include <cstdint>

#include "framework/base/text/text_string.h"

namespace Tool::Search {

// How a text test compares; stored as int32, and any other value makes the
// test neutral. The editor offers them as "=", "*<" and "<*>".
enum TextOperator : int32_t {
    Equals = 0,
    BeginsWith = 1,
    Contains = 2,
};

// How a number test compares the item's value with the criteria's; stored as
// int32, any other value neutral. Offered as "<", ">", "=", "<=" and ">=".
enum NumberOperator : int32_t {
    Less = 0,
    Greater = 1,
    Equal = 2,
    LessOrEqual = 3,
    GreaterOrEqual = 4,
};

template <typename Item>
class Criteria_i {
public:
    virtual ~Criteria_i() = default;
    // Whether the item passes the search.
    virtual bool matches(const Item& item) const = 0;
    // The template becomes a copy of the item (each kind also trims its texts).
    virtual void setTemplate(const Item& item) { templateItem = item; }
    // The template, to be read or written as it stands.
    virtual Item& getTemplate() { return templateItem; }
    // The criteria as one line: the template's cache line, then the operators
    // and the match-all flag.
    virtual TextString toCacheLine() const = 0;
    // Reads such a line; false when the template's part or the operators are
    // missing.
    virtual bool fromCacheLine(const TextString& line) = 0;
    // Clears the template; the operators and the match-all flag stay.
    virtual void clear() = 0;
    // True when no field of the template sets a test.
    virtual bool isEmpty() const = 0;

    Item templateItem;
};

}  // namespace Tool::Search
