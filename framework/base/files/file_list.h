// FileList_c: the sorted names of the preset files (or preset folders) of one
// folder, for choosing a preset by index, finding a file's index and naming a
// program after a file. A list made by the default constructor has no room for
// names and answers as an empty list; a list given a capacity scans for real.
#pragma once

#include <vector>

#include "framework/base/files/disk.h"
#include "framework/base/text/text_string.h"

class FileList_c {
public:
    static constexpr int kMaxExtensions = 16;
    // Longer lists keep the order of the file system.
    static constexpr int kMaxSortedNames = 256;

    // Codes of locate.
    static constexpr int kNoPath = -1;
    static constexpr int kNoStorage = -2;
    static constexpr int kNotFound = -3;
    static constexpr int kEmptyPath = -4;

    FileList_c() = default;
    // Room for `capacity` names, each kept to maxNameLength - 1 characters.
    FileList_c(int capacity, int maxNameLength);
    virtual ~FileList_c() = default;

    // The extensions of the listed files (the list is copied; at most 16 kept).
    // With one, names are shown and located without their extension.
    void setExtensions(const char* const* extensions);
    // Adds a last entry "Layer" behind the scanned names.
    void setExtraLayerEntry(bool on) { extraLayerEntry_ = on; }

    void clear();
    void scanFolder(const char* folder, bool foldersMode);
    int getCount() const { return count_; }
    // An empty text without capacity; null outside the slots; the name, or
    // "uninitialized" for a free slot.
    const char* getName(int index) const;
    // Folder, '/', name and the first extension; null outside the slots, for a
    // free slot, without a folder, or when the path would not fit whole.
    const char* getPath(int index);
    // The index of the last entry equal to the path's name without case, or one
    // of the codes above.
    int locate(const char* path, bool foldersMode);

private:
    bool hasStorage() const { return capacity_ > 0; }
    void fill(bool foldersMode);
    void cutExtensions();
    void addName(const TextString& name);
    int lastIndexOf(const TextString& name) const;
    const char* const* extensionList() const { return extensionPointers_.data(); }

    Disk_c disk_;
    int capacity_ = 0;
    int maxNameLength_ = 0;
    std::vector<TextString> names_;
    char pathBuffer_[Disk_c::kPathSize] = {};
    char folder_[Disk_c::kPathSize] = {};
    int count_ = 0;
    StringList extensions_;
    std::vector<const char*> extensionPointers_{nullptr};
    bool extraLayerEntry_ = false;
};
