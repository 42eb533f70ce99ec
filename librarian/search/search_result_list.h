// SearchResultList: one result list of a search engine: the criteria it was
// asked for and the items they select, in name order, while it is valid.
#pragma once

#include <vector>

namespace Tool::Search {

template <typename Item, typename Criteria>
struct SearchResultList {
    // Items of the engine, not owned; to be read only while the list is valid.
    std::vector<const Item*> results;
    Criteria criteria;
    // The results belong to these criteria and the engine's current items.
    bool valid = false;
};

}  // namespace Tool::Search
