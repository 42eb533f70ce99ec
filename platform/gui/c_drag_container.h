// CDragContainer: what a drag from outside the editor carries - items of a
// type (file paths, text) with their bytes. Iterated with first and next.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vintrel::gui {

class CDragContainer {
public:
    enum Type : int32_t { kFile = 0, kText, kUnknown = -1 };

    void addItem(Type type, std::string data) { items_.push_back({type, std::move(data)}); }
    int32_t getCount() const { return int32_t(items_.size()); }
    int32_t getType(int32_t index) const;
    // The first item's bytes (null when none) with its size and type; next
    // goes on from there.
    const void* first(int32_t& size, int32_t& type);
    const void* next(int32_t& size, int32_t& type);

private:
    struct Item {
        Type type;
        std::string data;
    };
    std::vector<Item> items_;
    size_t cursor_ = 0;
};

}  // namespace vintrel::gui
