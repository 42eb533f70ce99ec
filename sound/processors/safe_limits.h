// Limits for values that come from parameters, modulation or the signal. A
// value that is not a number fails every comparison, so each limit is written
// to send it to the lower bound: nothing downstream (an integer conversion, a
// filter coefficient) ever sees it.
#pragma once

// Written as two selects so that sample loops using it still vectorise.
template <class T>
inline T limitOrLow(T x, T low, T high) {
    const T above = x > low ? x : low;
    return above < high ? above : high;
}
