// NoteStarts: where a program install meets the audio thread's note starts on
// the other parts. A note start takes a voice and moves its modules to its
// own part's slot; an install recalculates the modules on its part's slot. So
// that the two never work on one module, the install first holds its part's
// voices (see Instrument_c::holdVoices) and then waits for the starts in
// flight: a start counts itself before it looks for a voice, so either it
// sees the hold and leaves those voices alone, or the install sees it and
// waits until it has ended. The audio thread never waits here.
#pragma once

#include <atomic>

class NoteStarts {
public:
    // The audio thread's note start, from before it looks for a voice until
    // the voice's modules are started.
    class Scope {
    public:
        explicit Scope(NoteStarts& starts) : starts_(starts) { starts_.inFlight_.fetch_add(1); }
        ~Scope() { starts_.inFlight_.fetch_sub(1); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        NoteStarts& starts_;
    };

    // Returns once no note start is in flight; at once on the audio thread,
    // whose own start cannot be in flight while it installs.
    void waitForStarts() const;

private:
    std::atomic<int> inFlight_{0};
};
