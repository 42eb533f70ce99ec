// WavetableStore: bank counting, the readers' scopes and the hand-over of a
// rebuilt store.
#include "sound/sources/wavetables/wavetable_store.h"

#include <chrono>
#include <new>
#include <thread>

namespace {

// How long a publisher sleeps between looks at the readers of the old store.
constexpr std::chrono::milliseconds kReaderPoll{1};

}  // namespace

WavetableStore& WavetableStore::shared() {
    static WavetableStore store;
    return store;
}

size_t WavetableStore::addBank(size_t floats) {
    std::lock_guard<std::mutex> hold(writers_);
    if (banks_++ == 0 || current_.load() == nullptr) {
        float* tables = new (std::nothrow) float[floats]();
        floats_.store(tables != nullptr ? floats : 0);
        storeRate_.store(0.0f);
        replace(tables);
    }
    return floats_.load();
}

void WavetableStore::removeBank() {
    std::lock_guard<std::mutex> hold(writers_);
    if (banks_ == 0 || --banks_ > 0) return;
    replace(nullptr);
    floats_.store(0);
    storeRate_.store(0.0f);
}

int WavetableStore::bankCount() const {
    std::lock_guard<std::mutex> hold(writers_);
    return banks_;
}

std::unique_ptr<float[]> WavetableStore::newTables() const {
    const size_t floats = floats_.load();
    if (floats == 0) return nullptr;
    return std::unique_ptr<float[]>(new (std::nothrow) float[floats]());
}

void WavetableStore::publish(std::unique_ptr<float[]> next) {
    if (next == nullptr) return;
    std::lock_guard<std::mutex> hold(writers_);
    if (banks_ == 0) return;  // the store went while the tables were built
    replace(next.release());
}

void WavetableStore::replace(float* next) {
    float* old = current_.exchange(next);
    // Readers that entered before the swap may hold the old store; they are
    // counted under the old epoch's parity. Later readers count under the new
    // one and can only see `next`.
    const unsigned entered = epoch_.fetch_add(1);
    while (readers_[entered & 1u].load() != 0) std::this_thread::sleep_for(kReaderPoll);
    if (old != nullptr) retired_.fetch_add(1);
    delete[] old;
}

WavetableStore::ReadScope::ReadScope(const WavetableStore& store) : store_(store) {
    for (;;) {
        const unsigned epoch = store_.epoch_.load();
        slot_ = static_cast<int>(epoch & 1u);
        store_.readers_[slot_].fetch_add(1);
        // Entered under the epoch seen: a publisher that swapped meanwhile
        // either waits for this reader or is already past its swap, in which
        // case this reader sees the new store.
        if (store_.epoch_.load() == epoch) return;
        store_.readers_[slot_].fetch_sub(1);
    }
}

WavetableStore::ReadScope::~ReadScope() {
    store_.readers_[slot_].fetch_sub(1);
}
