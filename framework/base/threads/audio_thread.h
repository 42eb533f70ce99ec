// Marks the host's audio thread. The engine opens an AudioThreadScope for the
// duration of each audio entry it serves; code that would otherwise wait (a
// part being deactivated while it processes) asks isAudioThread() and does not
// wait there, because the audio thread must never sleep.
//
// Every take of a lock that can wait reports itself through noteWaitingTake, so
// that a take made on the audio thread is counted even when it happened not to
// wait: the tests' real-time check reads the count (waitingTakesOnAudioThread).
#pragma once

class AudioThreadScope {
public:
    AudioThreadScope();
    // Marks the thread only when `mark` is set (an entry that runs on the
    // audio thread only when the host calls it from there); otherwise the
    // thread keeps the mark it had.
    explicit AudioThreadScope(bool mark);
    ~AudioThreadScope();
    AudioThreadScope(const AudioThreadScope&) = delete;
    AudioThreadScope& operator=(const AudioThreadScope&) = delete;

private:
    bool previous_;
};

// True while the calling thread is inside an AudioThreadScope. Never
// allocates, not even on a thread's first call inside a loaded library.
bool isAudioThread();

// Called by every lock take that may wait (Lock_c::lock, the waiting take of a
// command queue). Counts the take when it is made on the audio thread.
void noteWaitingTake();

// Waiting takes made inside audio-thread scopes since the library was loaded.
unsigned waitingTakesOnAudioThread();
