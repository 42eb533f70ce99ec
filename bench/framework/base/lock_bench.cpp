// Lock_c costs: an uncontended lock and unlock pair (the common case for every
// engine lock) and a tryLock that fails on a lock another thread holds (what the
// audio thread pays when it skips a busy zone).
#include <benchmark/benchmark.h>

#include <future>
#include <thread>

#include "framework/base/threads/lock.h"

namespace {

void lockUnlockUncontended(benchmark::State& state) {
    Lock_c lock;
    for (auto _ : state) {
        benchmark::DoNotOptimize(lock.lock());
        lock.unlock();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(lockUnlockUncontended);

void tryLockUncontended(benchmark::State& state) {
    Lock_c lock;
    for (auto _ : state) {
        benchmark::DoNotOptimize(lock.tryLock());
        lock.unlock();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(tryLockUncontended);

void tryLockHeldByOther(benchmark::State& state) {
    Lock_c lock;
    std::promise<void> taken;
    std::promise<void> release;
    std::thread holder([&] {
        lock.lock();
        taken.set_value();
        release.get_future().wait();
        lock.unlock();
    });
    taken.get_future().wait();
    for (auto _ : state) benchmark::DoNotOptimize(lock.tryLock());
    release.set_value();
    holder.join();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(tryLockHeldByOther);

}  // namespace
