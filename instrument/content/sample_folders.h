// SampleFolders: the instance's user sample folders (offered by the sample
// browsers) and search folders (where missing samples are looked for). Every
// instance in the host shares them through two process-wide lists: the first
// instance reads the user's list from "Samples.cfg" (or starts from the
// sixteen library folders when there is none) and later ones copy the shared
// lists; each instance writes its lists back to the shared ones and to
// "Samples.cfg" when it goes, so the last one to go decides the file.
//
// Without a content root nothing is read or written and the lists start
// empty: the defaults would only name folders relative to the host's working
// folder.
#pragma once

#include <vector>

#include "framework/base/files/path.h"
#include "framework/base/files/user_sample_path.h"

class ContentFolders;

class SampleFolders {
public:
    using UserList = std::vector<UserSamplePath_c>;

    static constexpr const char* kSaveError = "Could not save samples config file!";
    // The library's category folders, in sound "Type" order, then the loops.
    static constexpr int kDefaultCount = 16;

    // Fills the lists at construction: from the shared lists when another
    // instance filled them, else from the file or the defaults.
    void load(const ContentFolders& folders);
    // Writes the lists back to the shared ones and to the file; a file that
    // cannot be written is reported in an error box. False when it failed.
    bool save(const ContentFolders& folders) const;
    // The sixteen default folders under `root`. When its pad library differs
    // from `folders`' the list is replaced by them; otherwise only with force.
    // True when the list changed folder.
    bool setDefaults(const Tool::Disk::Path_c& root, const ContentFolders& folders, bool force);
    // The editor's edited list, also made the shared one.
    void setUserFolders(const UserList& list);

    const UserList& userFolders() const { return user_; }
    const Tool::Disk::PathList& searchFolders() const { return search_; }
    // The first user folder, or an empty path.
    Tool::Disk::Path_c firstUserFolder() const;

private:
    void readFile(const Tool::Disk::Path_c& file);
    void append(const UserSamplePath_c& entry);

    UserList user_;
    Tool::Disk::PathList search_;
};
