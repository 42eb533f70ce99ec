// The two note values of the engine: a key with a velocity, and the same with a
// MIDI channel. Every note start and end travels as one of these, copied by value
// from the MIDI intake down to the parts of a voice; the virtual operations let a
// part validate or clamp either kind through the same calls.
#pragma once

class Note_c {
public:
    static constexpr int kMinKey = 0;
    static constexpr int kMaxKey = 127;
    static constexpr int kMaxVelocity = 127;

    int key = -1;
    int velocity = -1;

    Note_c() = default;
    Note_c(int k, int v) : key(k), velocity(v) {}
    Note_c(const Note_c&) = default;
    Note_c& operator=(const Note_c&) = default;
    virtual ~Note_c() = default;

    // A plain note has no channel: it ignores this form and stays as it is.
    virtual Note_c& set(int k, int v, int channel);
    // Stores key and velocity and leaves the note clamped (see `limit`).
    virtual Note_c& set(int k, int v);
    // Every field back to -1.
    virtual void reset();
    // A note start: key 0..127 and velocity 1..127.
    virtual bool isValidNoteOn() const;
    // A note start or end: key 0..127 and velocity 0..127.
    virtual bool isValid() const;
    // Key into 0..127, velocity into 1..127.
    virtual void clampNoteOn();
    // Key into 0..127, velocity into 0..127.
    virtual void clamp();
    virtual void limitNoteOn() { clampNoteOn(); }
    virtual void limit() { clamp(); }
};

// A note that still knows its MIDI channel (0..15; callers searching by channel
// treat 16 as any channel, which never passes the clamps).
class NoteC_c : public Note_c {
public:
    static constexpr int kMaxChannel = 15;

    int channel = -1;

    NoteC_c() = default;
    NoteC_c(int k, int v, int c) : Note_c(k, v), channel(c) {}

    using Note_c::set;
    NoteC_c& set(int k, int v, int c) override;
    void reset() override;
    bool isValidNoteOn() const override;
    bool isValid() const override;
    void clampNoteOn() override;
    void clamp() override;
};
