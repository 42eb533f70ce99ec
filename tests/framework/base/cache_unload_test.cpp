// Loads and unloads a library built for the purpose and checks that, at
// unload, the pad, loop and kit cache stores write their files in that order,
// and that a library never filled writes nothing.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include "tests/framework/base/scratch_folder.h"

namespace {

using FillFn = void (*)(const char*, const char*);

class CacheUnloadTest : public ::testing::Test {
protected:
    void* load() {
        void* handle = dlopen(VINTREL_CACHE_PROBE_MODULE, RTLD_NOW | RTLD_LOCAL);
        EXPECT_NE(handle, nullptr) << dlerror();
        return handle;
    }
    static void unload(void* handle) {
        ASSERT_EQ(dlclose(handle), 0);
        // Gone for real: its exit-time destructors have run.
        EXPECT_EQ(dlopen(VINTREL_CACHE_PROBE_MODULE, RTLD_NOW | RTLD_NOLOAD), nullptr);
    }

    ScratchFolder folder_{"cache-unload"};
};

TEST_F(CacheUnloadTest, StoresWritePadThenLoopThenKit) {
    const std::string logPath = folder_.file("order.log");
    void* handle = load();
    ASSERT_NE(handle, nullptr);
    auto fill = reinterpret_cast<FillFn>(dlsym(handle, "fillCacheStores"));
    ASSERT_NE(fill, nullptr);
    fill(folder_.path().c_str(), logPath.c_str());
    EXPECT_EQ(folder_.entries().size(), 0u);  // nothing written before unload
    unload(handle);

    EXPECT_EQ(ScratchFolder::readFile(logPath), "pad\npad\nloop\nloop\nkit\nkit\n");
    EXPECT_EQ(folder_.entries(),
              (std::vector<std::string>{"kit.cache", "loop.cache", "order.log", "pad.cache"}));
    EXPECT_EQ(ScratchFolder::readFile(folder_.file("pad.cache")), "pad item\npad item\n");
    EXPECT_EQ(ScratchFolder::readFile(folder_.file("kit.cache")), "kit item\nkit item\n");
}

TEST_F(CacheUnloadTest, LoadAndUnloadWithoutFillingWritesNothing) {
    void* handle = load();
    ASSERT_NE(handle, nullptr);
    unload(handle);
    EXPECT_TRUE(folder_.entries().empty());
}

}  // namespace
