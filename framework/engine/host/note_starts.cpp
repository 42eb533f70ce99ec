// NoteStarts: the install's wait for the note starts in flight.
#include "framework/engine/host/note_starts.h"

#include <thread>

#include "framework/base/threads/audio_thread.h"

// A note start takes microseconds: the wait yields rather than sleeps.
void NoteStarts::waitForStarts() const {
    if (isAudioThread()) return;
    while (inFlight_.load() != 0) std::this_thread::yield();
}
