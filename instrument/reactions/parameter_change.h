// ParameterChange: one change the instrument reacts to: parameter p of part
// owner in program slot n, p = -1 for all of the slot's parameters at once.
#pragma once

class Part_c;

struct ParameterChange {
    int n;
    const Part_c* owner;
    int p;

    // The change concerns parameter `index` of `part`: it names it, or it is
    // a whole slot's change, whichever part reported it.
    bool matches(int index, const Part_c* part) const {
        return p == -1 || (p == index && owner == part);
    }
    bool is(int index, const Part_c* part) const { return p == index && owner == part; }
    bool isIn(int first, int last, const Part_c* part) const {
        return owner == part && p >= first && p <= last;
    }
};
