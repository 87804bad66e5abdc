#pragma once
// The first lines of a crash report, made inside the signal handler before
// anything that may take a lock: the exception line and the registers, in
// the words and layout of the full report, then a line that says the rest
// is missing. They go to "crash.txt" at once, so that a report is there even
// when the full one can never be made (the crashed thread held the
// allocator's lock, say); the full report replaces them when it is made.
// Nothing here allocates, locks or calls more than the system.

#include <cstddef>
#include <cstdint>

#include "framework/app/crash_report.h"

namespace Kavo {

class CrashFirstReport {
public:
    void Format(uint32_t code, uint64_t address, uint32_t threadId, const CrashRegisters& registers);
    // Replaces the file at `path`; false when it cannot be written.
    bool Write(const char* path) const;

    // UTF-8 with LF line ends, as "crash.txt" holds text.
    const char* Data() const { return mText; }
    size_t Size() const { return mSize; }

private:
    void Add(const char* text);
    void AddHex(uint64_t value, int minimumDigits, bool upper = true);

    char mText[2048] = {};
    size_t mSize = 0;
};

} // namespace Kavo
