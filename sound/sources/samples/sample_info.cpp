// SampleInfo_c: the id arithmetic and the state changes of a zone's sharing record.
#include "sound/sources/samples/sample_info.h"

namespace {

std::unique_ptr<std::string> copyOf(const std::unique_ptr<std::string>& text) {
    // Deep copy, so each record owns its own name and destroying one leaves the other's name
    // valid.
    return text ? std::make_unique<std::string>(*text) : nullptr;
}

}  // namespace

SampleInfo_c::SampleInfo_c(const SampleInfo_c& other)
    : fileName_(copyOf(other.fileName_)), value_(other.value_), id_(other.id_) {}

SampleInfo_c& SampleInfo_c::operator=(const SampleInfo_c& other) {
    if (this == &other) return *this;
    fileName_ = copyOf(other.fileName_);
    value_ = other.value_;
    id_ = other.id_;
    return *this;
}

bool SampleInfo_c::operator==(const SampleInfo_c& other) const {
    // When both names exist they compare by text; otherwise the pointers compare equal only when
    // both are null.
    const bool sameName = fileName_ && other.fileName_ ? *fileName_ == *other.fileName_
                                                       : fileName_ == other.fileName_;
    return id_ == other.id_ && value_ == other.value_ && sameName;
}

void SampleInfo_c::assign(const SampleInfo_c& other) {
    id_ = other.id_;
    fileName_ = copyOf(other.fileName_);
}

void SampleInfo_c::setId(int set, int zone, int state) {
    // Example: set 2, zone 5, state 1 give 8021. getSet gives 2, getZone gives 8021 / 4 - 2000 =
    // 5, and getState gives 1. The parts come back only while zone stays below 1000 and state
    // below 4.
    id_ = set * 4000 + zone * 4 + state;
}

void SampleInfo_c::setFileName(const char* text) {
    if (text == nullptr) {
        fileName_.reset();
    } else {
        fileName_ = std::make_unique<std::string>(text);
    }
}

void SampleInfo_c::setState(int state, WaveSample_c* value) {
    // Replaces only the low state part: 8021 marked borrowed becomes 8021 - 1 + 2 = 8022.
    id_ = id_ - getState() + state;
    value_ = value;
}
