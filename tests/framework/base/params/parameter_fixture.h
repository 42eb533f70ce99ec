// A lone parameter bound to a descriptor of its own, as a set binds its first
// program slot: lets the parameter tests define and read one parameter.
#pragma once

#include "framework/base/params/parameter.h"
#include "framework/base/params/parameter_descriptor.h"

struct BoundParameter {
    ParameterDescriptor descriptor;
    Parameter_c parameter;

    BoundParameter() { parameter.setDescriptor(&descriptor); }
    ~BoundParameter() { parameter.releaseDescriptor(); }
    BoundParameter(const BoundParameter&) = delete;
    BoundParameter& operator=(const BoundParameter&) = delete;

    Parameter_c* operator->() { return &parameter; }
};
