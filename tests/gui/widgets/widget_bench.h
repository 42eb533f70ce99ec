// A headless bench for the controls: a frame without window whose input is a
// script over a fake clock, a listener that records what it hears the way the
// editor reads it, and an instrument double.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "gui/widgets/base/c_control_vx.h"
#include "gui/widgets/base/synth_access.h"
#include "platform/gui/c_frame.h"
#include "platform/gui/scripted_input.h"

namespace widgets_test {

using namespace vintrel::gui;

// A scripted input over a fake clock. Press loops that only pump (a drag)
// would spin at one instant: a pump at the same instant as the last one moves
// the clock on by 1 ms, as the window's pacing would. Past a minute of fake
// time no button is held, so no loop can run away.
class PacedInput final : public InputSource {
public:
    static constexpr uint32_t kGiveUpMs = 60000;
    void at(uint32_t atMs, CPoint pointer, int32_t buttons) { script_.at(atMs, pointer, buttons); }
    CPoint pointer() override { return script_.pointer(); }
    int32_t buttons() override { return script_.nowMs() > kGiveUpMs ? 0 : script_.buttons(); }
    void pump() override;
    uint32_t nowMs() override { return script_.nowMs(); }
    void sleepMs(uint32_t milliseconds) override { script_.sleepMs(milliseconds); }
    void setNow(uint32_t ms) { script_.setNow(ms); }

private:
    ScriptedInput script_;
    uint32_t lastPumpMs_ = ~0u;
};

// One valueChanged as the editor would read it.
struct Report {
    CControl* control;
    float value;
    bool increment;
    bool decrement;
    bool reset;
    bool rightButton;
    uint32_t atMs;
    std::string text;
};

class RecordingListener : public CControlListenerVx {
public:
    explicit RecordingListener(PacedInput& input) : input_(input) {}
    void valueChanged(CDrawContext*, CControl* control) override;
    void controlClicked(CDrawContext*, CControl*, bool rightButton) override {
        clicks.push_back(rightButton);
    }
    std::vector<Report> reports;
    std::vector<bool> clicks;

private:
    PacedInput& input_;
};

// The instrument as the controls see it: parameters by id with a range,
// decimals, kind, item table and display text; every opcode is recorded.
class FakeSynth : public SynthAccess_i {
public:
    struct Parameter {
        int min = 0;
        int max = 0;
        int decimals = 0;
        int kind = 0;
        int value = 0;
        std::string items;
        std::string display = "-";
    };
    // One editor-data call, with a copy of what its payload said.
    struct EditorData {
        int id;
        bool payload = false;
        int sliceIndex = -1, sliceKind = -1;
        std::string viewName;
        int viewTag = -1;
        std::vector<std::string> paths;
    };
    struct Opcode {
        int code, part, value;
        int key = -1, velocity = -1, channel = -99;
        void* data;
        uint32_t atMs;
    };

    explicit FakeSynth(PacedInput* input = nullptr) : input_(input) {}

    int getParameterMin(int id) const override { return find(id).min; }
    int getParameterMax(int id) const override { return find(id).max; }
    int getParameterDecimals(int id) const override { return find(id).decimals; }
    const char* getParameterItemText(int id) const override;
    int getParameterKind(int id) const override { return find(id).kind; }
    int getIntParameter(int id) const override { return find(id).value; }
    void getParameterDisplayText(int id, char* out, int length) override;
    bool handleOpcode(int code, int part, int value, void* data) override;
    TransportPart_i* getTransportPart(int i) const override;
    void handleEditorData(int id, PSUData_i* payload) override;

    std::map<int, Parameter> parameters;
    std::vector<EditorData> editorData;
    std::vector<Opcode> opcodes;
    int displayTextRequests = 0;
    TransportPart_i* players[8] = {};

private:
    const Parameter& find(int id) const;
    PacedInput* input_;
};

// A frame of 640 x 480 over a scripted input; controls added to it are
// released with it.
class Bench {
public:
    explicit Bench(int32_t width = 640, int32_t height = 480);
    ~Bench();
    Bench(const Bench&) = delete;
    Bench& operator=(const Bench&) = delete;

    // Adds the control (the frame takes it over) and returns it.
    template <typename T>
    T* add(T* control) {
        frame->addView(control);
        return control;
    }
    // A press at `where` held until `releaseMs` (fake clock, from now).
    void press(CPoint where, int32_t buttons, uint32_t releaseMs = 1);
    // A press, then the pointer moves to `to` from `moveMs` on.
    void drag(CPoint from, CPoint to, int32_t buttons, uint32_t moveMs = 10,
              uint32_t releaseMs = 20);
    // Two left presses 100 ms apart.
    void doubleClick(CPoint where);
    bool wheel(CPoint where, float distance) { return frame->wheel(where, distance); }
    // Draws the whole frame.
    void draw() { frame->redrawAll(); }
    uint32_t pixel(int32_t x, int32_t y) const;

    PacedInput input;
    RecordingListener listener{input};
    CFrame* frame;
};

}  // namespace widgets_test
