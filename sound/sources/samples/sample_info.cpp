// SampleInfo_c: the id arithmetic and the state changes of a zone's sharing record.
#include "sound/sources/samples/sample_info.h"

void SampleInfo_c::assign(const SampleInfo_c& other) {
    id_ = other.id_;
    fileName_ = other.fileName_;
}

void SampleInfo_c::setId(int set, int zone, int state) {
    id_ = set * 4000 + zone * 4 + state;
}

void SampleInfo_c::setFileName(const char* text) {
    if (text == nullptr) {
        fileName_.reset();
    } else {
        fileName_ = text;
    }
}

void SampleInfo_c::setState(int state, WaveSample_c* value) {
    id_ = id_ - getState() + state;
    value_ = value;
}
