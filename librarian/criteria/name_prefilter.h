// NamePrefilter: the name test of one search, run on an item's lower-cased
// name alone. A search engine keeps the lower-cased names of its items side by
// side in one block, so most items are settled by their name without reading
// the item itself, which costs a cache miss per item in a large library.
#pragma once

#include <cstdint>
#include <string_view>

#include "framework/base/text/text_string.h"
#include "librarian/criteria/field_match.h"

namespace Tool::Search {

enum class NameVerdict { Selected, Refused, Undecided };

class NamePrefilter {
public:
    // A prefilter that settles nothing.
    NamePrefilter() = default;
    // `othersUnset`: every test but the name's is not set, so it is neutral
    // whatever the item holds.
    NamePrefilter(const TextString& wanted, int32_t op, bool matchAll, bool othersUnset)
        : wanted_(&wanted), op_(op), matchAll_(matchAll), othersUnset_(othersUnset) {}

    // Under Match All a failed name refuses the item, under Match Any a passed
    // name selects it; when no other test is set, the name alone decides.
    // Otherwise the item's other fields must be tested.
    NameVerdict verdict(std::string_view loweredName) const {
        if (!wanted_) return NameVerdict::Undecided;
        // Folding a name already lower-cased changes nothing, so the outcome
        // is the one the item's own name gives.
        const bool passes = matchText(*wanted_, loweredName, op_, matchAll_);
        if (passes != matchAll_ || othersUnset_)
            return passes ? NameVerdict::Selected : NameVerdict::Refused;
        return NameVerdict::Undecided;
    }

private:
    const TextString* wanted_ = nullptr;  // the criteria's name, which outlive the prefilter
    int32_t op_ = 0;
    bool matchAll_ = true;
    bool othersUnset_ = false;
};

}  // namespace Tool::Search
