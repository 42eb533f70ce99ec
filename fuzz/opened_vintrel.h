// The instrument the file fuzz targets load into: one instance per process,
// opened and resumed at 44.1 kHz with the 8 + 8 outputs, its settings in a
// folder of the run's own, boxes swallowed, and a host that supplies the
// idle calls, so that no idle timer runs beside the target.
#pragma once

#include <memory>

#include "fuzz/bank_fuzz_engine.h"
#include "fuzz/private_settings.h"
#include "instrument/vintrel.h"
#include "platform/vst2/owned_effect.h"

namespace fuzzing {

class OpenedVintrel {
public:
    OpenedVintrel() {
        keepSettingsPrivate();
        vintrel::os::setPresenter(&presenter_);
        instrument_ = vst2::ownEffect(createVintrel(&idleSupplyingHost, 8, 8));
        if (!instrument_) return;
        instrument_->open();
        instrument_->setSampleRate(44100.0f);
        instrument_->setBlockSize(256);
        instrument_->resume();
    }
    Vintrel_c* get() { return instrument_.get(); }

private:
    SilentPresenter presenter_;
    vst2::OwnedEffect<Vintrel_c> instrument_;
};

inline Vintrel_c* openedVintrel() {
    static OpenedVintrel instance;
    return instance.get();
}

}  // namespace fuzzing
