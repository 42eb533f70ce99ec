// Loading the REX library from a file: the codes for what is not there or not
// usable, and our own test library's five entry points answering from its file.
#include <gtest/gtest.h>

#include <string>

#include "platform/os/scoped_test_env.h"
#include "platform/rex/rex_library.h"
#include "tests/support/rex/test_rex_file.h"

namespace {

using namespace vintrel::rex;

// Each case loads into a fresh library object, so a failed or successful earlier load leaves
// nothing behind for the next case.
TEST(SharedObjectRexLibrary, AnswersTheCodeForEachKindOfFile) {
    const vintrel::testing::TempFolder folder;
    vintrel::testing::writeFileText(folder / "notes.txt", "not a library");
    const struct {
        std::string path;
        int code;
    } cases[] = {
        {folder / "missing.so", kRexNotFound},
        {"libtest_rex.so", kRexNotFound},  // a bare name is never searched for
        {folder.path(), kRexNotFound},
        {folder / "notes.txt", kRexLoadFailed},
        {VINTREL_TEST_REX_WITHOUT_DELETE, kRexTooOld},
        {VINTREL_TEST_REX_LIBRARY, kRexOk},
    };
    for (const auto& c : cases) {
        auto library = makeSharedObjectRexLibrary();
        EXPECT_EQ(library->load(c.path), c.code) << c.path;
        // Entry points are present exactly when the load answered kRexOk; every failure code
        // leaves none.
        EXPECT_EQ(library->entryPoints() != nullptr, c.code == kRexOk) << c.path;
    }
}

// After unload, entryPoints answers null, so anyone still holding the earlier table must not go
// through the library for it again.
TEST(SharedObjectRexLibrary, UnloadDropsTheEntryPoints) {
    auto library = makeSharedObjectRexLibrary();
    ASSERT_EQ(library->load(VINTREL_TEST_REX_LIBRARY), kRexOk);
    ASSERT_TRUE(library->entryPoints()->complete());
    library->unload();
    EXPECT_EQ(library->entryPoints(), nullptr);
}

// The library member keeps the test file loaded for the whole test. SetUp copies its table of
// entry points into rex, and the tests call through that copy.
class TestRexLibrary : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(library->load(VINTREL_TEST_REX_LIBRARY), kRexOk);
        rex = *library->entryPoints();
    }
    // bytes is a member, not a local, so the built file passed to create stays alive after the
    // call and until the next create replaces it.
    int create(const test_rex::File& file) {
        bytes = test_rex::build(file);
        return rex.create(&handle, bytes.data(), static_cast<int32_t>(bytes.size()), nullptr,
                          nullptr);
    }
    // destroy sets the handle back to null, so a test that already destroyed its handle leaves
    // nothing for TearDown.
    void TearDown() override {
        if (handle != nullptr) rex.destroy(&handle);
    }

    std::unique_ptr<RexLibrary_i> library = makeSharedObjectRexLibrary();
    RexEntryPoints rex;
    std::string bytes;
    RexHandle handle = nullptr;
};

TEST_F(TestRexLibrary, RendersEachSliceFromItsFile) {
    // The loop holds two slices, of 3 and 2 frames. Slice 1 rendered over its 2 frames gives 0.02
    // on the left and -0.02 on the right at frame 1.
    ASSERT_EQ(create(test_rex::loop({3, 2})), kRexOk);
    RexInfo info{};
    ASSERT_EQ(rex.getInfo(handle, sizeof info, &info), kRexOk);
    EXPECT_EQ(info.channels, 2);
    EXPECT_EQ(info.sliceCount, 2);
    EXPECT_EQ(info.tempo, 120000);
    RexSliceInfo slice{};
    ASSERT_EQ(rex.getSliceInfo(handle, 1, sizeof slice, &slice), kRexOk);
    EXPECT_EQ(slice.length, 2);
    float left[2] = {}, right[2] = {};
    float* outputs[2] = {left, right};
    ASSERT_EQ(rex.renderSlice(handle, 1, 2, outputs), kRexOk);
    EXPECT_FLOAT_EQ(left[1], 0.02f);
    EXPECT_FLOAT_EQ(right[1], -0.02f);
    rex.destroy(&handle);
    EXPECT_EQ(handle, nullptr);
}

// Results written into the file come back unchanged (8 from slice 0's info, 7 from slice 1's
// render). kLibraryError is the answer to slice index 2 of a two-slice loop, to a size of 4 bytes
// for the slice record, and to 3 frames for a slice of 4.
TEST_F(TestRexLibrary, FailsWhereTheFileSays) {
    test_rex::File file = test_rex::loop({4, 4});
    file.slices[1].renderResult = 7;
    file.slices[0].infoResult = 8;
    ASSERT_EQ(create(file), kRexOk);
    RexSliceInfo slice{};
    EXPECT_EQ(rex.getSliceInfo(handle, 0, sizeof slice, &slice), 8);
    EXPECT_EQ(rex.getSliceInfo(handle, 2, sizeof slice, &slice), test_rex::kLibraryError);
    EXPECT_EQ(rex.getSliceInfo(handle, 1, 4, &slice), test_rex::kLibraryError);
    float left[4] = {};
    float* outputs[2] = {left, nullptr};
    EXPECT_EQ(rex.renderSlice(handle, 1, 4, outputs), 7);
    EXPECT_EQ(rex.renderSlice(handle, 0, 3, outputs), test_rex::kLibraryError);

    test_rex::File refused = test_rex::loop({1});
    refused.createResult = kRexOutOfMemory;
    // The current handle is destroyed before create reuses the member; a refused create answers
    // its code and leaves the handle null.
    rex.destroy(&handle);
    EXPECT_EQ(create(refused), kRexOutOfMemory);
    EXPECT_EQ(handle, nullptr);
    // A bare four-byte buffer that was not made by test_rex::build is refused with kLibraryError.
    EXPECT_EQ(rex.create(&handle, "TREX", 4, nullptr, nullptr), test_rex::kLibraryError);
}

}  // namespace
