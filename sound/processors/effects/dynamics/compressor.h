// Compressor_c: the compressor of the insert slots and send units. A peak
// detector with attack and release drives a hard-knee gain curve whose make-up
// gain follows from ratio and threshold, so that full scale stays full scale;
// an output volume follows. Both channels of a stereo signal share one
// detector. It stores its output over what the bus held, so insert slots and
// send units run the plain class.
//
// Threads: processAudio on the audio thread under the busy flag; recalculation
// and modulation rewrite the derived values without a lock.
#pragma once

#include <cstdint>

#include "framework/engine/effects/variator_inst.h"
#include "sound/processors/part_id.h"

class Parameter_c;

class Compressor_c : public VariatorInst_c {
public:
    static constexpr int32_t kPartId = partIdOf("VCP0");
    enum Param : int {
        kVersion,
        kOnOff,
        kRatio,
        kThreshold,
        kRelease,
        kAttack,
        kOutVolume,
        kParameterCount,
    };
    static constexpr float kMaxRatio = 10.0f;
    // The detector level at construction and after an infinity reached it.
    static constexpr float kStartingDetector = 0.001f;

    // The gain curve: levels in dB, the threshold also linear.
    struct Curve {
        double ratio = 1.0;
        double threshold = 0.0;
        double offset = 0.0;
        double linearThreshold = 1.0;
        float exponent = 0.0f;  // of the level above the threshold: 1/ratio - 1
        float makeup = 1.0f;    // output gain included
    };

    Compressor_c() = default;
    ~Compressor_c() override = default;

    void defineParameters(ParaSet_c** shared, int programs) override;
    int getPartId() const override { return kPartId; }
    // The gain curve from the current row; attack and release at every rate
    // above 0. Needs a row, not the ready flag.
    void recalculate(int reason, int slot, int param) override;
    // A note start recalculates; without keepState the detector restarts at 0.5.
    void beginNote(int slot, Note_c note, bool keepState) override;
    // Modulation input 0 adds 4 × its value to the ratio (limited to 1..10).
    void modulate() override;
    // Stereo content through the stereo kernel, anything else through the mono one.
    void processAudio(int frames) override;

    // ---- state for tests ----
    const Curve& getCurve() const { return curve; }
    float getDetector() const { return detector; }
    float getAttackCoefficient() const { return attack; }
    float getReleaseCoefficient() const { return release; }

private:
    // The curve for a ratio and a threshold, with the output gain of the last recalculation.
    Curve curveFor(double ratio, double thresholdDb) const;
    void computeTimeConstants(const Parameter_c* row);
    // The detector level e kept at the end of a block; an infinity fed in
    // would hold it infinite for good (and every gain not a number), so then
    // it starts again from its construction level.
    void keepDetector(float e);
    // The detector and the gain over one or two channels (the right ones unread when mono).
    template <bool kStereo>
    void compress(const float* inL, const float* inR, float* outL, float* outR, int frames);

    static constexpr int kChunkFrames = 256;

    Curve curve;
    float attack = 0.0f;
    float release = 0.0f;
    float outputGain = 1.0f;
    float detector = kStartingDetector;
};
