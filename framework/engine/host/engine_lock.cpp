// EngineLock: the scope that takes and releases it.
#include "framework/engine/host/engine_lock.h"

EngineLock::Scope::Scope(EngineLock& lock, bool wait)
    : lock_(lock), held_(wait ? lock.lock_.lock() : lock.lock_.tryLock()) {}

EngineLock::Scope::~Scope() {
    if (held_) lock_.lock_.unlock();
}
