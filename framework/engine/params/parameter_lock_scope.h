// ParameterLockScope: the bracket around one parameter write of the engine.
// Writes nest (a reaction to a change writes further parameters), and only the
// outermost write of a thread takes the part's parameter lock, which keeps
// the part's rendering off half-written values; the nested ones run under it.
// The depth and the record of whether the lock was taken are kept per thread,
// so that writes on two threads (the editor's and the audio thread's MIDI
// controllers) never release or skip each other's lock.
//
// The audio thread only tries the lock and, while it is busy, writes anyway:
// it must not wait, and a controller move is worth more than the rare torn
// read. Other threads wait up to the lock's bound; a write whose wait ended
// without the lock is not made.
#pragma once

class Lock_c;

class ParameterLockScope {
public:
    // Raises this thread's depth. When it was 0, takes `lock` (which may be
    // null: a write that needs no lock).
    explicit ParameterLockScope(Lock_c* lock);
    // Lowers the depth; the outermost scope releases the lock it took.
    ~ParameterLockScope();
    // False for an outermost write off the audio thread that did not get its
    // lock within the wait: it is to change nothing.
    bool mayWrite() const { return mayWrite_; }
    ParameterLockScope(const ParameterLockScope&) = delete;
    ParameterLockScope& operator=(const ParameterLockScope&) = delete;

    // This thread's nesting depth: 0 outside every write.
    static int depth();
    // True when this thread's outermost write holds its lock.
    static bool holdsLock();

private:
    bool mayWrite_ = true;
};
