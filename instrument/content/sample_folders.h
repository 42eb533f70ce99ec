// SampleFolders: the instance's user sample folders (offered by the sample
// browsers) and search folders (where missing samples are looked for). Every
// instance in the host shares them through two process-wide lists: the first
// instance reads the user's list from "Samples.cfg" (or starts from the
// sixteen library folders when there is none) and later ones copy the shared
// lists. Every change goes to the shared lists at once, so they always hold
// what all instances did; an instance that goes leaves them as they are. An
// edit (an addition, a removal, a rename) applies to the shared list as it is
// then, never to this instance's older copy of it.
//
// "Samples.cfg" is written only with a change: an edited list by the idle
// path, which reports a failure while the instance lives; what the idle path
// has not written yet (and the defaults of a first start) when the instance
// goes, unless the file changed since this process last read or wrote it
// (another host process may have stored a list meanwhile). A failure there is
// only traced, since no box may open while the host closes the instance. The
// list is written only into the file of the content root it belongs to,
// whichever instance's root that is. A file that was read is never written
// back unchanged, so lines this reader cannot parse stay until the user edits
// the list; a file that could not be read (too large, unreadable) is left as
// it is too.
//
// Without a content root nothing is read or written and the lists start
// empty: the defaults would only name folders relative to the host's working
// folder.
#pragma once

#include <array>
#include <atomic>
#include <string>
#include <vector>

#include "framework/base/files/path.h"
#include "framework/base/files/user_sample_path.h"

class ContentFolders;

class SampleFolders {
public:
    using UserList = std::vector<UserSamplePath_c>;

    // One change of the user list: a folder added, or the folder as the
    // editor showed it removed or renamed to `name`.
    struct Edit {
        enum Kind { kAdd, kRemove, kRename };
        Kind kind = kAdd;
        UserSamplePath_c folder;
        TextString name;
    };

    static constexpr const char* kSaveError = "Could not save samples config file!";
    // The library's category folders, in sound "Type" order, then the loops.
    static constexpr int kDefaultCount = 16;

    // Fills the lists at construction: from the shared lists when another
    // instance filled them, else from the file or the defaults.
    void load(const ContentFolders& folders);
    // At destruction: writes to the file the change the idle path has not
    // written yet, when the file is as this process last saw it; a failure is
    // traced. False when it failed or the file was left as it is.
    bool save(const ContentFolders& folders);
    // On the idle path: writes an edited list to the file. False when the
    // write failed; failedFile then names the file.
    bool writePendingChange(const ContentFolders& folders);
    // The file the last failed write was meant for, as an error box's caption:
    // the text stays where it is while the instance lives.
    const char* failedFile() const { return failedFile_.data(); }
    // True when the user list is the user's (read, defaulted or edited).
    bool known() const { return known_; }
    // The sixteen default folders under `root`. When its pad library differs
    // from `folders`' the list is replaced by them, or by the list the new
    // root's "Samples.cfg" holds, and that file is the list's from then on;
    // otherwise the defaults only come with force. True when the list changed
    // folder.
    bool setDefaults(const Tool::Disk::Path_c& root, const ContentFolders& folders, bool force);
    // A whole list, also made the shared one, in place of every instance's.
    // The idle path then writes it to the file.
    void setUserFolders(const UserList& list);
    // An edit applied to the shared list as it is now, which this instance
    // then takes, with what other instances did to it meanwhile. A removal or
    // rename finds its folder by path and name, else by path alone (another
    // instance renamed it meanwhile); one that another instance removed
    // meanwhile changes nothing. The idle path then writes the list.
    void applyEdit(const Edit& edit);
    // The shared list as it now is, made this instance's.
    void followSharedList();
    // A folder where the user found a missing sample joins the search list,
    // here and in the shared one.
    void addSearchFolder(const Tool::Disk::Path_c& folder);
    // A folder the user added joins the user list: an addition as applyEdit
    // makes it.
    void addUserFolder(const UserSamplePath_c& entry) { applyEdit({Edit::kAdd, entry, {}}); }

    const UserList& userFolders() const { return user_; }
    const Tool::Disk::PathList& searchFolders() const { return search_; }
    // The first user folder, or an empty path.
    Tool::Disk::Path_c firstUserFolder() const;

    // The folders of a "Samples.cfg" text: a line each, ended by a line feed,
    // a carriage return or both; lines that do not parse skipped.
    static UserList parseList(const std::string& text);

private:
    // True when the file was read (lines that do not parse are skipped).
    bool readFile(const Tool::Disk::Path_c& file);
    // With the user-list lock held: writes the shared list (every instance's
    // edits) to the file and notes what the file now holds.
    bool writeFile(const Tool::Disk::Path_c& file);
    void append(const UserSamplePath_c& entry);
    // With the user-list lock held: the file of the content root the shared
    // list belongs to; this instance's root's for a list that belongs to
    // none yet (made while no root was known).
    Tool::Disk::Path_c listFile(const ContentFolders& folders) const;
    // Marks the user list, here and in the shared lists, as the user's.
    void markKnown();

    UserList user_;
    Tool::Disk::PathList search_;
    bool known_ = false;
    // The defaults of a first start (no file yet), written when the instance goes.
    bool defaultsUnsaved_ = false;
    // Set by an edit on the window thread, taken by the idle path.
    std::atomic<bool> writePending_{false};
    std::array<char, 1024> failedFile_{};
};
