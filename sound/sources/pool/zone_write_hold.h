// ZoneWriteHold: the playing values of one zone (key and velocity windows,
// gain, frame positions, loop points) rewritten outside a load, for the
// length of a scope. It takes what a loader takes, in the loader's order: the
// change is counted with the engine first (so the block that reads the zones
// without trying their locks has ended and every later block tries them),
// then the pool's loader lock, then the zone's lock; each is waited for off
// the audio thread and only tried on it. A block that finds the zone's lock
// busy passes the zone over, so no note starts on values half-written. The
// locks are recursive: a write made inside another one's scope (a parameter
// change inside a slice's rewrite) holds them again at no cost.
#pragma once

#include "framework/base/threads/audio_thread.h"
#include "framework/base/threads/lock_hold.h"
#include "sound/sources/pool/zone_change_hold.h"
#include "sound/sources/samples/wave_sample.h"

class ZoneWriteHold {
public:
    ZoneWriteHold(PartEngine_i* engine, Lock_c& loaderLock, WaveSample_c& zone)
        : change_(engine), loader_(loaderLock, take()), zone_(zone.lock, take()) {}
    ZoneWriteHold(const ZoneWriteHold&) = delete;
    ZoneWriteHold& operator=(const ZoneWriteHold&) = delete;

    // False when a lock could not be had, or a block that reads the zones
    // stayed in progress past the wait: the zone must not be written.
    bool held() const { return change_.held() && loader_.held() && zone_.held(); }

private:
    static LockHold::Take take() {
        return isAudioThread() ? LockHold::Take::Try : LockHold::Take::Wait;
    }

    ZoneChangeHold change_;
    LockHold loader_;
    LockHold zone_;
};
