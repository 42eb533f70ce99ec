// RecordingTraceSink: collects the trace lines written while it lives, so a
// test can see what was reported instead of reading standard error.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/os/trace.h"

namespace vintrel::testing {

class RecordingTraceSink : public vintrel::os::TraceSink_i {
public:
    RecordingTraceSink() { vintrel::os::setTraceSink(this); }
    ~RecordingTraceSink() override { vintrel::os::setTraceSink(nullptr); }
    void writeLine(std::string_view line) override { lines.emplace_back(line); }
    std::vector<std::string> lines;
};

}  // namespace vintrel::testing
