// Every reading of the font and corpus digit tests, one line each, for
// comparing two builds of the reader: with QUON_READINGS_DUMP=FILE set, the
// tests append their readings to FILE; without it nothing is written.
#pragma once

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace quon::test {

// Appends one line (printf format, without its line break) to the dump.
inline void dumpReading(const char* format, ...)
{
    static FILE* file = [] {
        const char* path = std::getenv("QUON_READINGS_DUMP");
        return path != nullptr && *path != '\0' ? std::fopen(path, "a") : nullptr;
    }();
    if (file == nullptr)
        return;
    va_list args;
    va_start(args, format);
    std::vfprintf(file, format, args);
    va_end(args);
    std::fputc('\n', file);
    std::fflush(file);
}

} // namespace quon::test
