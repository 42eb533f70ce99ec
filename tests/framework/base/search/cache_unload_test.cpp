// Loads and unloads a library built for the purpose and checks that, at
// unload, the pad, loop and kit cache stores write their files in that order,
// and that a library never filled writes nothing.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/os/scoped_test_env.h"

namespace {

using vintrel::testing::folderNames;
using vintrel::testing::readFileText;
using FillFn = void (*)(const char*, const char*);

std::vector<std::string> sortedNames(const std::string& folder) {
    std::vector<std::string> names = folderNames(folder);
    std::sort(names.begin(), names.end());
    return names;
}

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

    vintrel::testing::TempFolder folder_;
};

TEST_F(CacheUnloadTest, StoresWritePadThenLoopThenKit) {
    const std::string logPath = folder_ / "order.log";
    void* handle = load();
    ASSERT_NE(handle, nullptr);
    auto fill = reinterpret_cast<FillFn>(dlsym(handle, "fillCacheStores"));
    ASSERT_NE(fill, nullptr);
    fill(folder_.path().c_str(), logPath.c_str());
    EXPECT_EQ(folderNames(folder_.path()).size(), 0u);  // nothing written before unload
    unload(handle);

    EXPECT_EQ(readFileText(logPath), "pad\npad\nloop\nloop\nkit\nkit\n");
    EXPECT_EQ(sortedNames(folder_.path()),
              (std::vector<std::string>{"kit.cache", "loop.cache", "order.log", "pad.cache"}));
    EXPECT_EQ(readFileText(folder_ / "pad.cache"), "pad item\r\npad item\r\n");
    EXPECT_EQ(readFileText(folder_ / "kit.cache"), "kit item\r\nkit item\r\n");
}

TEST_F(CacheUnloadTest, LoadAndUnloadWithoutFillingWritesNothing) {
    void* handle = load();
    ASSERT_NE(handle, nullptr);
    unload(handle);
    EXPECT_TRUE(folderNames(folder_.path()).empty());
}

}  // namespace
