// DraggedFilePath_c: files the operating system dropped onto one of the
// editor's views, handed to the instrument's editor-data entry. The view name
// and tag say where they landed; the paths keep the order of the drop.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "framework/base/data/psu_data.h"

class DraggedFilePath_c final : public PSUData_i {
public:
    DraggedFilePath_c(std::string view, int32_t viewTag, std::vector<std::string> files)
        : viewName(std::move(view)), tag(viewTag), paths(std::move(files)) {}

    std::string viewName;
    int32_t tag;
    std::vector<std::string> paths;
};
