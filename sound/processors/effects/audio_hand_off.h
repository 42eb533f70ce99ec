// How an effect that owns sample buffers changes them while the audio thread
// may be running it. The audio thread raises the part's busy flag and only
// then reads its ready flag; the control side clears ready and only then
// waits for busy to drop (both sequentially consistent). So once
// holdAudioOff returns, no block is inside the part and none will start
// until ready is raised again: buffers can be taken, swapped and freed, and
// derived values recomputed, without the audio thread ever seeing them half
// made.
#pragma once

#include <atomic>

class Part_c;

namespace audio_hand_off {

// Clears ready, then waits (in short sleeps) until a block that was running
// in the part has ended. On the audio thread itself it never waits: no block
// of the part can be running there.
void holdAudioOff(std::atomic<bool>& ready, const Part_c& part);

}  // namespace audio_hand_off
