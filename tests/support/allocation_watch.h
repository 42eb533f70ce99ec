// The allocation side of the real-time check: counts of the allocations and
// frees made on threads inside an AudioThreadScope. Only RealtimeCheck uses it.
#pragma once

namespace realtime_check {

// Starts counting (installs the sanitizer hooks once); safe to call again.
void startAllocationWatch();

// Totals since counting started.
unsigned allocationsOnAudioThread();
unsigned freesOnAudioThread();

}  // namespace realtime_check
