// Generator_c: the base of the sound generators, the part of a voice that
// makes the raw sound of a note before the voice's filters, panner and
// amplifier shape it. Thirteen generators sit in every voice; the sound's
// GeneratorType picks the one that plays a note. The base adds the binding to
// the engine, the block render entry and a layered render: a note can be
// rendered as three or five slightly detuned layers through one of three
// layer kernels, each layer marking in its own bit array which frames it
// wrote.
//
// Threads: notes, modulation and rendering run on the audio thread.
#pragma once

#include <cstdint>

#include "framework/base/parts/part.h"

class PartEngine_i;

class Generator_c : public Part_c {
public:
    // Detune factors of the stacked layers 1..4 per unit of spread.
    static constexpr float kLayer1Detune = 0.0011f;
    static constexpr float kLayer2Detune = -0.00117f;
    static constexpr float kLayer3Detune = -0.00056f;
    static constexpr float kLayer4Detune = 0.0006f;
    // A stacked render happens only above this spread.
    static constexpr float kMinSpread = 0.001f;

    // finishMask is ANDed into the base render's result; every generator of
    // the instrument passes true.
    explicit Generator_c(bool finishMask);
    ~Generator_c() override = default;

    // Binds the engine (without a tuning table: the engine's block
    // registration attaches every generator again with its table) and keeps
    // one activity bit array per layer.
    virtual void attach(PartEngine_i* engine, uint8_t** layerActivityBits);
    virtual void setRenderMode(int mode) { renderMode = mode; }
    virtual void setRenderVariant(int variant) { renderVariant = variant; }
    // Renders one block into the main output bus; true when the note has
    // finished. Above the minimum spread the layers are stacked.
    virtual bool render(int frames);
    // Layers 0..2 (or 0..4 with a layer count of 5), each at its detune;
    // the result is that of layer 1.
    virtual bool renderStacked(int frames, float layerSpread);
    // Clears the layer's activity bits when asked, then runs the kernel of
    // the render mode (another mode renders nothing and answers false).
    virtual bool renderLayer(int frames, int layer);
    virtual bool renderLayerMode0(int /*frames*/, int /*layer*/) { return false; }
    virtual bool renderLayerMode2(int /*frames*/, int /*layer*/) { return false; }
    virtual bool renderLayerMode1(int /*frames*/, int /*layer*/) { return false; }

    // Part_c's note start with a copy of the note; afterwards the current
    // row is null when the slot has none, and a generator then leaves its
    // state alone.
    void beginNote(int slot, Note_c note, bool keepState) override;

    // The MIDI key of a frequency by a six-step bisection of the tuning
    // table (even keys, or 127); 60 without a table.
    int frequencyToKey(float frequency) const;

    float getDetune() const { return detune; }
    int getRenderMode() const { return renderMode; }
    int getRenderVariant() const { return renderVariant; }

protected:
    bool clearActivityBits = false;
    int32_t layerCount = 5;
    float detune = 1.0f;  // frequency factor of the layer being rendered
    int32_t renderMode = 0;
    int32_t renderVariant = 0;
    float spread = 0.0f;
    uint8_t** activityBits = nullptr;  // one bit per frame, one array per layer
    bool finishMask;
};
