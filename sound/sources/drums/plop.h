// Plop_c ("Plop"): a two-oscillator FM percussion voice. A parabola modulator
// a set interval above the carrier bends the frequency of a triangle carrier;
// the modulation index and the amplitude each fall exponentially to 1 % over
// their own times, and the velocity adds drive to the index.
#pragma once

#include "sound/processors/part_id.h"
#include "sound/sources/drums/adrum_base.h"

class Plop_c : public ADrumBase_c {
public:
    static constexpr int32_t kPartId = partIdOf("GP01");
    enum Param : int {
        kVersion,
        kS0OnOff,
        kTimRng,
        kTimDec,
        kEnvDepth,
        kDrive,
        kBasRng,
        kBasDec,
        kBalance,  // stored, not read
        kVelDrive,
        kSpread,
        kParameterCount
    };
    // The note ends once the amplitude falls to this.
    static constexpr float kEndLevel = 0.0001f;

    Plop_c();
    ~Plop_c() override = default;

    void defineParameters(ParaSet_c** shared, int programs) override;
    int getPartId() const override { return kPartId; }
    // With keepState the oscillators go on from their phases.
    void beginNote(int slot, Note_c note, bool keepState) override;
    void modulate() override;
    // The amplitude falls by 80 dB within 5 ms.
    void damp() override;

    // ---- state for tests ----
    double getModulatorIncrement() const { return modulatorIncrement; }
    double getCarrierIncrement() const { return carrierIncrement; }
    double getCarrierPhase() const { return carrierPhase; }
    float getAmplitude() const { return amplitudeEnvelope; }
    float getAmplitudeFactor() const { return amplitudeFactor; }
    float getDriveAmount() const { return driveAmount; }
    float getIndexDepth() const { return indexDepth; }

private:
    void renderFrames(float* out, int frames) override;
    bool blockFinished() override;

    double modulatorPhase = 0.0;
    float modulatorPolarity = 1.0f;
    double carrierPhase = 0.0;
    float carrierPolarity = 1.0f;
    double modulatorIncrement = 0.0;
    double carrierIncrement = 0.0;
    float indexEnvelope = 1.0f;
    float amplitudeEnvelope = 1.0f;
    float indexFactor = 1.0f;
    float amplitudeFactor = 1.0f;
    float indexDepth = 0.0f;
    float driveAmount = 0.0f;
};
