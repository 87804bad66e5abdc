/*
 * Builds the first crash lines in a fixed buffer without allocating, and writes them to disk with
 * open and write alone. Format fills the buffer with the exception line and the register dump, in
 * the layout of the full report. Write then replaces any older file with it. Text beyond the
 * buffer is cut off, and the terminating zero is always kept.
 */
#include "framework/app/crash_first_report.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "framework/app/crash_exception_names.h"

namespace Kavo {

// Copies until the text ends or one byte is left, so the buffer always ends in a zero and any
// extra text is dropped.
void CrashFirstReport::Add(const char* text) {
    while (*text != '\0' && mSize + 1 < sizeof mText)
        mText[mSize++] = *text++;
    mText[mSize] = '\0';
}

// Builds the digits lowest first, pads with zeros up to minimumDigits (at most 16), then reverses
// them. Example: 0x2A with 8 digits gives 0000002A, in lower or upper case as upper asks.
void CrashFirstReport::AddHex(uint64_t value, int minimumDigits, bool upper) {
    const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    char reversed[17];
    int count = 0;
    do {
        reversed[count++] = digits[value & 0xF];
        value >>= 4;
    } while (value != 0);
    while (count < minimumDigits && count < 16)
        reversed[count++] = '0';
    char text[17];
    for (int i = 0; i < count; ++i)
        text[i] = reversed[count - 1 - i];
    text[count] = '\0';
    Add(text);
}

void CrashFirstReport::Format(uint32_t code, uint64_t address, uint32_t threadId, const CrashRegisters& r) {
    mSize = 0;
    mText[0] = '\0';
    // As FormatExceptionLine words it.
    if (const char* name = GetExceptionName(code)) {
        Add("Exception: ");
        Add(name);
        Add(" (code 0x");
    } else {
        // A code that GetExceptionName does not know still gets its hex code.
        Add("Unknown exception: (code 0x");
    }
    AddHex(code, 1, false);
    Add(") at address ");
    AddHex(address, 8);
    Add(" in thread ");
    AddHex(threadId, 1);
    Add("\n\n");
    // As FormatRegisters lays them out.
    const struct {
        const char* name;
        uint64_t value;
        int digits;
        const char* after;
    } fields[] = {
        {"RAX:", r.rax, 16, " "},     {"RBX:", r.rbx, 16, " "},  {"RCX:", r.rcx, 16, " "}, {"RDX:", r.rdx, 16, " "},
        {"RSI:", r.rsi, 16, " "},     {"RDI:", r.rdi, 16, "\n"}, {"R8:", r.r8, 16, " "},   {"R9:", r.r9, 16, " "},
        {"R10:", r.r10, 16, " "},     {"R11:", r.r11, 16, "\n"}, {"R12:", r.r12, 16, " "}, {"R13:", r.r13, 16, " "},
        {"R14:", r.r14, 16, " "},     {"R15:", r.r15, 16, "\n"}, {"RIP:", r.rip, 16, " "}, {"RSP:", r.rsp, 16, "  "},
        {"RBP:", r.rbp, 16, "\n"},    {"CS:", r.cs, 4, " "},     {"FS:", r.fs, 4, " "},    {"GS:", r.gs, 4, "\n"},
        {"Flags:", r.flags, 8, "\n"},
    };
    for (const auto& field : fields) {
        Add(field.name);
        AddHex(field.value, field.digits);
        Add(field.after);
    }
    // The closing note stays only if the full report never replaces the file.
    Add("\nThe rest of the report could not be gathered: the program stopped while it was being made.\n");
}

bool CrashFirstReport::Write(const char* path) const {
    // O_TRUNC drops an older report, and O_NOFOLLOW refuses a symbolic link at the path.
    const int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0)
        return false;
    size_t done = 0;
    while (done < mSize) {
        const ssize_t written = write(fd, mText + done, mSize - done);
        // Interrupted writes are retried; any other error, or a write of zero bytes, stops the
        // loop, and the result then reports a short file.
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            break;
        done += static_cast<size_t>(written);
    }
    close(fd);
    return done == mSize;
}

} // namespace Kavo
