// Tool_c: the common base of the framework's utility objects (the disk access,
// timers, note tables). It only gives them a virtual destructor, so that they can
// be owned and destroyed through the base.
#pragma once

class Tool_c {
public:
    Tool_c() = default;
    virtual ~Tool_c() = default;
    Tool_c(const Tool_c&) = default;
    Tool_c& operator=(const Tool_c&) = default;
};
