#pragma once
// A message box's text broken into lines that fit the screen. SDL's box on
// X11 sizes itself to its longest line and never wraps, so a long sentence
// made a box wider than the screen, its first words off the left edge.

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// `text` (UTF-8) with every line longer than `columns` characters broken at
// the spaces between its words (the spaces at a break are dropped); a word
// longer than a whole line is cut. The text's own line breaks ("\n" or
// "\r\n") stay as they are; the breaks made here are "\n". With `columns` 0
// the text comes back as it is.
std::string WrapMessageText(std::string_view text, std::size_t columns);

// How many characters a line of a box's text may hold on a display
// `displayWidth` pixels wide (0 when it is not known): few enough that the
// box, centred on the screen or on the game's window, lies on the screen
// whatever the box's font.
std::size_t MessageTextColumns(int displayWidth);

} // namespace platform
