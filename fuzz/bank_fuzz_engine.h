// The engine the bank, program-file and module-file fuzz targets load into:
// an opened plug-in object (16 parts and 4 sends, so that each run is
// short) with plain parts in every part and send slot and
// registered blocks of every kind (a set with a parameter of every kind, a
// scrambled-size set, a send-program set and a single-slot set), with boxes
// and settings kept away from the person running it. Its host supplies the
// idle calls, so no idle timer of the engine runs beside the target: only
// the target itself runs the idle path.
#pragma once

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "framework/base/params/para_set.h"
#include "framework/base/parts/part.h"
#include "framework/engine/chunks/chunk_block_header.h"
#include "framework/engine/host/synth.h"
#include "framework/engine/instruments/fx_send.h"
#include "framework/engine/instruments/instrument.h"
#include "fuzz/para_set_every_kind.h"
#include "fuzz/private_settings.h"
#include "platform/os/presenter.h"

namespace fuzzing {

// Every box is swallowed and every question answered No.
class SilentPresenter : public vintrel::os::Presenter_i {
public:
    void showError(const std::string&, const std::string&) override {}
    bool askYesNo(const std::string&, const std::string&) override { return false; }
    std::string choosePath(const vintrel::os::ChooserRequest&) override { return {}; }
};

// A part over a set with a parameter of every kind; scrambled sets on request.
class EveryKindPart : public Part_c {
public:
    EveryKindPart(int32_t id, bool scrambled) : id_(id), scrambled_(scrambled) {}
    int getPartId() const override { return id_; }
    void defineParameters(ParaSet_c** shared, int programs) override {
        if (scrambled_) {
            if (attachZOBRIXParaSet(shared, programs, kParameters)) defineEveryKind(**shared);
            return;
        }
        if (ParaSet_c* set = obtainParaSet(shared, programs, kParameters)) defineEveryKind(*set);
    }

private:
    int32_t id_;
    bool scrambled_;
};

inline intptr_t idleSupplyingHost(vst2::AEffect*, int32_t opcode, int32_t, intptr_t, void* ptr,
                                  float) {
    if (opcode == vst2::audioMasterVersion) return vst2::kVstVersion;
    return opcode == vst2::audioMasterCanDo && ptr != nullptr &&
           std::strcmp(static_cast<const char*>(ptr), "supplyIdle") == 0;
}

inline SynthCounts bankFuzzCounts(int parts = 16, int sends = 4) {
    SynthCounts counts;
    counts.partProgramCount = parts;
    counts.fxProgramCount = sends;
    counts.hostProgramCount = 128;
    counts.partCount = parts;
    counts.voiceCount = 0;
    counts.fxPartCount = sends;
    counts.stereoOutputs = 8;
    counts.monoOutputs = 8;
    counts.productName = "KQV";
    counts.acceptedPluginIds = "Kv4q,Zt8p";
    counts.versionText = "5.1.5";
    return counts;
}

class BankFuzzEngine : public Synth {
public:
    explicit BankFuzzEngine(const SynthCounts& made = bankFuzzCounts())
        : Synth(&idleSupplyingHost, made) {
        vintrel::os::setPresenter(&presenter_);
        getAeffect()->uniqueID = chunkTag("Kv4q");
        open();
        setAllocated(isAllocated());
        sends_ = std::make_unique<FxSend_c[]>(counts().fxPartCount);
        for (int i = 0; i < counts().partCount; ++i) {
            parts_.push_back(std::make_unique<Instrument_c>(2));
            partArray()[i] = parts_.back().get();
        }
        for (int i = 0; i < counts().fxPartCount; ++i) fxPartArray()[i] = &sends_[i];
        int index = -1;
        registerBlock(&index, &sound_, 0, 1, kBlockPartPrograms);
        registerBlock(&index, &scrambled_, 1, 1, kBlockPartPrograms);
        registerBlock(&index, &send_, 5, 1, kBlockFxPrograms);
        registerBlock(&index, &single_, 9, 1, kBlockSingleSlot);
    }
    ~BankFuzzEngine() override {
        close();
        vintrel::os::setPresenter(nullptr);
    }
    void onResume() override {}
    void bindOutputBuses() override {}

private:
    SilentPresenter presenter_;
    std::vector<std::unique_ptr<Instrument_c>> parts_;
    std::unique_ptr<FxSend_c[]> sends_;
    EveryKindPart sound_{0x54535430, false};
    EveryKindPart scrambled_{0x5A425830, true};
    EveryKindPart send_{0x46585330, false};
    EveryKindPart single_{0x53494E30, false};
};

// Values moved away from their defaults in the per-part settings and the
// sounds' set, so that seeds hold more than defaults.
inline void moveSeedValues(BankFuzzEngine& engine) {
    ParaSet_c* perPart = engine.partSettings().getParaSet();
    for (int i = 0; i < engine.counts().partCount; i += 3)
        perPart->setValue(i, SynGloIns_c::kChannel, i % 17);
    ParaSet_c* sounds = engine.registeredBlocks().at(2)->parameterSet;
    for (int i = 0; i < engine.counts().partCount; i += 2) {
        sounds->setValue(i, 0, i % 100);
        sounds->setText(i, 10, "Rock Kit");
    }
}

// The one engine of a target's run, with the run's settings kept private.
inline BankFuzzEngine& bankFuzzEngine() {
    keepSettingsPrivate();
    static BankFuzzEngine engine;
    return engine;
}

}  // namespace fuzzing
