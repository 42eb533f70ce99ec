// PythonRandom: the Mersenne Twister seeded and drawn exactly as Python's
// random.Random(int), so that fixtures a Python script describes (the peers'
// groove and kit) come out with the same numbers when made in C++.
#pragma once

#include <array>
#include <cstdint>

namespace tools {

class PythonRandom {
public:
    // random.Random(seed) for a seed of 0 .. 2^32 - 1.
    explicit PythonRandom(uint32_t seed);

    // random.random(): 53 bits in [0, 1).
    double random();
    // random.uniform(a, b).
    double uniform(double a, double b) { return a + (b - a) * random(); }

private:
    static constexpr int kWords = 624;

    uint32_t next();
    void twist();

    std::array<uint32_t, kWords> state_{};
    int index_ = kWords;
};

}  // namespace tools
