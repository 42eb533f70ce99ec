// Marks the host's audio thread. The engine opens an AudioThreadScope for the
// duration of each block it renders; code that would otherwise wait (a part
// being deactivated while it processes) asks isAudioThread() and does not wait
// there, because the audio thread must never sleep.
#pragma once

class AudioThreadScope {
public:
    AudioThreadScope();
    ~AudioThreadScope();
    AudioThreadScope(const AudioThreadScope&) = delete;
    AudioThreadScope& operator=(const AudioThreadScope&) = delete;

private:
    bool previous_;
};

// True while the calling thread is inside an AudioThreadScope.
bool isAudioThread();
