// Trace lines to standard error (when VINTREL_TRACE is set) or to an installed sink.
#include "platform/os/trace.h"

#include <unistd.h>

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace vintrel::os {
namespace {

// Read with an atomic load on every line, so a sink installed or removed on one thread is seen by
// the next trace on any thread.
std::atomic<TraceSink_i*> installedSink{nullptr};

bool traceEnabled() {
    // Read afresh on each line, so setting or clearing VINTREL_TRACE while running takes effect at
    // once; an empty value counts as unset.
    const char* flag = std::getenv("VINTREL_TRACE");
    return flag != nullptr && flag[0] != '\0';
}

// One write call per line, so that lines from several threads do not interleave.
void writeToStandardError(std::string_view line) {
    char buffer[kTraceBufferSize + 1];
    // The extra buffer byte holds the line feed, so the whole line goes out in one write.
    size_t length = line.size() < kTraceBufferSize ? line.size() : kTraceBufferSize - 1;
    for (size_t i = 0; i < length; ++i) buffer[i] = line[i];
    buffer[length] = '\n';
    ssize_t ignored = ::write(STDERR_FILENO, buffer, length + 1);
    (void)ignored;
}

void deliver(std::string_view line) {
    if (line.size() >= kTraceBufferSize) line = line.substr(0, kTraceBufferSize - 1);
    // An installed sink takes every line whether or not VINTREL_TRACE is set; standard error is
    // used only without one.
    if (TraceSink_i* sink = installedSink.load()) {
        sink->writeLine(line);
    } else if (traceEnabled()) {
        writeToStandardError(line);
    }
}

}  // namespace

void trace(const char* format, ...) {
    va_list args;
    va_start(args, format);
    traceList(format, args);
    va_end(args);
}

void traceList(const char* format, va_list args) {
    if (format == nullptr) return;
    char buffer[kTraceBufferSize];
    int written = std::vsnprintf(buffer, sizeof buffer, format, args);
    if (written < 0) return;
    // vsnprintf answers the full length it wanted, not what fitted: a 3000-character result leaves
    // 2055 characters in the buffer, so the length is clamped to that.
    size_t length = static_cast<size_t>(written) < sizeof buffer ? written : sizeof buffer - 1;
    deliver(std::string_view(buffer, length));
}

void traceText(std::string_view text) {
    deliver(text);
}

void setTraceSink(TraceSink_i* sink) {
    installedSink.store(sink);
}

}  // namespace vintrel::os
