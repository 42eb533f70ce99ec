// Test support for the instrument's settings parts: a part defined on a set
// of its own, its slot written as whole words, and shown texts.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "framework/base/params/para_set.h"
#include "framework/base/params/parameter.h"
#include "framework/base/parts/part.h"

namespace instrument_test {

// A part of type P with the set it created for `programs` program slots.
template <typename P>
struct DefinedPart {
    explicit DefinedPart(int programs = 1) { part.defineParameters(&set, programs); }
    P part;
    ParaSet_c* set = nullptr;
};

// The block of a slot, as many words as it has.
inline std::vector<int32_t> blockOf(const ParaSet_c& set, int slot) {
    std::vector<int32_t> words(set.getSlotDataSize(slot) / 4 + 1);
    const int size = set.writeSlot(words.data(), static_cast<int>(words.size() * 4), slot);
    EXPECT_GT(size, 0);
    words.resize(size / 4);
    return words;
}

inline std::string shown(Part_c& part, int slot, int param) {
    char text[Parameter_c::kTextBufferLength];
    part.getDisplayText(slot, param, text, sizeof text);
    return text;
}

// The item name a list shows now, without its filling blanks.
inline std::string item(const Part_c& part, int slot, int param) {
    char name[Parameter_c::kItemNameLength];
    part.getProgramParameters(slot)[param].getItemName(name);
    std::string text = name;
    while (!text.empty() && text.back() == ' ') text.pop_back();
    while (!text.empty() && text.front() == ' ') text.erase(text.begin());
    return text;
}

inline std::string itemRunOf(const ParaSet_c& set, int param) {
    const char* run = set.getDescriptor(param)->itemText;
    return run != nullptr ? run : "";
}

// Every parameter except those listed has a name and a kind.
inline void expectAllDefinedExcept(const ParaSet_c& set, std::vector<int> undefined) {
    for (int p = 0; p < set.getParameterCount(); ++p) {
        SCOPED_TRACE("parameter " + std::to_string(p));
        const ParameterDescriptor* d = set.getDescriptor(p);
        const bool expectUndefined =
            std::find(undefined.begin(), undefined.end(), p) != undefined.end();
        EXPECT_EQ(d->kind == kKindNone, expectUndefined);
        if (!expectUndefined) {
            EXPECT_NE(d->name, nullptr);
        }
    }
}

}  // namespace instrument_test
