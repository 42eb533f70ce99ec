// WavetableStore: the one store of band-limited tables that every wavetable
// bank of the process shares. The first bank to exist allocates it (zeroed, so
// a bank that never builds plays silence rather than leftover memory), the
// last one to go frees it.
//
// A rebuild for a new sample rate never writes into tables that voices of
// other instances may be reading on their audio threads: the builder fills a
// fresh store and publishes it with one atomic swap, and the old store is freed
// only after every reader that could have taken a table from it has left.
// Readers mark their use with a ReadScope, which never waits and never
// allocates; a voice takes its table pointers again inside each scope, so no
// pointer outlives the scope in which it was taken.
//
// Threads: ReadScope and tables() on any thread, the audio thread included;
// banks come and go, and publish runs, on the threads that create, prepare and
// destroy instances. Publishing waits (in 1 ms sleeps) for readers of the old
// store to leave, so it must not run on the audio thread.
#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>

class WavetableStore {
public:
    // The process-wide store.
    static WavetableStore& shared();

    // A bank is born: the first allocates a zeroed store of `floats` floats.
    // Answers the float count of the store (0 when it could not be had).
    size_t addBank(size_t floats);
    // A bank goes: the last frees the store once no reader holds it.
    void removeBank();
    int bankCount() const;

    // While a scope lives, tables() and every pointer taken from it stay valid.
    class ReadScope {
    public:
        explicit ReadScope(const WavetableStore& store = shared());
        ~ReadScope();
        ReadScope(const ReadScope&) = delete;
        ReadScope& operator=(const ReadScope&) = delete;

    private:
        const WavetableStore& store_;
        int slot_;
    };

    // The current tables (null while no bank exists).
    const float* tables() const { return current_.load(); }
    // Floats in the store.
    size_t floatCount() const { return floats_.load(); }

    // A new zeroed store of the current size for a builder to fill; null when
    // the memory cannot be had or no bank exists.
    std::unique_ptr<float[]> newTables() const;
    // Makes `next` (of floatCount floats) the current store and frees the old
    // one after its readers have left. Nothing for a null store.
    void publish(std::unique_ptr<float[]> next);

    // The sample rate the store was last built (or marked) for.
    float storeRate() const { return storeRate_.load(); }
    void setStoreRate(float rate) { storeRate_.store(rate); }

    // Stores already published and freed (for tests of the hand-over).
    unsigned retiredCount() const { return retired_.load(); }

private:
    WavetableStore() = default;
    // Swaps in `next` and frees what it replaced once no reader can hold it.
    // Called with writers_ held.
    void replace(float* next);

    mutable std::atomic<unsigned> epoch_{0};
    // Readers inside a scope, counted by the parity of the epoch they entered in.
    mutable std::atomic<int> readers_[2] = {};
    std::atomic<float*> current_{nullptr};
    std::atomic<size_t> floats_{0};
    std::atomic<float> storeRate_{0.0f};
    std::atomic<unsigned> retired_{0};
    mutable std::mutex writers_;
    int banks_ = 0;  // guarded by writers_
};
