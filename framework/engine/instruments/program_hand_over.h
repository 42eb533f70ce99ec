// ProgramHandOver: the scope in which another thread rewrites the program of
// one part (a program chunk or file, a module file, a paste). The part is
// switched off and its program lock is held for the whole scope: the engine
// counts the hand-over first, so its blocks try the lock from then on, and
// taking the lock waits until the block in flight has left the part's
// rendering. From then on the audio thread renders nothing of the part (it
// still handles the part's events at their offsets, so no note-off is lost)
// until the scope ends. The voices the part last played are held too: no
// other part's note takes them while the install recalculates their
// modules. The audio thread only tries the lock, so it never waits here.
// The part counts the install for the whole scope: a controller value or a
// note the audio thread meanwhile cannot write or start is dropped, as the
// program replaces it, where another thread's parameter write would only
// make it wait for the next block.
//
// The program lock comes before the part's parameter lock, the one order of
// the two (a parameter write takes them so too). A scope that is not held()
// got neither the blocks out nor the lock within their waits: it changed
// nothing, and its owner writes nothing.
#pragma once

class Instrument_c;
class Synth;

class ProgramHandOver {
public:
    // A null part holds nothing, and counts as held.
    explicit ProgramHandOver(Instrument_c* part);
    ~ProgramHandOver();
    ProgramHandOver(const ProgramHandOver&) = delete;
    ProgramHandOver& operator=(const ProgramHandOver&) = delete;

    bool held() const { return held_; }

private:
    Instrument_c* part_;
    Synth* engine_ = nullptr;
    bool programLocked_ = false;
    bool held_ = false;
};
