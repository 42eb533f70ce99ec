// LibrarianBrowserRecord_i: what the librarian's searches need of a result
// browser. A browser keeps, per result list of its engine, its own copy of
// the list's item pointers, and shows one list at a time; the editor's real
// browsers stand behind this, and tests put a recording double there.
#pragma once

#include <cstdint>
#include <vector>

namespace GUI {

template <typename Item>
class LibrarianBrowserRecord_i {
public:
    virtual ~LibrarianBrowserRecord_i() = default;
    // How many list records the browser keeps; larger indices are never passed.
    virtual uint32_t listCount() const = 0;
    virtual void clearSelection() = 0;
    // List record `list`'s item pointers become a copy of `items`, same order.
    virtual void setListItems(uint32_t list, const std::vector<const Item*>& items) = 0;
    virtual void setScrollOffset(int32_t offset) = 0;
    // Shows list record `list` (the browser's list switch).
    virtual void showList(uint32_t list) = 0;
    // The list record shown, and its selected row: -1 when none is selected.
    virtual uint32_t shownList() const = 0;
    virtual int32_t selectedRow() const = 0;
};

}  // namespace GUI
