#pragma once
// The postcards of the secret maps: a small scene a player can piece
// together, its cells of the map's puzzle numbered in reading order, so
// that a piece shows where it belongs and which way is up.

#include "tools/sample_content/placeholder_art.h"

namespace Kavo::SampleContent {

// Postcard `map` (1-based) of the size given, numbered for a puzzle of
// `rows` x `cols` pieces.
Pixels PostcardPicture(int map, int width, int height, int rows, int cols);

} // namespace Kavo::SampleContent
