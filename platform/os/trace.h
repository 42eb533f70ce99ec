// Trace: short diagnostic lines for developers, printf-style into a bounded buffer.
// Lines go to standard error when VINTREL_TRACE is set; a test may install its own sink
// to see what was reported. Outside text is never used as a format: pass it through
// traceText or as a "%s" argument.
#pragma once

#include <cstdarg>
#include <string_view>

namespace vintrel::os {

// The longest line a trace call produces; longer texts are cut, never overrun.
inline constexpr int kTraceBufferSize = 2056;

// Receives finished trace lines (without the line feed).
class TraceSink_i {
public:
    virtual ~TraceSink_i() = default;
    virtual void writeLine(std::string_view line) = 0;
};

// Formats like printf, bounded to kTraceBufferSize - 1 characters.
void trace(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The same with the arguments already gathered, for other printf-style entries.
void traceList(const char* format, va_list args) __attribute__((format(printf, 1, 0)));

// Passes a text as it stands, cut to the same bound.
void traceText(std::string_view text);

// Installs a sink in place of standard error; null restores the default.
// The sink must outlive its installation.
void setTraceSink(TraceSink_i* sink);

}  // namespace vintrel::os
