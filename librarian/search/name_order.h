// NameOrder: a search engine's items in name order, with each item's
// lower-cased name kept beside it. The names lie back to back in one block, so
// a search walks them in step without reading the items, which lie scattered
// in memory; it is rebuilt only when the items change.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/base/text/text_string.h"

namespace Tool::Search {

template <typename Item>
class NameOrder {
public:
    // Sorts the items by lower-cased name, unsigned bytes, a prefix first.
    void rebuild(const std::vector<std::unique_ptr<Item>>& items) {
        std::vector<std::pair<TextString, const Item*>> keyed;
        keyed.reserve(items.size());
        for (const auto& item : items) {
            keyed.emplace_back(item->getName(), item.get());
            keyed.back().first.toLower();
        }
        std::sort(keyed.begin(), keyed.end(),
                  [](const auto& a, const auto& b) { return a.first.compare(b.first) < 0; });
        items_.clear();
        items_.reserve(keyed.size());
        names_.clear();
        nameEnds_.clear();
        nameEnds_.reserve(keyed.size());
        size_t nameBytes = 0;
        for (const auto& entry : keyed) nameBytes += entry.first.size();
        names_.reserve(nameBytes);
        for (const auto& [name, item] : keyed) {
            items_.push_back(item);
            names_ += name;
            nameEnds_.push_back(names_.size());
        }
    }

    size_t size() const { return items_.size(); }
    const std::vector<const Item*>& items() const { return items_; }
    const Item* item(size_t index) const { return items_[index]; }
    std::string_view loweredName(size_t index) const {
        const size_t begin = index == 0 ? 0 : nameEnds_[index - 1];
        return std::string_view(names_).substr(begin, nameEnds_[index] - begin);
    }

private:
    std::vector<const Item*> items_;
    std::string names_;             // every lower-cased name, in name order
    std::vector<size_t> nameEnds_;  // where each name ends in names_
};

}  // namespace Tool::Search
