// What a thread holds that no box may stay open under. A dialog waits for the
// person in front of the screen, for as long as they take; a lock held over
// it would keep the host's other requests (its save of the project among
// them) waiting as long. So the holder registers what it holds for its
// thread, and every box the presenter shows lets go of it for the box's
// length and takes it back after. What the holder guards may have been
// changed meanwhile: a caller that acts on the answer asks
// stateKeptOverLastDialog, and checks what its question was about.
#pragma once

namespace vintrel::os {

// What a hold found of what it guards once taken back after a box, from
// least to most: a part of it replaced (a pad's edit) leaves work on the
// rest standing, the whole of it replaced (another kit, the host's project)
// leaves nothing a piece of work had begun on.
enum class FoundAfterDialog { kUnchanged, kPartReplaced, kWholeReplaced };

class HeldOverDialogs_i {
public:
    virtual ~HeldOverDialogs_i() = default;
    // Lets go of what the calling thread holds, for a dialog's length.
    virtual void letGoForDialog() = 0;
    // Takes it back after the dialog, waiting as long as that takes, and
    // says how much of what it guards was replaced while it was let go of.
    virtual FoundAfterDialog takeBackAfterDialog() = 0;
};

// Registers `held` for the calling thread for the scope's life. Scopes nest;
// the last registered is let go of first and taken back last.
class HoldOverDialogs {
public:
    explicit HoldOverDialogs(HeldOverDialogs_i& held);
    ~HoldOverDialogs();
    HoldOverDialogs(const HoldOverDialogs&) = delete;
    HoldOverDialogs& operator=(const HoldOverDialogs&) = delete;

private:
    bool registered_;
};

// The presenter's scope around each box: everything the calling thread
// registered is let go of at its start and taken back at its end. A gap
// opened inside another (a box that asks a question of its own) changes
// nothing more.
class DialogGap {
public:
    DialogGap();
    ~DialogGap();
    DialogGap(const DialogGap&) = delete;
    DialogGap& operator=(const DialogGap&) = delete;
};

// False when, at the end of the calling thread's latest box, something it had
// let go of was found changed; true when nothing was (or nothing was held).
bool stateKeptOverLastDialog();

// False when, at the end of the calling thread's latest box, the whole of
// something it had let go of was found replaced; a part's change keeps it.
bool wholeStateKeptOverLastDialog();

// Watches the calling thread's boxes from its construction on. A piece of
// work that asks several questions on its way (a kit load asking for each
// missing sample) learns whether any of them found the whole of what it had
// let go of replaced, and so whether it is still working on the state it
// began with. A part replaced meanwhile (a pad's load, a loop's) is an edit
// of that state: the work goes on.
class DialogWatch {
public:
    DialogWatch();
    // True once a box of this thread, since construction, ended with the
    // whole of something it had let go of replaced.
    bool stateReplaced() const;

private:
    unsigned changesAtStart_;
};

}  // namespace vintrel::os
