// SamKQ_c: the sample voice, part "GS00", the generator of GeneratorType 0
// (and of any stored type outside 0..12). At note start it asks the sample
// pool for at most four zones of the sound's set and keeps, per zone, the
// delay, the play position and the gain of that note; every block it mixes
// the zones into the voice's output bus at a step from the zone's rate, the
// output rate, the key (for zones that span all keys) and the voice's pitch
// modulation. Each zone is only tried by its lock once per block: a zone
// that is being loaded or unloaded is skipped for that block, never waited
// for. In a block that found no zone change counted with the engine (the
// loaders count themselves and wait for such a block) the locks are not
// tried at all.
//
// Threads: note start and rendering run on the audio thread.
#pragma once

#include <cstdint>

#include "sound/sources/generators/generator.h"
#include "sound/sources/generators/zone_render.h"

class WaveRAM2_c;
class WaveSample_c;
class InBuffer2_c;

// A block of one zone's frames as they are: `frames` frames of each channel
// from left (and right, null for a mono zone), to be scaled by gain and added
// onto a bus that holds `fill` (the bus's fill block) from frame 0.
struct AsIsRun {
    const float* left = nullptr;
    const float* right = nullptr;
    float gain = 0.0f;
    const float* fill = nullptr;
    int frames = 0;
};

// Whoever takes such a block in place of the sample bus: true when it took
// it, false (having written nothing) to have the block rendered as usual.
class AsIsSink {
public:
    virtual bool take(const AsIsRun& run) = 0;

protected:
    ~AsIsSink() = default;
};

class SamKQ_c : public Generator_c {
public:
    static constexpr int32_t kPartId = 0x47533030;  // "GS00"
    static constexpr int kParameterCount = 5;
    static constexpr int kVersion = 0;
    static constexpr int kOnOff = 1;
    static constexpr int kVolume = 2;
    static constexpr int kPanorama = 3;
    static constexpr int kBaseNote = 4;
    static constexpr int kMaxZones = 4;
    // Program slots above this one are loop slices, which fade out at their end.
    static constexpr int kLastUnfadedSlot = 51;

    SamKQ_c();
    ~SamKQ_c() override = default;

    int getPartId() const override { return kPartId; }
    void defineParameters(ParaSet_c** shared, int programs) override;

    // The pool to play from and the voice's control-rate pitch modulation
    // (one value per 8 frames of a block, 1.0 = four octaves up); both stay
    // with their owners.
    void setSources(WaveRAM2_c* samplePool, const float* pitchModulationArray);
    // Chooses the note's zones and keeps their delays, start positions and
    // gains (keepState is not used).
    void beginNote(int slot, Note_c note, bool keepState) override;
    // Renders one block; true while a zone still plays or waits out its
    // delay, false when the note has finished. The flag is not used.
    bool renderZones(bool flag, int frames);
    // Where the block is the note's one zone played as it is into an
    // untouched output bus (no delay, no end fade, step 1 throughout, no end
    // inside the block), hands its frames to the sink instead of writing the
    // bus, and moves on as renderZones would have: true, with *playing as
    // renderZones would have answered. False, having changed nothing, where
    // the block needs renderZones or the sink declined it.
    bool renderAsIs(int frames, AsIsSink& sink, bool* playing);

    // State for the voice and for tests.
    WaveSample_c* getChosenZone(int i) const {
        return i >= 0 && i < kMaxZones ? zones[i] : nullptr;
    }
    double getZonePosition(int i) const { return zonePositions[i]; }
    int getZoneDelay(int i) const { return zoneDelays[i]; }
    float getZoneGain(int i) const { return zoneGains[i]; }
    bool fadesAtEnd() const { return fadeAtEnd; }

private:
    // Renders zone i; true when it still plays or waits.
    bool renderZone(int i, int frames, InBuffer2_c& bus, bool tryLock);
    // The zone's step before modulation; 0 when it cannot play.
    double baseStep(const WaveSample_c& zone) const;
    // What a run reads of the zone (its data read under its lock).
    static zone_render::ZoneSource sourceOf(const WaveSample_c& zone);

    const float* pitchModulation = nullptr;
    int32_t zoneDelays[kMaxZones] = {};
    double zonePositions[kMaxZones] = {};
    // The zone's gain of this note (after the velocity cross-fade), kept per
    // note so that a later note on the same zone leaves this one's level alone.
    float zoneGains[kMaxZones] = {};
    zone_render::EndFade fade;
    bool fadeAtEnd = false;
    WaveRAM2_c* pool = nullptr;
    WaveSample_c* zones[kMaxZones + 1] = {};
};
