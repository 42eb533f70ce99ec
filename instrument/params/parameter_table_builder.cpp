// ParameterTableBuilder: the running id of the table's build.
#include "instrument/params/parameter_table_builder.h"

#include <cstdarg>
#include <cstdio>
#include <stdexcept>

void ParameterTableBuilder::expectNext(int id) const {
    // The message gives the id actually next and the one the family expected.
    if (nextId() != id)
        throw std::logic_error(formattedName("parameter id %d defined as %d", nextId(), id));
}

void ParameterTableBuilder::addTags(int count, const char* name) {
    // Tag rows have no owner, so alias linking skips them.
    for (int i = 0; i < count; ++i) add({.name = name});
}

std::string formattedName(const char* format, ...) {
    // vsnprintf cuts any name longer than 95 characters.
    char text[96];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    return text;
}
