// The buses of one block of a stereo-kernel effect: the output's stereo write
// positions (taken first: in place, mono content is then already widened to
// both sides) and the input's stereo read positions (mono content gives its
// one channel twice). In place, the in and out pointers are the same.
#pragma once

#include "framework/engine/buses/in_buffer2.h"

struct StereoBlock {
    float* inL = nullptr;
    float* inR = nullptr;
    float* outL = nullptr;
    float* outR = nullptr;

    // False, with nothing to process, when either bus cannot give them.
    bool take(InBuffer2_c& input, InBuffer2_c& output, int frames) {
        return output.getStereoWritePointers(&outL, &outR, frames) &&
               input.getStereoReadPointers(&inL, &inR, frames);
    }
};
