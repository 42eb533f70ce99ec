// The user's sample folders between two instances in one host that supplies
// no idle calls, so each instance's own idle timer runs its idle path beside
// the host's thread: what the second instance added outlives the first one
// closing last. The ThreadSanitizer build runs it with the other instance
// tests.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/vst2/owned_effect.h"
#include "sound/sources/pool/sample_pool_messages.h"
#include "tests/instrument/content/sample_folders_fixture.h"
#include "tests/instrument/graph/test_vintrel.h"

namespace {

constexpr int kAddSampleFolder = 118;

intptr_t hostWithoutIdle(vst2::AEffect*, int32_t opcode, int32_t, intptr_t, void*, float) {
    return opcode == vst2::audioMasterVersion ? vst2::kVstVersion : 0;
}

// An instance on its own idle timer. What the test does to it runs inside a
// request of the host's thread, under the engine lock, as the editor's
// events do.
class TimerInstance : public graph_test::TestVintrel {
public:
    TimerInstance() : TestVintrel(8, 8, &hostWithoutIdle, Idle::kByItsTimer) {}

    void onHostThread(std::function<void()> request) {
        request_ = std::move(request);
        dispatcher(vst2::effVendorSpecific, kRequest, 0, nullptr, 0.0f);
        request_ = nullptr;
    }
    intptr_t vendorSpecific(int32_t index, intptr_t value, void* ptr, float opt) override {
        if (index != kRequest || !request_) {
            return TestVintrel::vendorSpecific(index, value, ptr, opt);
        }
        request_();
        return 1;
    }

private:
    static constexpr int32_t kRequest = 0x5afe;
    std::function<void()> request_;
};

using SampleFoldersOfInstancesTest = sample_folders_test::SampleFoldersTest;

// The second instance adds a folder and locates a missing sample's folder;
// whether its idle timer wrote the list before it closed or not, the first
// instance, closing last, keeps both in the shared lists and the folder in
// "Samples.cfg".
TEST_F(SampleFoldersOfInstancesTest, WhatTheSecondAddedOutlivesTheFirstClosingLast) {
    vintrel::testing::writeFileText(listFile(), "/a|First\n");
    const std::string added = content / "More Drums";
    const std::string located = content / "Found";
    std::filesystem::create_directories(added);
    {
        const auto first = vst2::makeOwnedEffect<TimerInstance>();
        first->open();
        ASSERT_TRUE(first->idleTimerRunning());
        {
            const auto second = vst2::makeOwnedEffect<TimerInstance>();
            second->open();
            ASSERT_TRUE(second->idleTimerRunning());
            presenter.choices = {added};
            second->onHostThread([&] {
                EXPECT_TRUE(second->handleOpcode(kAddSampleFolder, -1, 0, nullptr));
                SearchPathInfo_c info{Tool::Disk::Path_c(located.c_str())};
                second->handleEditorData(-1, &info);
            });
        }
    }
    EXPECT_EQ(vintrel::testing::readFileText(listFile()), "/a|First\n" + added + "|More Drums\n");
    const auto next = vst2::ownEffect(createVintrel(nullptr, 8, 8));
    const auto& user = next->sampleFolders().userFolders();
    ASSERT_EQ(user.size(), 2u);
    EXPECT_EQ(std::string(user[1].path.c_str()), added);
    const auto& search = next->sampleFolders().searchFolders();
    ASSERT_EQ(search.size(), 2u);
    EXPECT_EQ(std::string(search[1].c_str()), located);
    EXPECT_TRUE(presenter.errors.empty());
}

}  // namespace
