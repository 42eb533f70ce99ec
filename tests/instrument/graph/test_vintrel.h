// The instrument as the tests and fuzz targets drive it: a host that
// supplies idle calls itself and no idle watchdog (so nothing runs the idle
// path beside them), the outputs negotiated on request, and its ready blocks
// counted.
#pragma once

#include <cstring>

#include "instrument/vintrel.h"
#include "platform/vst2/aeffect.h"

namespace graph_test {

inline intptr_t quietHost(vst2::AEffect*, int32_t opcode, int32_t, intptr_t, void* ptr, float) {
    if (opcode == vst2::audioMasterVersion) return vst2::kVstVersion;
    if (opcode == vst2::audioMasterCanDo && ptr != nullptr &&
        std::strcmp(static_cast<const char*>(ptr), "supplyIdle") == 0) {
        return 1;
    }
    return 0;
}

class TestVintrel : public Vintrel_c {
public:
    TestVintrel(int stereo, int mono, vst2::HostCallback host = &quietHost)
        : Vintrel_c(host, stereo, mono) {}
    // The tests drive the idle path themselves.
    void open() override {
        Vintrel_c::open();
        setIdleWatchdog(false);
    }

    void renderReadyBlock(float** outputs, int32_t frames) override {
        Vintrel_c::renderReadyBlock(outputs, frames);
        ++readyBlocks;
    }
    // The host took these counts (no more than the build's).
    void negotiate(int stereo, int mono) {
        setOutputConfiguration(stereo, mono, 0);
        setOutputsNegotiated(true);
    }
    int readyBlocks = 0;
};

}  // namespace graph_test
