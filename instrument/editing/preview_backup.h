// PreviewBackup: what a pad or loop slot held before the librarian began to
// preview items in it, kept in a file of the content's temporary folder until
// the preview is taken (the file goes) or undone (the content comes back).
// A backup belongs to its target: a restore for another pad or slot leaves it.
#pragma once

#include "framework/base/files/path.h"

struct PreviewBackup {
    // The backup file; empty for a target that held nothing.
    Tool::Disk::Path_c file;
    // The pad or loop slot it was taken of; -1 while no preview runs.
    int target = -1;

    bool held() const { return target >= 0; }
    bool isFor(int t) const { return held() && target == t; }
    // The file goes and the backup is over.
    void discard();
};

// Creates a new empty file named `prefix` + a random number 0..32767 in
// `folder` (made when missing), without extension, in one step with the test
// that the name is free, so no other writer can take it in between; at most
// 29 names are tried. Empty when none could be made.
Tool::Disk::Path_c createBackupFile(const Tool::Disk::Path_c& folder, const char* prefix);
