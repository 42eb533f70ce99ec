// Curved segments as straight pieces, and time modulation of the envelopes.
#include "framework/engine/modulation/envelope.h"

#include <algorithm>
#include <cmath>

#include "framework/engine/modulation/pitch_cubic.h"

namespace {

// Where a curved segment stands after the share r (0..1) of its pieces.
double curveShape(double r, double c) {
    // c 1.5 gives r², slow then steep; c 0.5 gives 1 - (1 - r)², fast then flat; c 1 gives r
    // itself, a straight line.
    if (c > 1.0) return std::pow(r, 1.0 / (2.0 - c));
    return 1.0 - std::pow(1.0 - r, 1.0 / c);
}

}  // namespace

void Envelope_c::noteOn(int programSlot, Note_c n, bool keepLevel, bool keepPhase) {
    Part_c::noteOn(programSlot, n, keepLevel, keepPhase);
    // Stale pieces from an earlier note must not be stepped into by nextPiece.
    if (!keepPhase) {
        pieceCursor = 0;
        pieceCount = 0;
    }
}

float Envelope_c::modulateTime(float t, int input) const {
    // The input is halved and limited to -1..1 before pitchCubic; the fourth power of its result
    // multiplies t.
    const double x = std::clamp(modulationInput(input) * 0.5, -1.0, 1.0);
    const double p = pitchCubic(-x);
    const double p2 = p * p;
    return static_cast<float>(std::max(t * p2 * p2, 0.0));
}

void Envelope_c::planCurvedSegment(float a, int32_t n, float c) {
    // k is the number of control steps per piece: a control rate of 2000 Hz gives 25.
    const int k = static_cast<int>(sampleRate * kPieceSeconds);
    if (k < 1 || !bound) {
        pieceCount = 0;
        pieceCursor = 0;
        return;
    }
    const float h = cellValue();
    int count = 1;
    if (std::fabs(h - a) > kStraightDistance) {
        // Pieces of about k steps each: 400 steps at k = 25 give 16 pieces. A segment that is
        // already near its target uses one piece.
        count = static_cast<int>(static_cast<double>(n) / k + 0.5);
    }
    count = std::clamp(count, 1, kMaxPieces);
    // Steps just below 1/count, so the last piece ends at curveShape(0.999999), just short of the
    // full distance.
    const double step = 0.999999 / count;
    float previous = h;
    int32_t given = 0;
    for (int i = 0; i < count; ++i) {
        const double u = curveShape((i + 1) * step, c);
        const float v = static_cast<float>(h + (a - h) * u);
        // The remaining steps are shared over the remaining pieces, at least 1 each: 10 steps over
        // 3 pieces give 3, 3 and 4.
        const int32_t ticks = std::max<int32_t>((n - given) / (count - i), 1);
        // Each piece's increment carries the value from the end of the previous piece to v.
        pieces[i] = {v, (v - previous) / static_cast<float>(ticks), ticks};
        previous = v;
        given += ticks;
    }
    pieceCount = count;
    pieceCursor = 0;
    writeSegment(pieces[0].increment, pieces[0].ticks);
}

bool Envelope_c::nextPiece() {
    // Returns false at the last planned piece, or when nothing is planned.
    if (pieceCursor + 1 >= pieceCount) return false;
    ++pieceCursor;
    writeSegment(pieces[pieceCursor].increment, pieces[pieceCursor].ticks);
    return true;
}

void Envelope_c::planStraightSegment(float increment, int32_t ticks) {
    // Clears the pieces so that nextPiece reports the segment complete.
    pieceCount = 0;
    pieceCursor = 0;
    writeSegment(increment, ticks);
}

void Envelope_c::endEnvelope(int endStage) {
    pieceCount = 0;
    pieceCursor = 0;
    finish(endStage);
}

int32_t Envelope_c::fixedStageTicks(int s, int endStage) const {
    // The negated comparison also rejects a NaN sample rate.
    if (!canRun() || !(sampleRate > 0.0f) || s < 0) return 0;
    if (s >= endStage) return kEndlessTicks;
    return -1;
}

void Envelope_c::startStages(bool keepLevel, bool keepPhase, float startLevel) {
    if (!canRun()) return;
    if (!keepLevel) setCellValue(startLevel);
    if (!keepPhase) {
        // Cleared before entering stage 0, so a restarted envelope is no longer treated as ended.
        finished = false;
        enterStage(0);
    }
}

void Envelope_c::advanceStages(int lastRunning, int endStage) {
    if (!canRun()) return;
    // After the fade of damp, the rest of the interrupted segment still plays.
    if (nextPiece()) return;
    // A stage below 0 is never advanced; it ends.
    if (stage >= 0 && stage < lastRunning) {
        enterStage(stage + 1);
        return;
    }
    endEnvelope(endStage);
}
