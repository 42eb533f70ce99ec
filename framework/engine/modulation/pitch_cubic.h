// The engine's cubic for 2^y over y in -1..1, in double. Envelopes scale
// their stage times with it, and voices take pitch factors from its fourth
// power: 2^(4y), where 1.0 means four octaves up. One polynomial everywhere,
// so every voice bends pitch the same way on every machine.
#pragma once

inline double pitchCubic(double y) {
    return ((0.05362607007876781 * y + 0.2480732860777168) * y + 0.695218770961068) * y + 1.0;
}

// 2^(4y): the frequency factor of a pitch-modulation value y.
inline double pitchFactorCubic(double y) {
    const double p = pitchCubic(y);
    const double p2 = p * p;
    return p2 * p2;
}
