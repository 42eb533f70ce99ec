// AEffEditor: what the VST 2 layer asks of a plug-in's editor. The effect that
// registers one owns it and forwards the host's editor requests to it; the
// GUI kit's editor base implements it.
#pragma once

#include <cstdint>

#include "platform/vst2/vst_key_code.h"
#include "platform/vst2/vst_records.h"

namespace vst2 {

class AEffEditor {
public:
    virtual ~AEffEditor() = default;
    // The editor's rectangle, which stays valid while the editor lives.
    virtual bool getRect(ERect** rect) = 0;
    // The host's parent window (an X window id); false when nothing opened.
    virtual bool open(void* parentWindow) = 0;
    // Frees what the editor opened; the host's window may already be gone.
    virtual void close() = 0;
    virtual void idle() = 0;
    // True when the editor used the key.
    virtual bool onKeyDown(VstKeyCode& key) = 0;
    virtual bool onKeyUp(VstKeyCode& key) = 0;
    // 0 circular, 1 relative circular, 2 linear.
    virtual bool setKnobMode(int32_t mode) = 0;
};

}  // namespace vst2
