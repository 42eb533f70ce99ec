// TransportPart_i: what the engine asks of a part that follows the host's
// transport (the instrument's groove players). The engine holds up to eight,
// advances them before the parts in every block, tells them the rate, the
// tempo and the host transport, and stores their single-slot settings with
// the bank. The instrument implements it; tests use a double.
#pragma once

#include <cstdint>
#include <vector>

class Part_c;

class TransportPart_i {
public:
    virtual ~TransportPart_i() = default;

    // The part behind the player: it takes the sample rate and the tempo and
    // defines the single-slot parameter set the engine stores.
    virtual Part_c& transportPart() = 0;
    // Moves the groove on by a block (or slice) and plays what falls into it.
    virtual void advance(int frames) = 0;
    // Lines the groove up with the host's bar: its length and the position
    // in it, in samples.
    virtual void locateSongPosition(int barSamples, int position) = 0;
    // Sets the player's play switch; another player's play state changed.
    virtual void followTransport(bool play) = 0;
    // The host's transport started or stopped.
    virtual void transportStart() = 0;
    virtual void transportStop() = 0;
    // The groove as the bytes of a Standard MIDI File, for a drag out of the
    // editor (window thread); false when there is nothing to export.
    virtual bool exportGroove(std::vector<uint8_t>* /*bytes*/) { return false; }
};
