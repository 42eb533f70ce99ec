// Guards for the library's C entry points. A C++ exception that unwinds into the
// host passes through frames that know nothing of it: the host ends, or goes on
// with its own state half changed. Every entry runs its work through one of these,
// so what escapes the plug-in stops here, is traced and is answered as the entry's
// failure.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace vst2 {

// Traces the exception being handled, caught at `entry`; called from a catch block.
void traceStoppedException(const char* entry) noexcept;

// The result of `work`, or `failure` when it throws (traced).
template <class Result, class Work>
Result callGuarded(const char* entry, Result failure, Work&& work) noexcept {
    try {
        return work();
    } catch (...) {
        traceStoppedException(entry);
        return failure;
    }
}

// Runs `work` and answers true, or false when it throws. Untraced: for the audio
// thread, which must not write a trace; the caller reports the failure later.
template <class Work>
bool runGuardedQuietly(Work&& work) noexcept {
    try {
        work();
        return true;
    } catch (...) {
        return false;
    }
}

// Silence in the first `channels` output buffers of `frames` samples; a host
// that offers fewer ends the list with a null buffer.
template <class Sample>
void silenceOutputs(Sample** outputs, int32_t channels, int32_t frames) noexcept {
    for (int32_t channel = 0; channel < channels && outputs[channel] != nullptr; ++channel) {
        std::memset(outputs[channel], 0, sizeof(Sample) * static_cast<size_t>(frames));
    }
}

}  // namespace vst2
