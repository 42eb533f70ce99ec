// EditorSynth_i: what the framework editor asks of its instrument beyond the
// controls' needs - normalised values and defaults, value, step and text
// writes, the editor-data entry, controller learn, the idle tick and the
// GUI-busy counter. EditorSynth answers through the engine's plug-in object;
// tests put a double in its place.
#pragma once

#include "gui/widgets/base/synth_access.h"

class PSUData_i;

namespace vintrel::gui {

class EditorSynth_i : public SynthAccess_i {
public:
    virtual float getNormalizedParameter(int id) const = 0;
    virtual float getNormalizedParameterDefault(int id) const = 0;
    virtual int getParameterDefault(int id) const = 0;
    virtual float getParameterCurve(int id) const = 0;
    virtual void setParameterAutomated(int id, float value) = 0;
    virtual void setIntParameter(int id, int value) = 0;
    virtual void stepParameter(int id, bool up) = 0;
    virtual void setStringParameter(int id, const char* text) = 0;
    virtual void handleEditorData(int id, PSUData_i* payload) = 0;
    virtual void learnParameter(int id, bool rightButton) = 0;
    virtual void beginEdit(int id) = 0;
    virtual void endEdit(int id) = 0;
    virtual void idleTick() = 0;
    virtual void updateNameGroupsForParameter(int id) = 0;
    virtual bool isAllocated() const = 0;
    virtual int getHostKind() const = 0;
    // The GUI-busy counter, raised around every call that may change state.
    virtual void enterCall() = 0;
    virtual void leaveCall() = 0;
};

// Raises the GUI-busy counter for a scope; a null instrument raises nothing.
class EditorCallScope {
public:
    explicit EditorCallScope(EditorSynth_i* synth) : synth_(synth) {
        if (synth_) synth_->enterCall();
    }
    ~EditorCallScope() {
        if (synth_) synth_->leaveCall();
    }
    EditorCallScope(const EditorCallScope&) = delete;
    EditorCallScope& operator=(const EditorCallScope&) = delete;

private:
    EditorSynth_i* synth_;
};

// The access through a plug-in object.
class EditorSynth final : public EditorSynth_i {
public:
    explicit EditorSynth(Synth& synth) : synth_(synth), controls_(synth) {}

    int getParameterMin(int id) const override { return controls_.getParameterMin(id); }
    int getParameterMax(int id) const override { return controls_.getParameterMax(id); }
    int getParameterDecimals(int id) const override { return controls_.getParameterDecimals(id); }
    const char* getParameterItemText(int id) const override {
        return controls_.getParameterItemText(id);
    }
    int getParameterKind(int id) const override { return controls_.getParameterKind(id); }
    int getIntParameter(int id) const override { return controls_.getIntParameter(id); }
    void getParameterDisplayText(int id, char* out, int length) override {
        controls_.getParameterDisplayText(id, out, length);
    }
    bool handleOpcode(int code, int part, int value, void* data) override {
        return controls_.handleOpcode(code, part, value, data);
    }
    TransportPart_i* getTransportPart(int i) const override {
        return controls_.getTransportPart(i);
    }

    float getNormalizedParameter(int id) const override;
    float getNormalizedParameterDefault(int id) const override;
    int getParameterDefault(int id) const override;
    float getParameterCurve(int id) const override;
    void setParameterAutomated(int id, float value) override;
    void setIntParameter(int id, int value) override;
    void stepParameter(int id, bool up) override;
    void setStringParameter(int id, const char* text) override;
    void handleEditorData(int id, PSUData_i* payload) override;
    void learnParameter(int id, bool rightButton) override;
    void beginEdit(int id) override;
    void endEdit(int id) override;
    void idleTick() override;
    void updateNameGroupsForParameter(int id) override;
    bool isAllocated() const override;
    int getHostKind() const override;
    void enterCall() override;
    void leaveCall() override;

private:
    Synth& synth_;
    SynthAccess controls_;
};

}  // namespace vintrel::gui
