// The byte program of the engine-operations fuzz target: each operation is an
// opcode byte followed by its argument bytes, so that the seed program can
// write programs the target reads the same way. Missing bytes read as 0.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace fuzzing {

enum class EngineOp : uint8_t {
    Save,         // engine, name, rating
    Overwrite,    // engine, name, rating
    Remove,       // engine, name
    SetCriteria,  // engine, list, name, name operator, rating, rating operator, match all
    Results,      // engine, list
    Recreate,     // engine
    Count,
};

constexpr int kEngines = 3;
// Few names, so that saves, overwrites and removals meet.
constexpr const char* kNames[] = {"kick", "Kick", "snare", "hat", "KICK 2", "clap", "ab", "abc"};
constexpr int kNameCount = sizeof(kNames) / sizeof(kNames[0]);

class EngineOpReader {
public:
    EngineOpReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool done() const { return next_ >= size_; }
    uint8_t byte() { return next_ < size_ ? data_[next_++] : 0; }

private:
    const uint8_t* data_;
    size_t size_;
    size_t next_ = 0;
};

// Appends one operation to a seed program.
inline void writeEngineOp(std::vector<uint8_t>& program, EngineOp op, std::vector<uint8_t> args) {
    program.push_back(static_cast<uint8_t>(op));
    program.insert(program.end(), args.begin(), args.end());
}

}  // namespace fuzzing
