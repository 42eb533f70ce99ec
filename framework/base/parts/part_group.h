// PartGroup_c: the root of the part family. A group forwards sample-rate
// changes, suspend and resume, resets, parameter notifications and notes to up
// to 64 child parts that it observes (it never owns or deletes them). Notes and
// damping reach only the children that are active. Most parts (zones,
// modules) have no children: the table of child pointers is made by the first
// setChild, so they do not carry it.
#pragma once

#include <memory>

#include "framework/base/parts/note.h"
#include "framework/base/system/os_lib.h"

class Part_c;
class PartEngine_i;

class PartGroup_c {
public:
    static constexpr int kMaxChildren = 64;

    PartGroup_c() = default;
    virtual ~PartGroup_c() = default;
    PartGroup_c(const PartGroup_c&) = delete;
    PartGroup_c& operator=(const PartGroup_c&) = delete;

    // Stores the rate and its guarded inverse, then tells every child.
    virtual void setSampleRate(float rate);
    virtual void suspend();
    virtual void resume();
    virtual void resetToDefaults();
    // parameterChanged(programSlot, -1) on every child.
    virtual void allParametersChanged(int programSlot);
    // To every active child, each with its own copy of the note.
    virtual void noteOn(int programSlot, Note_c note, bool keepLevel, bool keepPhase);
    virtual void noteOff(int programSlot, Note_c note);
    // Fades every active child out within about 5 ms.
    virtual void damp();

    // The index is limited to 0..63; the child count grows to index + 1.
    // Construction and binding only (the first call allocates); nothing
    // changes when the table cannot be had.
    void setChild(int index, Part_c* part);
    // The child at the index limited to 0..63 (a negative index gives child 0);
    // null while the group has none.
    Part_c* getChild(int index) const;
    int getChildCount() const { return childCount; }

    PartEngine_i* getSynth() const { return synth; }
    float getSampleRate() const { return sampleRate; }
    float getInverseSampleRate() const { return inverseSampleRate; }

protected:
    PartEngine_i* synth = nullptr;  // not owned
    OsLib_c osLib;
    float sampleRate = -1.0f;
    float inverseSampleRate = -1.0f;
    // kMaxChildren entries, made by the first setChild; the parts are not owned.
    std::unique_ptr<Part_c*[]> children;
    int childCount = 0;

private:
    // Runs f on every non-null child; with activeOnly, only on active children.
    template <typename F>
    void forEachChild(bool activeOnly, F f);
};
