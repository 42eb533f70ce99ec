// Nested parameter writes: the outermost write of a thread takes the part's
// lock, nested ones do not, and each thread keeps its own record; the audio
// thread only tries the lock and writes anyway while it is busy.
#include "framework/engine/params/parameter_lock_scope.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "framework/base/threads/audio_thread.h"
#include "framework/base/threads/lock.h"
#include "support/realtime_check.h"

namespace {

TEST(ParameterLockScopeTest, OutermostWriteTakesTheLockNestedWritesRunUnderIt) {
    Lock_c outer;
    Lock_c inner;
    {
        ParameterLockScope first(&outer);
        EXPECT_EQ(ParameterLockScope::depth(), 1);
        EXPECT_TRUE(outer.isHeldByCaller());
        {
            ParameterLockScope nested(&inner);
            EXPECT_EQ(ParameterLockScope::depth(), 2);
            EXPECT_FALSE(inner.isHeldByCaller());
        }
        EXPECT_TRUE(outer.isHeldByCaller()) << "a nested write does not release it";
    }
    EXPECT_EQ(ParameterLockScope::depth(), 0);
    EXPECT_FALSE(outer.isHeldByCaller());
}

TEST(ParameterLockScopeTest, WriteWithoutLockRaisesTheDepthOnly) {
    ParameterLockScope scope(nullptr);
    EXPECT_EQ(ParameterLockScope::depth(), 1);
    EXPECT_FALSE(ParameterLockScope::holdsLock());
}

// While one thread is inside a write, another thread's write is its own
// outermost one: it takes its own lock and releases only that.
TEST(ParameterLockScopeTest, DepthAndTakenLockAreKeptPerThread) {
    Lock_c editorLock;
    Lock_c hostLock;
    std::atomic<int> stage{0};
    std::thread editor([&] {
        ParameterLockScope scope(&editorLock);
        stage = 1;
        while (stage.load() != 2) std::this_thread::yield();
        EXPECT_TRUE(editorLock.isHeldByCaller());
    });
    while (stage.load() != 1) std::this_thread::yield();
    {
        ParameterLockScope scope(&hostLock);
        EXPECT_EQ(ParameterLockScope::depth(), 1);
        EXPECT_TRUE(hostLock.isHeldByCaller());
    }
    EXPECT_FALSE(hostLock.isHeldByCaller());
    stage = 2;
    editor.join();
    EXPECT_TRUE(editorLock.tryLock()) << "the editor's write released its lock";
    editorLock.unlock();
}

TEST(ParameterLockScopeTest, AudioThreadWritesAnywayWhileTheLockIsBusyAndNeverWaits) {
    Lock_c partLock;
    std::atomic<int> stage{0};
    std::thread holder([&] {
        partLock.lock();
        stage = 1;
        while (stage.load() != 2) std::this_thread::yield();
        partLock.unlock();
    });
    while (stage.load() != 1) std::this_thread::yield();
    RealtimeCheck check;
    bool wrote = false;
    std::thread audio([&] {
        AudioThreadScope audioThread;
        ParameterLockScope scope(&partLock);
        EXPECT_FALSE(ParameterLockScope::holdsLock());
        wrote = ParameterLockScope::depth() == 1;
    });
    audio.join();
    stage = 2;
    holder.join();
    EXPECT_TRUE(wrote);
    EXPECT_TRUE(check.clean()) << check.report();
}

TEST(ParameterLockScopeTest, AudioThreadTakesAFreeLock) {
    Lock_c partLock;
    std::thread audio([&] {
        AudioThreadScope audioThread;
        ParameterLockScope scope(&partLock);
        EXPECT_TRUE(partLock.isHeldByCaller());
    });
    audio.join();
    EXPECT_TRUE(partLock.tryLock());
    partLock.unlock();
}

}  // namespace
