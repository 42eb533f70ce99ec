// ParameterTarget: what a parameter index resolves to through the parameter
// table: the part object that owns the parameter, the parameter's number in
// that part's set, the program slot (part) it addresses, and the entry's
// naming flag. An index that does not resolve has no owner and id -1.
#pragma once

class Part_c;

struct ParameterTarget {
    Part_c* owner = nullptr;
    int id = -1;
    int part = -1;
    int namingFlag = 0;

    bool resolved() const { return owner != nullptr && id >= 0; }
};
