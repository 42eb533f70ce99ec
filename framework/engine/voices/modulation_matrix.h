// ModulationMatrix: the routing of a voice's modulation. Up to 24
// connections take a source value (key, velocity, an LFO, an envelope, a MIDI
// controller), scale it by the connection's depth and add it to, or multiply
// it into, a destination value (a pitch, a level, a cutoff). At each note start
// the connections are compiled into nine flat lists, one per rate (note start,
// block, control step of 8 frames) and kind (add, multiply, bipolar scale), so
// the per-block and per-step work is one multiply-add per connection with no
// lookups or branches on the connection's kind.
#pragma once

namespace modulation {

struct Source {
    const float* value = nullptr;
    bool blockRate = false;       // changes at most once per block
    bool bipolarCapable = false;  // may drive the bipolar-scale kind
};

struct Destination {
    float* value = nullptr;
    bool additive = false;   // modulated by addition, else by multiplication
    bool noteStart = false;  // computed once at note start
    bool bound = false;      // bound by the voice; connections reach only these
};

struct Link {
    const float* source;
    const float* depth;
    float* destination;
};

enum Rate { kNoteStart = 0, kBlock, kControlStep, kRates };
enum Kind { kAdd = 0, kMultiply, kBipolarScale, kKinds };

}  // namespace modulation

class ModulationMatrix {
public:
    static constexpr int kSources = 48;
    static constexpr int kDestinations = 64;
    static constexpr int kConnections = 24;
    // Depth-modulation chains are followed this deep; beyond, a connection
    // counts as block rate (which also ends loops of connections that
    // modulate each other's depths).
    static constexpr int kMaxRateDepth = 6;

    // What one compilation reads of the note's program: the source and
    // destination number of each connection (negative: none).
    struct Connections {
        const int* sources = nullptr;
        const int* destinations = nullptr;
        int count = 0;
        // Destinations first .. first + count - 1 modulate connection depths.
        int firstDepthDestination = -1;
        int depthDestinations = 0;
    };

    ModulationMatrix();
    ModulationMatrix(const ModulationMatrix&) = delete;
    ModulationMatrix& operator=(const ModulationMatrix&) = delete;

    // Ignored outside the tables or for a null value.
    void setSource(int index, const float* value, bool blockRate, bool bipolarCapable);
    void setDestination(int index, float* value, bool additive, bool noteStart);
    const modulation::Source& source(int index) const { return sources_[index]; }
    const modulation::Destination& destination(int index) const { return destinations_[index]; }

    // Rebuilds the nine lists; connection j's depth is depths[j].
    void compile(const Connections& connections, const float* depths, bool bipolarScale);
    // Applies one rate's lists: add, multiply, then bipolar scale.
    void applyRate(modulation::Rate rate) const;
    // The note-start lists as the voice applies them after writing its
    // note-start values: multiply first, then add.
    void applyNoteStart() const;

    // True when any connection is applied at this rate.
    bool appliesAt(modulation::Rate rate) const {
        const int* n = counts_[rate];
        return n[modulation::kAdd] + n[modulation::kMultiply] +
                   (bipolarScale_ ? n[modulation::kBipolarScale] : 0) >
               0;
    }
    int listSize(modulation::Rate rate, modulation::Kind kind) const { return counts_[rate][kind]; }
    const modulation::Link& link(modulation::Rate rate, modulation::Kind kind, int i) const {
        return lists_[rate][kind][i];
    }

private:
    bool compilable(const Connections& c, int j) const;
    bool isBlockRate(const Connections& c, int j, int depth) const;
    void append(modulation::Rate rate, modulation::Kind kind, const modulation::Link& link);
    void applyList(modulation::Rate rate, modulation::Kind kind) const;

    float oneForSources_ = 1.0f;
    float oneForDestinations_ = 1.0f;
    modulation::Source sources_[kSources];
    modulation::Destination destinations_[kDestinations];
    // Each list ends with an empty entry, as the lists' readers expect.
    modulation::Link lists_[modulation::kRates][modulation::kKinds][kConnections + 1] = {};
    int counts_[modulation::kRates][modulation::kKinds] = {};
    bool bipolarScale_ = false;
};
