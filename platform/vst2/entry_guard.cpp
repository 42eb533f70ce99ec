// The trace of an exception stopped at one of the library's C entry points.
#include "platform/vst2/entry_guard.h"

#include <exception>

#include "platform/os/trace.h"

namespace vst2 {

void traceStoppedException(const char* entry) noexcept {
    try {
        throw;
    } catch (const std::exception& stopped) {
        vintrel::os::trace("%s: stopped an exception: %s", entry, stopped.what());
    } catch (...) {
        vintrel::os::trace("%s: stopped an exception of unknown type", entry);
    }
}

}  // namespace vst2
