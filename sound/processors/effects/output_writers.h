// The effects' output primitives as block-kernel policies. The plain effect
// adds what its kernel hands on; the insert form stores it; the send form
// stores it with the dry part weighted (OutputForm). A kernel is a template
// over one writer, chosen once per block by withDryWetWriter or
// withSampleWriter, so the sample loop carries no virtual call and no branch
// for the form. Each writer moves its cursor on by one sample, like
// Part_c::mixSample and Part_c::putSample.
#pragma once

#include "sound/processors/effects/effect_forms.h"

namespace output_writers {

// mixDryWet of the plain effect: dry + wet added.
struct AddDryWet {
    void operator()(float*& cursor, float dry, float wet) const { *cursor++ += dry + wet; }
};
// The insert form: dry + wet stored.
struct StoreDryWet {
    void operator()(float*& cursor, float dry, float wet) const { *cursor++ = dry + wet; }
};
// The send form: dry × dry scale + wet stored.
struct StoreScaledDryWet {
    float dryScale;
    void operator()(float*& cursor, float dry, float wet) const {
        *cursor++ = dry * dryScale + wet;
    }
};

// mixSample of the plain effect, and of the forms that store.
struct AddSample {
    void operator()(float*& cursor, float x) const { *cursor++ += x; }
};
struct StoreSample {
    void operator()(float*& cursor, float x) const { *cursor++ = x; }
};

// Runs body(writer) with the dry/wet writer of the form.
template <class Body>
void withDryWetWriter(const OutputForm& form, Body&& body) {
    if (!form.stores) {
        body(AddDryWet{});
    } else if (form.dryScale == 1.0f) {
        body(StoreDryWet{});
    } else {
        body(StoreScaledDryWet{form.dryScale});
    }
}

// Runs body(writer) with the single-value writer of the form.
template <class Body>
void withSampleWriter(const OutputForm& form, Body&& body) {
    if (form.stores) {
        body(StoreSample{});
    } else {
        body(AddSample{});
    }
}

}  // namespace output_writers
