// SysGloBase_c: the base of a settings part whose whole parameter set (one
// program slot) is kept as one value of the settings store rather than in
// projects: the slot's program block as upper-case hex under the value name
// prefix + name. The set is loaded from the store on the engine's request or
// before the first change, and every change rewrites the whole value.
//
// Threads: a change on the audio thread is kept in the set and its write is
// left to the idle path (writePendingChange), since the store does file I/O.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "framework/base/parts/part.h"

class SysGloBase_c : public Part_c {
public:
    // The longest value name, terminating zero included; longer names are cut.
    static constexpr int kValueNameSize = 320;

    // The value name is prefix + name; with either missing there is none, and
    // nothing is read or written.
    SysGloBase_c(const char* prefix, const char* name);
    ~SysGloBase_c() override = default;

    // Loads the store's value first when the set was never loaded, keeping the
    // value just changed; then tells the part family and rewrites the whole
    // value. On the audio thread the write waits for writePendingChange.
    void parameterChanged(int slot, int param) override;

    // Reads the stored value into slot 0: parameters the value does not supply
    // (it is short, cut inside a value, or another set's block) keep their
    // defaults, and nothing is read beyond its bytes. True once a load found a
    // value; false without a set or a stored value.
    virtual bool loadFromRegistry();
    virtual bool isLoaded() const { return loaded_.load(); }

    // Runs the write of a change made on the audio thread, if one is waiting.
    // For the idle path; true when a write was waiting.
    bool writePendingChange();
    bool hasPendingChange() const { return writePending_.load(); }

    // Writes slot 0 as the store's value: the block, then zeros up to the
    // set's estimated slot size. False when nothing could be stored.
    bool writeToRegistry() const;

    const std::string& valueName() const { return valueName_; }

protected:
    // Runs after a stored value was read into slot 0 (by loadFromRegistry or
    // the load before a first write), changes made since kept; nothing here.
    virtual void onLoaded() {}

private:
    static constexpr uint64_t kAllParameters = ~uint64_t{0};
    // Bit p stands for parameter p; the top bit for every parameter from 63
    // on, so a change there in a larger set keeps them all; -1 sets every bit.
    static uint64_t changeBit(int param);
    // The load before the first write keeps the parameters changed since.
    bool loadKeeping(uint64_t changed);

    std::string valueName_;
    std::atomic<bool> loaded_{false};
    std::atomic<bool> writePending_{false};
    std::atomic<uint64_t> changedSinceLoad_{0};
};
