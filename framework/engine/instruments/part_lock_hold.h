// PartLockHold: another thread's take of one part's program lock, the only
// way such a thread may take it. The engine's blocks render their parts
// without trying the lock while no part is held, so the holder first counts
// itself with the engine (which waits for such a block in flight) and only
// then takes the lock: every block from then on tries it, as before. Off the
// audio thread the take waits (bounded, as Lock_c::lock does); on it, it
// only tries. A part that has no engine yet renders nothing, so its lock
// alone is enough.
#pragma once

#include "framework/base/threads/lock_hold.h"

class Instrument_c;
class Synth;

class PartLockHold {
public:
    explicit PartLockHold(Instrument_c& part);
    ~PartLockHold();
    PartLockHold(const PartLockHold&) = delete;
    PartLockHold& operator=(const PartLockHold&) = delete;

    bool held() const { return lock_.held(); }

private:
    Synth* engine_;
    LockHold lock_;
};
