// CmdRecord: one command that crosses threads through a CmdBuffer_c.
// A small fixed record copied by value; a record may own the object or text it
// points to, in which case it carries the function that frees them so that a
// queue can release whatever it refuses or drops.
#pragma once

#include <cstdint>
#include <memory>

struct CmdRecord;

// Frees what a record owns (its data and/or text pointer).
using CmdReleaseFn = void (*)(CmdRecord& record);

struct CmdRecord {
    uint8_t code = 0;  // command letter; 0 = empty, never queued, skipped when found
    int16_t first = 0;
    int16_t second = 0;
    int16_t third = 0;
    void* data = nullptr;        // object or heap text belonging to the command
    const void* text = nullptr;  // second pointer: a text or a pointer to a value
    uint8_t midi[4] = {0, 0, 0, 0};
    // Null when the record owns nothing; otherwise frees data/text. Ownership
    // travels with the record: the queue frees it when it refuses or drops the
    // record, the consumer after handling a popped one.
    CmdReleaseFn release = nullptr;

    // Frees what the record owns (once) and forgets the owned pointers.
    void releaseOwned();

    // Hands a heap text to the record as its data pointer, owned by it.
    void ownDataText(std::unique_ptr<char[]> textData);
};

// Equal when every command field matches; any two program changes ('I') are
// equal whatever their arguments, so a newer one can replace a queued one.
// The release function is not part of a command's identity.
bool operator==(const CmdRecord& a, const CmdRecord& b);

// Frees a heap text held in data (the release of ownDataText).
void releaseDataText(CmdRecord& record);

// True when `dropped` owns a pointer that `kept` still holds: two equal records
// share their pointers, and the one kept in the queue keeps them alive.
bool sharesOwnedData(const CmdRecord& dropped, const CmdRecord& kept);
