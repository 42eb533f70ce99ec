// The trace: formatted lines reach the installed sink, bounded in length; outside text
// passed as plain text is never read as a format.
#include "platform/os/trace.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "recording_trace_sink.h"

using namespace vintrel::os;

using vintrel::testing::RecordingTraceSink;

namespace {

TEST(TraceTest, FormattedLineReachesTheSink) {
    RecordingTraceSink sink;
    trace("Scan %s: %d items", "pads", 48);
    ASSERT_EQ(sink.lines.size(), 1u);
    EXPECT_EQ(sink.lines[0], "Scan pads: 48 items");
}

TEST(TraceTest, LongTextsAreCutToTheBuffer) {
    RecordingTraceSink sink;
    std::string longText(10000, 'x');
    trace("%s", longText.c_str());
    traceText(longText);
    ASSERT_EQ(sink.lines.size(), 2u);
    EXPECT_EQ(sink.lines[0].size(), static_cast<size_t>(kTraceBufferSize - 1));
    EXPECT_EQ(sink.lines[1].size(), static_cast<size_t>(kTraceBufferSize - 1));
}

TEST(TraceTest, PlainTextKeepsPercentSigns) {
    RecordingTraceSink sink;
    traceText("file %s%n%x.wav");
    ASSERT_EQ(sink.lines.size(), 1u);
    EXPECT_EQ(sink.lines[0], "file %s%n%x.wav");
}

TEST(TraceTest, NullFormatIsIgnored) {
    RecordingTraceSink sink;
    const char* none = nullptr;
    // A null format is the case under test, not a format slip.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-security"
    trace(none);
#pragma GCC diagnostic pop
    EXPECT_TRUE(sink.lines.empty());
}

}  // namespace
