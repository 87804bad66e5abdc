#include "platform/message_text_wrap.h"

#include <algorithm>

namespace platform {
namespace {

// A character's width, wider than the average of any font a box is likely
// to use (X11's boxes take a 12-point font; at 100 dots per inch its letters
// are about 8 pixels wide on average).
constexpr int kCharWidthEstimate = 10;
// What a line of text may take of the display's width: the rest is the
// box's margins and room for a box centred on a window that is not centred.
constexpr int kLineShareNumerator = 2;
constexpr int kLineShareDenominator = 3;
// An unknown display is taken as a small one.
constexpr int kUnknownDisplayWidth = 800;
// On a very small display a line still holds a few words.
constexpr std::size_t kFewestColumns = 20;

bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

std::size_t CharCount(std::string_view text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return !IsContinuationByte(c); }));
}

// The bytes of the first `chars` characters.
std::size_t BytesOf(std::string_view text, std::size_t chars) {
    std::size_t pos = 0;
    for (std::size_t seen = 0; pos < text.size(); ++pos) {
        if (!IsContinuationByte(text[pos]) && seen++ == chars)
            break;
    }
    return pos;
}

void WrapLine(std::string_view line, std::size_t columns, std::string& out) {
    std::size_t used = 0; // characters on the line being written
    std::size_t pos = 0;
    while (pos < line.size()) {
        const std::size_t wordStart = std::min(line.find_first_not_of(' ', pos), line.size());
        const std::size_t wordEnd = std::min(line.find(' ', wordStart), line.size());
        const std::string_view gap = line.substr(pos, wordStart - pos);
        std::string_view word = line.substr(wordStart, wordEnd - wordStart);
        pos = wordEnd;
        if (used + CharCount(gap) + CharCount(word) <= columns) {
            out += gap;
            out += word;
            used += CharCount(gap) + CharCount(word);
            continue;
        }
        // Spaces at the end that do not fit would only widen the box.
        if (word.empty())
            break;
        if (used > 0) {
            out += '\n';
            used = 0;
        } else {
            // The line's own indentation, kept.
            out += gap;
            used = CharCount(gap);
        }
        while (used + CharCount(word) > columns) {
            const std::size_t room = columns > used ? columns - used : 0;
            const std::size_t cut = BytesOf(word, room);
            out += word.substr(0, cut);
            out += '\n';
            used = 0;
            word.remove_prefix(cut);
        }
        out += word;
        used += CharCount(word);
    }
}

} // namespace

std::string WrapMessageText(std::string_view text, std::size_t columns) {
    if (columns == 0)
        return std::string(text);
    std::string out;
    out.reserve(text.size() + text.size() / columns + 1);
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find('\n', start);
        std::string_view line =
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        const bool carriageReturn = !line.empty() && line.back() == '\r';
        if (carriageReturn)
            line.remove_suffix(1);
        WrapLine(line, columns, out);
        if (carriageReturn)
            out += '\r';
        if (end == std::string_view::npos)
            break;
        out += '\n';
        start = end + 1;
    }
    return out;
}

std::size_t MessageTextColumns(int displayWidth) {
    const int width = displayWidth > 0 ? displayWidth : kUnknownDisplayWidth;
    const std::size_t columns =
        static_cast<std::size_t>(width) * kLineShareNumerator / kLineShareDenominator / kCharWidthEstimate;
    return std::max(columns, kFewestColumns);
}

} // namespace platform
