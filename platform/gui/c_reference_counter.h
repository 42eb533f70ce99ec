// CReferenceCounter: the kit's shared ownership of views and bitmaps. An
// object starts with one reference (its creator's); remember adds one, forget
// drops one and deletes the object with the last. The count is atomic because
// editors on different host threads share the skin's bitmaps.
//
// Counted objects are made with new and never deleted directly: forget ends them.
#pragma once

#include <atomic>
#include <cstdint>

namespace vintrel::gui {

class CReferenceCounter {
public:
    CReferenceCounter() = default;
    CReferenceCounter(const CReferenceCounter&) = delete;
    CReferenceCounter& operator=(const CReferenceCounter&) = delete;

    void remember() { count_.fetch_add(1, std::memory_order_relaxed); }
    void forget() {
        if (count_.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
    }
    int32_t getNbReference() const { return count_.load(std::memory_order_relaxed); }

protected:
    virtual ~CReferenceCounter() = default;

private:
    std::atomic<int32_t> count_{1};
};

}  // namespace vintrel::gui
