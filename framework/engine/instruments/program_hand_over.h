// ProgramHandOver: the scope in which another thread rewrites the program of
// one part (a program chunk or file, a module file, a paste). The part is
// switched off and its parameter and program locks are held for the whole
// scope: the engine counts the hand-over first, so its blocks try the lock
// from then on, and taking the lock waits until the block in flight has left
// the part's rendering. From then on the audio thread renders nothing of the
// part (it still handles the part's events at their offsets, so no note-off
// is lost) until the scope ends. The voices the part last played are held
// too: no other part's note takes them while the install recalculates their
// modules. The audio thread only tries the locks, so it never waits here.
//
// The parameter lock is taken before the program lock, the one order of the
// part's two locks (a parameter write that exchanges an effect takes them so
// too). A scope that is not held() got neither the blocks out nor the locks
// within their waits: it changed nothing, and its owner writes nothing.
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
    bool parameterLocked_ = false;
    bool programLocked_ = false;
    bool held_ = false;
};
