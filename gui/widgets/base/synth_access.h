// SynthAccess_i: what the controls ask of the instrument they edit - the
// descriptors and texts of parameters, the editor opcodes (auditions,
// commands) and the groove players. SynthAccess answers through the engine's
// plug-in object; tests put a double in its place.
#pragma once

#include <cstdint>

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

private:
    Synth& synth_;
};

// The opcode by which a control auditions the sound behind its tag with a
// NoteC_c; velocity 0 ends the note.
constexpr int kAuditionOpcode = 61;

}  // namespace vintrel::gui
