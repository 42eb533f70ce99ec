// PSUData_i: the destructor is defined here so that the payloads' type
// information has one home, which receivers rely on to tell the kinds apart.
#include "framework/base/data/psu_data.h"

PSUData_i::~PSUData_i() = default;
