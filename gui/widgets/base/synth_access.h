// SynthAccess_i: what the controls ask of the instrument they edit - the
// descriptors and texts of parameters, the editor opcodes (auditions,
// commands) and the groove players. SynthAccess answers through the engine's
// plug-in object; tests put a double in its place.
#pragma once

#include <cstdint>

class PSUData_i;
class Synth;
class TransportPart_i;

namespace vintrel::gui {

class SynthAccess_i {
public:
    virtual ~SynthAccess_i() = default;

    virtual int getParameterMin(int id) const = 0;
    virtual int getParameterMax(int id) const = 0;
    // The item width for a list parameter.
    virtual int getParameterDecimals(int id) const = 0;
    // The fixed-width item table of a list parameter, or null.
    virtual const char* getParameterItemText(int id) const = 0;
    virtual int getParameterKind(int id) const = 0;
    virtual int getIntParameter(int id) const = 0;
    virtual void getParameterDisplayText(int id, char* out, int length) = 0;
    // The editor's opcode entry (61 auditions a control's sound with a note).
    virtual bool handleOpcode(int code, int part, int value, void* data) = 0;
    // The i-th groove player (0..7), or null.
    virtual TransportPart_i* getTransportPart(int i) const = 0;
    // A payload (or none) for the parameter or view `id`, read only during
    // the call; an access without an editor-data entry ignores it.
    virtual void handleEditorData(int /*id*/, PSUData_i* /*payload*/) {}
};

// The access through a plug-in object.
class SynthAccess final : public SynthAccess_i {
public:
    explicit SynthAccess(Synth& synth) : synth_(synth) {}

    int getParameterMin(int id) const override;
    int getParameterMax(int id) const override;
    int getParameterDecimals(int id) const override;
    const char* getParameterItemText(int id) const override;
    int getParameterKind(int id) const override;
    int getIntParameter(int id) const override;
    void getParameterDisplayText(int id, char* out, int length) override;
    bool handleOpcode(int code, int part, int value, void* data) override;
    TransportPart_i* getTransportPart(int i) const override;
    void handleEditorData(int id, PSUData_i* payload) override;

private:
    Synth& synth_;
};

// The opcode by which a control auditions the sound behind its tag with a
// NoteC_c; velocity 0 ends the note.
constexpr int kAuditionOpcode = 61;
// The opcode by which the slice view auditions slice `value` of its loop.
constexpr int kSliceAuditionOpcode = 90;

}  // namespace vintrel::gui
