// Test support for the settings parts: a part defined on a set of its own,
// the expected shape of one parameter, and reading list item names.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "framework/base/params/para_set.h"
#include "framework/base/params/parameter.h"
#include "framework/base/params/parameter_descriptor.h"

namespace settings_test {

// One parameter as a settings table gives it.
struct ExpectedRow {
    const char* name;  // null: no name
    int kind;
    int min;
    int max;
    int defaultValue;
    int decimals;  // decimals of a number, item width of a list
    const char* unit = "";
};

inline std::string text(const char* s) {
    return s != nullptr ? s : "<none>";
}

// Compares every parameter of slot 0 with the table, row by row.
inline void expectRows(const ParaSet_c& set, const ExpectedRow* rows, int count) {
    ASSERT_EQ(set.getParameterCount(), count);
    for (int p = 0; p < count; ++p) {
        const ExpectedRow& e = rows[p];
        const ParameterDescriptor* d = set.getDescriptor(p);
        ASSERT_NE(d, nullptr);
        SCOPED_TRACE("parameter " + std::to_string(p) + " " + text(e.name));
        EXPECT_EQ(text(d->name), text(e.name));
        EXPECT_EQ(d->kind, e.kind);
        EXPECT_EQ(d->min, e.min);
        EXPECT_EQ(d->max, e.max);
        EXPECT_EQ(d->defaultValue, e.defaultValue);
        EXPECT_EQ(d->decimals, e.decimals);
        EXPECT_EQ(text(d->unit), text(e.unit));
        EXPECT_EQ(set.getSlot(0)[p].getValue(), e.defaultValue);
    }
}

// The item name parameter p shows for value v (the set's slot 0 is changed).
inline std::string itemName(ParaSet_c& set, int p, int v) {
    set.setValue(0, p, v);
    char out[Parameter_c::kItemNameLength];
    set.getSlot(0)[p].getItemName(out);
    return out;
}

// Every item of a list parameter, from min to max, joined.
inline std::string allItems(ParaSet_c& set, int p) {
    const ParameterDescriptor* d = set.getDescriptor(p);
    std::string items;
    for (int v = d->min; v <= d->max; ++v) items += itemName(set, p, v);
    set.setValue(0, p, d->defaultValue);
    return items;
}

}  // namespace settings_test
