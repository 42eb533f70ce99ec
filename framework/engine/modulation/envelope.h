// Envelope_c: the base of the envelopes. It adds curved segments, planned as
// up to 32 straight pieces that the owner steps through, and the modulation
// of stage times by the part's modulation inputs. The envelopes derived from
// it define the parameters and the stage sequence.
#pragma once

#include <cstdint>

#include "framework/engine/modulation/modulator.h"

class Envelope_c : public Modulator_c {
public:
    static constexpr int kMaxPieces = 32;
    // A segment whose value is this close to its target is one straight piece.
    static constexpr float kStraightDistance = 0.02f;
    // Each piece of a curved segment lasts about this long.
    static constexpr double kPieceSeconds = 0.0125;

    struct Piece {
        float value = 0.0f;      // the value at the end of the piece
        float increment = 0.0f;  // per control step
        int32_t ticks = 0;
    };

    Envelope_c() = default;
    ~Envelope_c() override = default;

    // The part's note start; a restarted phase forgets the planned pieces.
    void noteOn(int programSlot, Note_c note, bool keepLevel, bool keepPhase) override;

    // t scaled by about 2^(-2 × input n), the input limited to -2..2 (so from
    // 16 to 1/16); never below 0.
    virtual float modulateTime(float t, int input) const;

    // Plans the segment from the owner's current value to target over ticks
    // control steps with curve c (0 < c < 2: 1 straight, below 1 fast then
    // flat, above 1 slow then steep) and writes its first piece into the
    // cells. Nothing is planned below one piece per 12.5 ms of control rate.
    void planCurvedSegment(float target, int32_t ticks, float curve);
    // Moves on to the next planned piece and writes it into the cells; false
    // when the segment is complete.
    bool nextPiece();
    // Enters stage 0 again from the current value, so that stage times see
    // modulation inputs the owner added after the note start. Only when bound
    // and playing a row.
    void startAtFirstStage() { startStages(true, false, 0.0f); }

    int getPieceCount() const { return pieceCount; }
    int getPieceCursor() const { return pieceCursor; }
    const Piece& getPiece(int i) const { return pieces[i < 0 || i > kMaxPieces ? 0 : i]; }

protected:
    // Enters stage s of the envelope's sequence; nothing in the base.
    virtual void enterStage(int /*s*/) {}
    // The common note start of the envelopes, once the part has started its
    // note: with a row and cells, the value starts at startLevel unless
    // keepLevel, and the stages restart from 0 unless keepPhase.
    void startStages(bool keepLevel, bool keepPhase, float startLevel);
    // The common segment change of the envelopes that finish their pieces
    // after damping: the next piece; else, from stages 0 .. lastRunning - 1,
    // the next stage; else the end (endStage).
    void advanceStages(int lastRunning, int endStage);
    // The length every stage s has whatever its time: 0 without a row, cells
    // or control rate (and before stage 0), endless from endStage on; -1 when
    // the stage's own time decides.
    int32_t fixedStageTicks(int s, int endStage) const;
    // The end of the envelope (Modulator_c::finish), with no piece left.
    void endEnvelope(int endStage);
    // A segment of one straight piece: the given increment for ticks steps.
    void planStraightSegment(float increment, int32_t ticks);

    Piece pieces[kMaxPieces + 1];
    int pieceCount = 0;
    int pieceCursor = 0;
};
