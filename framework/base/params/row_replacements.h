// RowReplacements: how often each program slot's stored rows of a parameter
// set were replaced as a whole (a program read into the slot, a reset, the
// first slot copied over the others). A write that waits to be made later
// records its slot's count and is dropped when the count moved: what
// replaced the rows holds what it would have written. Counting where rows
// are replaced, not where loaders begin, leaves no loader to forget it.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

class RowReplacements {
public:
    explicit RowReplacements(int slots);

    // Any thread. A slot outside the set counts nothing.
    void replaced(int64_t first, int64_t end);
    void replacedAll() { all_.fetch_add(1); }
    // The slot's count, every replacement of all slots included.
    unsigned of(int slot) const;

private:
    int64_t slots_;
    std::unique_ptr<std::atomic<unsigned>[]> counts_;
    std::atomic<unsigned> all_{0};
};
