// TableCriteria_c: what every criteria kind does the same way, driven by the
// kind's table of tests. A kind derives from it naming itself, and states only
// what differs: its operators, its table (`tests()`), how many fields its
// item's cache line has (`kItemFields`) and whether its criteria line ends
// with one more bar (`kClosingBar`).
#pragma once

#include "librarian/criteria/criteria_i.h"
#include "librarian/criteria/criteria_tests.h"

namespace Tool::Search {

template <typename Kind, typename Item>
class TableCriteria_c : public Criteria_i<Item> {
public:
    bool matches(const Item& item) const override {
        return matchesByTable<Kind, Item>(self(), Kind::tests(), item);
    }
    void setTemplate(const Item& item) override {
        this->templateItem = item;
        trimTemplateTexts<Kind, Item>(self(), Kind::tests());
    }
    TextString toCacheLine() const override {
        return writeCriteriaLine<Kind, Item>(self(), Kind::tests(), Kind::kClosingBar);
    }
    bool fromCacheLine(const TextString& line) override {
        return readCriteriaLine<Kind, Item>(self(), Kind::tests(), Kind::kItemFields, line);
    }
    void clear() override { this->templateItem.clear(); }
    bool isEmpty() const override { return isEmptyByTable<Kind, Item>(self(), Kind::tests()); }
    // Whether both select the same items, by the search engine's rule.
    bool isSameSearchAs(const Kind& other) const {
        return sameSearchByTable<Kind, Item>(self(), other, Kind::tests());
    }

    // The name test alone, for searches that settle items by their
    // lower-cased names; it reads these criteria, so it must not outlive them.
    NamePrefilter namePrefilter() const {
        return namePrefilterByTable<Kind, Item>(self(), Kind::tests());
    }

    bool matchAll = true;  // true "Match All", false "Match Any"

private:
    const Kind& self() const { return static_cast<const Kind&>(*this); }
    Kind& self() { return static_cast<Kind&>(*this); }
};

}  // namespace Tool::Search
