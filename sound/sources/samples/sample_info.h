// SampleInfo_c: the sharing record of one zone of the sample pool. Zones that
// load the same file share one copy of its samples; the record tells which
// zone it is (set, zone), the file the data came from, and whether the zone
// owns its data alone, owns data that other zones borrow, or borrows another
// zone's data. It is a plain value: every copy owns its own file name.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

class WaveSample_c;

class SampleInfo_c {
public:
    // The states a record is in (3 is not used).
    static constexpr int kOwn = 0;       // own data, not shared
    static constexpr int kShared = 1;    // own data that other zones borrow
    static constexpr int kBorrowed = 2;  // data borrowed from another zone

    SampleInfo_c() = default;
    SampleInfo_c(const SampleInfo_c& other);
    SampleInfo_c& operator=(const SampleInfo_c& other);
    SampleInfo_c(SampleInfo_c&&) noexcept = default;
    SampleInfo_c& operator=(SampleInfo_c&&) noexcept = default;
    ~SampleInfo_c() = default;

    // Takes the id and the file name of `other`, not its value.
    void assign(const SampleInfo_c& other);
    // id = set * 4000 + zone * 4 + state.
    void setId(int set, int zone, int state);
    // Keeps a copy of the text, or none for null.
    void setFileName(const char* text);
    void markShared() { setState(kShared, nullptr); }
    void markBorrowed(WaveSample_c* owner) { setState(kBorrowed, owner); }
    void markOwn() { setState(kOwn, nullptr); }

    int getId() const { return id_; }
    int getSet() const { return id_ / 4000; }
    int getZone() const { return id_ / 4 - getSet() * 1000; }
    int getState() const { return id_ % 4; }
    // The file name, or null when there is none.
    const char* getFileName() const { return fileName_ ? fileName_->c_str() : nullptr; }
    // For a borrowed record the zone whose data are borrowed, else null.
    WaveSample_c* getValue() const { return value_; }
    bool isOwn() const { return getState() == kOwn; }
    bool isLinked() const { return getState() != kOwn; }
    bool isShared() const { return getState() == kShared; }
    bool isBorrowed() const { return getState() == kBorrowed; }

    // Equal ids, values and file names (texts compared, not their places).
    bool operator==(const SampleInfo_c& other) const;

private:
    void setState(int state, WaveSample_c* value);

    // Every zone holds a record and most have no file: the name sits behind
    // one pointer, null when there is none.
    std::unique_ptr<std::string> fileName_;
    WaveSample_c* value_ = nullptr;
    int32_t id_ = 0;
};
