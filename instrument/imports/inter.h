// Inter_c: the base of the foreign-kit importers. It opens the kit file for
// reading as bytes and hands it to the derived importer's parse, which reads
// it into a list of its own; apply then sets what was read. A file that does
// not open, or holds nothing for a pad, is never applied: the loader keeps
// the kit as it was.
#pragma once

#include "framework/base/files/disk.h"

class Synth;

class Inter_c {
public:
    explicit Inter_c(Synth& owner) : owner(owner) {}
    virtual ~Inter_c() = default;
    Inter_c(const Inter_c&) = delete;
    Inter_c& operator=(const Inter_c&) = delete;

    // Reads the file when the path is given and it opens, without changing
    // the instrument; true when what it holds gives a pad.
    virtual bool open(const char* path);
    // Sets what open read through the instrument's parameter interface.
    virtual void apply() = 0;

protected:
    // Reads the open file into the importer's list; true when it gives a pad.
    virtual bool parse() = 0;

    Disk_c file;
    Synth& owner;
};
