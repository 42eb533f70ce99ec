// AEffGUIEditor: the editor a plug-in hands its host. It holds the plug-in
// (the effect), the window's frame and the editor rectangle, turns the host's
// editor calls into frame work, and paces the press loops' idle work. The
// host's editor opcodes are wired to it by the window layer.
#pragma once

#include <cstdint>

#include "platform/gui/c_frame.h"
#include "platform/vst2/audio_effect.h"
#include "platform/vst2/vst_records.h"

namespace vintrel::gui {

class AEffGUIEditor {
public:
    explicit AEffGUIEditor(vst2::AudioEffect* effect);
    virtual ~AEffGUIEditor();
    AEffGUIEditor(const AEffGUIEditor&) = delete;
    AEffGUIEditor& operator=(const AEffGUIEditor&) = delete;

    virtual bool getRect(vst2::ERect** rect);
    // The host's parent window; derived editors build their frame here.
    virtual bool open(void* parentWindow);
    virtual void close();
    bool isOpen() const { return systemWindow_ != nullptr; }
    // Host idle tick: the frame composes its dirty views.
    virtual void idle();
    virtual bool onKeyDown(VstKeyCode& key);
    virtual bool onKeyUp(VstKeyCode& key);
    virtual bool onWheel(float distance);
    virtual bool setKnobMode(int32_t mode);
    virtual void setParameter(int32_t index, float value);
    // A gesture on a control: the host sees the parameter's edit start and end.
    virtual void beginEdit(int32_t index);
    virtual void endEdit(int32_t index);

    // Pumps the window's events, runs idle and returns no sooner than 5 ms
    // after its previous call began, so that polling loops do not spin a core
    // and loops that sleep keep their timings.
    void doIdleStuff();
    static constexpr uint32_t kIdlePaceMs = 5;

    vst2::AudioEffect* getEffect() const { return effect_; }
    CFrame* getFrame() const { return frame_; }
    void* getSystemWindow() const { return systemWindow_; }
    // The frame's input, or a windowless one while there is no frame.
    InputSource& input();

protected:
    vst2::AudioEffect* effect_;
    CFrame* frame_ = nullptr;
    void* systemWindow_ = nullptr;
    vst2::ERect rect_{};

private:
    IdleInput idleInput_;
    uint32_t lastIdleStart_ = 0;
    bool idledBefore_ = false;
};

}  // namespace vintrel::gui
