// One entry of the engine's parameter table: it maps a parameter index (the
// number by which the host, editor controls and controller assignments address a
// parameter) to a part, a parameter of that part and a program slot, with the
// flags and the callback that the parameter interface and the naming groups use.
// Entries are plain values, filled once when the instrument builds its table.
#pragma once

#include <functional>
#include <string>

class Part_c;

// Called with (entry index, owner, parameter id) after a value of the entry was
// written; the instrument binds it to one of its own operations.
using EPASCallback = std::function<void(int entryIndex, Part_c* owner, int parameterId)>;

class EPAS_c {
public:
    // Part codes fold the selection into the number: p (0..999) is part p and
    // selects it, 1000 + p is part p without selecting it, -1 the current part.
    static constexpr int kPartCodeStride = 1000;
    static constexpr int kCurrentPart = -1;

    int index = 0;     // resolves only where it equals its table position
    std::string name;  // empty: no name
    unsigned char namingFlag = 0;
    int part = 0;
    int slotGroup = 0;  // 1..8: id shifted by the group's selector; 0 none
    bool selectsPart = false;
    Part_c* owner = nullptr;  // not owned
    int parameterId = 0;
    unsigned char notAutomatable = 0;
    int groupNumber = -1;
    EPASCallback callback;
    // Entries of one tag (>= 0) share one operation that reads none of the
    // callback's arguments, so a refresh of every entry runs it once.
    int callbackTag = -1;

    // Fills the entry; a null name leaves it as it was.
    void define(int entryIndex, const char* entryName, unsigned char naming, int partCode,
                int group, Part_c* ownerPart, int id, unsigned char noAutomation, int number,
                EPASCallback operation = {}, int tag = -1);
    void setOwner(Part_c* ownerPart) { owner = ownerPart; }

    bool hasName() const { return !name.empty(); }
    bool hasCallback() const { return static_cast<bool>(callback); }
    // Runs the callback when there is one; false otherwise.
    bool invoke(int entryIndex) const;
};
