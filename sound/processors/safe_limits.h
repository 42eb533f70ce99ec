// Limits for values that come from parameters, modulation or the signal. A
// value that is not a number fails every comparison, so each limit is written
// to send it to the lower bound: nothing downstream (an integer conversion, a
// filter coefficient) ever sees it.
#pragma once

template <class T>
inline T limitOrLow(T x, T low, T high) {
    if (!(x >= low)) return low;
    return x > high ? high : x;
}
