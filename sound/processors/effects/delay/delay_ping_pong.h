// DelayPingPong_c: the ping-pong delay of the insert slots and send units. The
// input passes a stereo centre delay; the mono sum of that tap feeds a left
// tap line, whose output feeds a right tap line, whose output returns into the
// left line, so the repeats alternate between the two sides. Each tap time is
// set in milliseconds or as a note value of the host tempo; the side taps have
// their own pan positions, mirrored while panning is linked; "Balance Pre/LR"
// weighs the centre tap against the side taps. Instruments own it as
// DelayPingPongR_c, send units as DelayPingPongS_c.
//
// Threads: processAudio on the audio thread under the busy flag; the lines are
// replaced only with the audio thread held off (audio_hand_off.h). Tap lengths
// are atomics read once per block, so a length changed mid-block never lets
// an index leave its line.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "sound/processors/effects/effect_forms.h"
#include "sound/processors/effects/ring_effect.h"
#include "sound/processors/part_id.h"

class Parameter_c;

class DelayPingPong_c : public RingEffect_c {
public:
    static constexpr int32_t kPartId = partIdOf("VDP1");
    enum Param : int {
        kVersion,
        kTimeCenter,
        kSyncCenter,
        kTimeLeft,
        kSyncLeft,
        kPanLeft,
        kTimeRight,
        kSyncRight,
        kPanRight,
        kFeedback,
        kBalance,
        kWet,
        kParameterCount,
    };
    enum Tap : int { kCenter, kLeft, kRight, kTapCount };
    static constexpr float kMinAllocationRate = 11000.0f;
    static constexpr float kMinSampleRate = 22000.0f;
    // Each line holds this many seconds.
    static constexpr double kLineSeconds = 1.3;
    // A tap time keeps this many samples of room below the line length.
    static constexpr int kLineMargin = 16;

    // The mixing gains of the taps.
    struct Gains {
        float center = 0.0f;
        float leftToLeft = 0.0f;
        float leftToRight = 0.0f;
        float rightToLeft = 0.0f;
        float rightToRight = 0.0f;
        float wet = 0.0f;
        float feedback = 0.0f;
    };

    DelayPingPong_c();
    ~DelayPingPong_c() override;

    // Recalculates (through refresh).
    void resume() override;
    void defineParameters(ParaSet_c** shared, int programs) override;
    // With the lines: all four filled with alternating +-1e-7.
    void clearState() override;
    int getPartId() const override { return kPartId; }
    // Mirrors "Pan Left" from "Pan Right" while panning is linked, then tap
    // lengths and gains; nothing without a row or lines.
    void recalculate(int reason, int slot, int param) override;
    void processAudio(int frames) override;
    // (left + right tap times) × the repeats that bring "Feedback L+R" down by
    // 80 dB, + the centre time + 0.2 s; 0 without a row.
    float getTailSeconds() const override;

    virtual OutputForm outputForm() const { return {}; }
    float getWetLevel() const { return gains.wet; }

    // The owners set it on every ping-pong delay they hold: "Pan Left" then
    // always mirrors "Pan Right".
    void setLinkedPanning(bool on) { linkedPanning = on; }

    // ---- state for owners and tests ----
    int getLineLength() const { return lineLength; }
    int getTapLength(int tap) const { return tapLengths[tap].load(std::memory_order_relaxed); }
    const Gains& getGains() const { return gains; }
    // The time of a tap in seconds that a row asks for, halved to fit the lines.
    double tapSecondsOf(const Parameter_c* row, int tap) const;

protected:
    // Four lines of 1.3 s at the rate; indices and tap lengths back to 0.
    bool takeRings(float rate) override;
    void freeRings() override;
    // All lines, a parameter set and a rate above 22000 Hz.
    bool meetsReadyConditions() const override;

private:
    // Centre left, centre right, left tap, right tap.
    std::unique_ptr<float[]> lines[4];
    int lineLength = 0;  // N; 0 without lines
    int indices[kTapCount] = {};
    std::atomic<int> tapLengths[kTapCount] = {};
    Gains gains;
    bool linkedPanning = false;
};

// The insert form: dry + wet replaces the bus content.
class DelayPingPongR_c : public InsertForm_c<DelayPingPong_c> {
public:
    float* mixDryWet(float** cursor, float dry, float wet) override {
        return putDryWet(cursor, dry, wet);
    }
};
// The send form: dry weighted by 1 - "Wet", then stored.
class DelayPingPongS_c : public SendForm_c<DelayPingPong_c> {};
