// AEffGUIEditor: the editor a plug-in hands its host. It holds the plug-in
// (the effect), the window's frame and the editor rectangle, turns the host's
// editor calls into frame work, and paces the press loops' idle work. The
// host's editor opcodes are wired to it by the window layer.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/gui/c_frame.h"
#include "platform/gui/x11/x11_window.h"
#include "platform/vst2/aeff_editor.h"
#include "platform/vst2/audio_effect.h"
#include "platform/vst2/vst_records.h"

namespace vintrel::gui {

class AEffGUIEditor : public vst2::AEffEditor {
public:
    explicit AEffGUIEditor(vst2::AudioEffect* effect);
    ~AEffGUIEditor() override;
    AEffGUIEditor(const AEffGUIEditor&) = delete;
    AEffGUIEditor& operator=(const AEffGUIEditor&) = delete;

    bool getRect(vst2::ERect** rect) override;
    // Opens the window, of the editor rectangle's size, inside the host's
    // parent window; false when it cannot be opened (no display, no
    // TrueColor visual, a parent that is no window). Derived editors call
    // this first and then build their frame, which the window shows.
    bool open(void* parentWindow) override;
    // Closes the window; derived editors release their frame after it.
    void close() override;
    bool isOpen() const { return systemWindow_ != nullptr; }
    // Host idle tick: the window's events are handled, the frame composes
    // its dirty views and the window shows them.
    void idle() override;
    bool onKeyDown(VstKeyCode& key) override;
    bool onKeyUp(VstKeyCode& key) override;
    virtual bool onWheel(float distance);
    // The host's knob mode (0 circular, 1 relative circular, 2 linear).
    bool setKnobMode(int32_t mode) override;
    int32_t getKnobMode() const { return knobMode_; }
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
    // Drags a file out of the open window to another program (or onto a
    // view of this one) while a button is held: true when a target took it.
    bool dragFileOut(const std::string& path) { return window_ && window_->dragFile(path); }
    // The open window, or null (headless, or closed).
    X11Window* window() const { return window_.get(); }

    // Held while the window's events or idle work are handled: a press loop
    // may be on the stack below it, so a close asked meanwhile waits until
    // the outermost scope ends and then runs.
    class EventScope {
    public:
        explicit EventScope(AEffGUIEditor* editor);
        ~EventScope();
        EventScope(const EventScope&) = delete;
        EventScope& operator=(const EventScope&) = delete;

    private:
        AEffGUIEditor* editor_;
    };
    bool handlingEvents() const { return eventDepth_ > 0; }
    bool closePending() const { return closePending_; }

protected:
    // For a close: true when it has to wait for the events being handled;
    // their press loops see every button released from now on.
    bool deferClose();

    vst2::AudioEffect* effect_;
    CFrame* frame_ = nullptr;
    void* systemWindow_ = nullptr;
    vst2::ERect rect_{};

private:
    void detachFrame();

    std::unique_ptr<X11Window> window_;
    IdleInput idleInput_;
    int32_t knobMode_ = 0;
    uint32_t lastIdleStart_ = 0;
    bool idledBefore_ = false;
    int32_t eventDepth_ = 0;
    bool closePending_ = false;
};

}  // namespace vintrel::gui
