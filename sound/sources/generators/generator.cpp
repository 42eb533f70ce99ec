// Generator_c: the render entry, the stacked and layered renders, and the key
// of a frequency.
#include "sound/sources/generators/generator.h"

#include <cstring>

#include "framework/base/parts/tuning_table.h"

// The finish mask is stored for render, which ANDs it into the layer result, so a generator built
// with false never reports its note finished.
Generator_c::Generator_c(bool mask) : finishMask(mask) {
    // Without fixed output buses the patch bay gives the generator its bus.
    routable = true;
}

void Generator_c::attach(PartEngine_i* engine, uint8_t** layerActivityBits) {
    attachSynth(engine, nullptr);
    activityBits = layerActivityBits;
}

bool Generator_c::render(int frames) {
    bool finished;
    if (spread > kMinSpread) {
        finished = renderStacked(frames, spread);
    } else {
        // A single layer always plays undetuned, whatever detune a caller left behind.
        detune = 1.0f;
        finished = renderLayer(frames, 0);
    }
    return finished && finishMask;
}

bool Generator_c::renderStacked(int frames, float layerSpread) {
    // The kernels read detune while they render, so it is set before each layer and put back to
    // 1.0 at the end. With a spread of 1.0, layer 1 plays at 1.0011 and layer 2 at 0.99883.
    detune = 1.0f;
    renderLayer(frames, 0);
    detune = 1.0f + kLayer1Detune * layerSpread;
    // Only layer 1's result is kept. The results of layers 0, 2, 3 and 4 are dropped.
    const bool result = renderLayer(frames, 1);
    detune = 1.0f + kLayer2Detune * layerSpread;
    renderLayer(frames, 2);
    if (layerCount == 5) {
        detune = 1.0f + kLayer3Detune * layerSpread;
        renderLayer(frames, 3);
        detune = 1.0f + kLayer4Detune * layerSpread;
        renderLayer(frames, 4);
    }
    detune = 1.0f;
    return result;
}

bool Generator_c::renderLayer(int frames, int layer) {
    if (clearActivityBits && activityBits != nullptr && frames > 0) {
        // One bit per frame, rounded up to whole bytes: 100 frames clear 13 bytes. activityBits
        // must hold an array for this layer, five arrays when layerCount is 5.
        std::memset(activityBits[layer], 0, static_cast<size_t>((frames + 7) / 8));
    }
    switch (renderMode) {
        case 0:
            return renderLayerMode0(frames, layer);
        case 1:
            return renderLayerMode1(frames, layer);
        case 2:
            return renderLayerMode2(frames, layer);
        default:
            return false;
    }
}

void Generator_c::beginNote(int slot, Note_c n, bool keepState) {
    Part_c::beginNote(slot, n, keepState);
}

int Generator_c::frequencyToKey(float frequency) const {
    const TuningTable_i* table = getTuningTable();
    return keyBelowFrequency(table != nullptr ? table->getFrequencies() : nullptr, frequency);
}
