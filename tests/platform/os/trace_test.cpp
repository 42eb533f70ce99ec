// The trace: formatted lines reach the installed sink, bounded in length; outside text
// passed as plain text is never read as a format.
#include "platform/os/trace.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vintrel::os;

namespace {

class RecordingSink : public TraceSink_i {
public:
    RecordingSink() { setTraceSink(this); }
    ~RecordingSink() override { setTraceSink(nullptr); }
    void writeLine(std::string_view line) override { lines.emplace_back(line); }
    std::vector<std::string> lines;
};

TEST(TraceTest, FormattedLineReachesTheSink) {
    RecordingSink sink;
    trace("Scan %s: %d items", "pads", 48);
    ASSERT_EQ(sink.lines.size(), 1u);
    EXPECT_EQ(sink.lines[0], "Scan pads: 48 items");
}

TEST(TraceTest, LongTextsAreCutToTheBuffer) {
    RecordingSink sink;
    std::string longText(10000, 'x');
    trace("%s", longText.c_str());
    traceText(longText);
    ASSERT_EQ(sink.lines.size(), 2u);
    EXPECT_EQ(sink.lines[0].size(), static_cast<size_t>(kTraceBufferSize - 1));
    EXPECT_EQ(sink.lines[1].size(), static_cast<size_t>(kTraceBufferSize - 1));
}

TEST(TraceTest, PlainTextKeepsPercentSigns) {
    RecordingSink sink;
    traceText("file %s%n%x.wav");
    ASSERT_EQ(sink.lines.size(), 1u);
    EXPECT_EQ(sink.lines[0], "file %s%n%x.wav");
}

TEST(TraceTest, NullFormatIsIgnored) {
    RecordingSink sink;
    const char* none = nullptr;
    trace(none);
    EXPECT_TRUE(sink.lines.empty());
}

}  // namespace
