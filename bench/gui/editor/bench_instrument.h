// The instrument as the editor benchmarks drive it: 8 stereo and 8 mono
// outputs, opened, over a host that supplies idle calls itself, so that only
// the benchmark runs the idle path; its drum machine editor installed as the
// plug-in entry installs it. Settings live in the caller's private folder.
#pragma once

#include <cstring>
#include <memory>

#include "gui/editor/install_editor.h"
#include "gui/editor/vintrel_editor.h"
#include "instrument/vintrel.h"
#include "platform/vst2/aeffect.h"
#include "platform/vst2/owned_effect.h"

namespace editor_bench {

inline intptr_t idleSupplyingHost(vst2::AEffect*, int32_t opcode, int32_t, intptr_t, void* ptr,
                                  float) {
    if (opcode == vst2::audioMasterVersion) return vst2::kVstVersion;
    if (opcode == vst2::audioMasterCanDo && ptr != nullptr &&
        std::strcmp(static_cast<const char*>(ptr), "supplyIdle") == 0) {
        return 1;
    }
    return 0;
}

class BenchVintrel final : public Vintrel_c {
public:
    BenchVintrel() : Vintrel_c(&idleSupplyingHost, 8, 8) {}
    void open() override {
        Vintrel_c::open();
        setIdleWatchdog(false);
    }
};

// An opened instrument and its (closed) editor.
struct EditedInstrument {
    EditedInstrument() : instrument(vst2::makeOwnedEffect<BenchVintrel>()) {
        editor = vintrel::gui::installVintrelEditor(*instrument);
        instrument->open();
    }
    // Sets a parameter as the window does and lets the next idle show it.
    void change(int id, int value) {
        editor->instrument()->setIntParameter(id, value);
        editor->parameterChanged(id, 0);
        editor->idle();
    }
    vst2::OwnedEffect<BenchVintrel> instrument;
    vintrel::gui::VintrelEditor_c* editor = nullptr;
};

}  // namespace editor_bench
