// Bounded text copies into host buffers.
#include "platform/vst2/host_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>

namespace {

struct CopyCase {
    const char* name;
    const char* source;
    size_t capacity;
    const char* expected;
};

void PrintTo(const CopyCase& c, std::ostream* os) {
    *os << c.name;
}

class CopyTextTest : public ::testing::TestWithParam<CopyCase> {};

TEST_P(CopyTextTest, CopiesBoundedAndTerminated) {
    const CopyCase& c = GetParam();
    // Each byte starts as 'x' so any write past the capacity shows up later, which holds only
    // while every case's capacity stays at or below the buffer's 32 bytes.
    char buffer[32];
    std::memset(buffer, 'x', sizeof(buffer));
    // copyText reports success for every row here, including a null source (which yields an empty
    // string) and a source cut short.
    EXPECT_TRUE(vst2::copyText(buffer, c.capacity, c.source));
    EXPECT_STREQ(buffer, c.expected);
    // Nothing past the capacity is touched.
    for (size_t i = c.capacity; i < sizeof(buffer); ++i) {
        EXPECT_EQ(buffer[i], 'x') << "byte " << i;
    }
}

// Capacity counts the terminator: "123456789" into 8 keeps seven characters "1234567", and
// capacity 1 leaves room for the terminator alone; each row's name becomes the test's suffix, so
// names must be unique identifiers.
INSTANTIATE_TEST_SUITE_P(Cases, CopyTextTest,
                         ::testing::Values(CopyCase{"fits", "KQV", 8, "KQV"},
                                           CopyCase{"exactlyFull", "1234567", 8, "1234567"},
                                           CopyCase{"cutToCapacity", "123456789", 8, "1234567"},
                                           CopyCase{"nullSource", nullptr, 8, ""},
                                           CopyCase{"capacityOne", "abc", 1, ""},
                                           CopyCase{"programName", "a program name longer than 24",
                                                    24, "a program name longer t"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Both calls return false; buffer[0] still being 'x' shows that zero capacity writes not even a
// terminator.
TEST(CopyTextTest, NullTargetOrZeroCapacityWritesNothing) {
    char buffer[4] = {'x', 'x', 'x', 'x'};
    EXPECT_FALSE(vst2::copyText(nullptr, 8, "abc"));
    EXPECT_FALSE(vst2::copyText(buffer, 0, "abc"));
    EXPECT_EQ(buffer[0], 'x');
}

}  // namespace
