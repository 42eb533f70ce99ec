// Inter_c: the base of the foreign-kit importers. It opens the kit file for
// reading as bytes and hands it to the derived importer's parse; a file that
// does not open is passed over without a message.
#pragma once

#include "framework/base/files/disk.h"

class Synth;

class Inter_c {
public:
    explicit Inter_c(Synth& owner) : owner(owner) {}
    virtual ~Inter_c() = default;
    Inter_c(const Inter_c&) = delete;
    Inter_c& operator=(const Inter_c&) = delete;

    // Parses the file when the path is given and the file opens; false when not.
    virtual bool open(const char* path);

protected:
    virtual void parse() = 0;

    Disk_c file;
    Synth& owner;
};
