// WaveROM3_c: a bank of band-limited single-cycle tables, one table of 1024
// samples per waveform and per group of three semitones, for the oscillator
// of the drum synthesiser. Each table is a sum of sine harmonics that stops
// below 0.475 times the sample rate for the group's top note, so a note never
// plays partials that would fold back below the Nyquist frequency.
//
// All banks of the process read one shared store (see WavetableStore); the
// bank's own geometry says where each table lies in it. A bank becomes ready
// when it is prepared; from then on a sample-rate change rebuilds the store
// when the bank was prepared with building on. Derived banks say which
// harmonics make their waves (buildTables).
//
// Threads: getTable and tableFor on the audio thread, inside a
// WavetableStore::ReadScope; construction, prepare, sample-rate changes and
// builds on the threads that create and open instances.
#pragma once

#include <cstddef>
#include <memory>

#include "sound/sources/samples/wave_base.h"

class WaveROM3_c : public WaveBase_c {
public:
    static constexpr int kTableLength = 1024;
    static constexpr int kNotesPerGroup = 3;
    // The highest harmonic a table may hold.
    static constexpr int kTopHarmonic = 383;
    // Builds happen only above this rate; prepare raises rates below it.
    static constexpr float kMinBuildRate = 10000.0f;
    static constexpr float kPrepareRate = 44100.0f;
    // Harmonics stop below this share of the sample rate for a group's top note.
    static constexpr double kBandLimit = 0.475;

    WaveROM3_c(int slots, int waves, int firstNote, int lastNote);
    ~WaveROM3_c() override;

    // Rebuilds the shared store for a new rate when the bank builds on rate
    // changes, then tells every program slot that all parameters changed.
    void setSampleRate(float rate) override;
    // Readies the bank (at 44100 Hz when no rate above 10000 Hz was set) and,
    // with build, builds the store now and on every later rate change.
    virtual void prepare(bool build);
    // Fills the store for the bank's rate; nothing in this class.
    virtual void buildTables() {}

    // When the bank is ready: *destination becomes the table of the wave for
    // the note; otherwise it is left as it was.
    void getTable(int wave, int note, const float** destination) const;
    // The table of the note's group and the wave, both limited to what exists:
    // notes below the first group use the first, notes above the last the last.
    const float* tableFor(int note, int wave) const;
    // Adds amplitude × harmonic n (amplitude = 1 / value with reciprocal) to the
    // tables of the wave being built, in every group whose band limit lies above
    // n. Nothing outside a build, for an unready bank, or n above 383.
    void addHarmonic(int wave, int n, float value, bool reciprocal);

    int getSlots() const { return slots; }
    int getWaves() const { return waves; }
    int getGroups() const { return groups; }
    int getFirstNote() const { return firstNote; }
    int getLastNote() const { return lastNote; }
    bool buildsOnRateChange() const { return buildOnRateChange; }
    // The harmonic limit of group g at the bank's rate: harmonics below it pass.
    int harmonicLimit(int group) const;

protected:
    // Allocates the harmonic tables and a fresh store for a build; false (and
    // nothing held) when either cannot be had.
    bool beginBuild();
    // Normalises every table of the fresh store, publishes it and frees the
    // harmonic tables.
    void finishBuild();

    const int firstNote;
    const int lastNote;
    int groups;
    const int groupStride;
    const int waves;
    const int slots;
    bool buildOnRateChange = false;

private:
    // Harmonic n (1..383) with its taper, at harmonics + n × 1024.
    std::unique_ptr<float[]> harmonics;
    // The store under construction.
    std::unique_ptr<float[]> building;
};
