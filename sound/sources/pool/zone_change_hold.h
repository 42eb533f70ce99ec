// ZoneChangeHold: a change of zone data counted with the engine for the length
// of a scope. Declared before the zone lock it guards, so the count begins
// before the zone's data change and ends after its lock is released: the
// engine's block that read zones without trying their locks has ended by
// then, and every later block tries them. The wait may happen under the
// pool's loader lock (a change handled under it): the audio thread only ever
// tries that lock, so the block waited for never waits for it. Nested holds
// (a clear of a whole set around each zone's unload) are counted each. A
// hold that is not held() found such a block stuck past the wait: its zone
// data are to stay as they are, since the block reads them when it goes on.
#pragma once

#include "framework/base/parts/part_engine.h"

class ZoneChangeHold {
public:
    explicit ZoneChangeHold(PartEngine_i* engine)
        : engine_(engine), held_(engine_ == nullptr || engine_->holdZones()) {}
    ~ZoneChangeHold() {
        if (engine_ != nullptr) engine_->releaseZones();
    }
    ZoneChangeHold(const ZoneChangeHold&) = delete;
    ZoneChangeHold& operator=(const ZoneChangeHold&) = delete;

    bool held() const { return held_; }

private:
    PartEngine_i* engine_;
    bool held_;
};
