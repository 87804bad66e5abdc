#include "tools/sample_content/postcard_art.h"

#include "tools/sample_content/sketch.h"

#include <algorithm>
#include <string>

namespace Kavo::SampleContent {

namespace {

uint32_t Mix(uint32_t a, uint32_t b, double t) {
    uint32_t out = 0xFF000000u;
    for (int shift : {16, 8, 0}) {
        const double value = ((a >> shift) & 0xFF) * (1.0 - t) + ((b >> shift) & 0xFF) * t;
        out |= uint32_t(std::clamp(int(value + 0.5), 0, 255)) << shift;
    }
    return out;
}

// A sky that darkens upwards and shifts hue across the card, so that two
// pieces of sky differ in their shade as well as their number.
void Sky(Sketch& s, uint32_t top, uint32_t horizon, uint32_t side) {
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x) {
            const uint32_t down = Mix(top, horizon, double(y) / s.Height());
            s.Blend(x, y, Mix(down, side, 0.35 * x / s.Width()), 1.0);
        }
}

void House(Sketch& s, double left, double base, double width, uint32_t wall) {
    const double height = width * 0.7;
    s.Box(left, base - height, left + width, base, wall);
    s.Polygon({{left - width * 0.12, base - height},
               {left + width / 2, base - height - width * 0.5},
               {left + width * 1.12, base - height}},
              0xFFB03A2E);
    s.Box(left + width * 0.4, base - height * 0.55, left + width * 0.6, base, 0xFF6B4226);
    s.Box(left + width * 0.1, base - height * 0.8, left + width * 0.3, base - height * 0.5, 0xFFBFE3F5);
    s.Box(left + width * 0.7, base - height * 0.8, left + width * 0.9, base - height * 0.5, 0xFFBFE3F5);
}

void Tree(Sketch& s, double x, double base, double size) {
    s.Box(x - size * 0.08, base - size * 0.5, x + size * 0.08, base, 0xFF70461E);
    s.Disc(x, base - size * 0.75, size * 0.35, 0xFF2E8B3A);
    s.Disc(x - size * 0.15, base - size * 0.6, size * 0.22, 0xFF3FA34A);
}

// Seven strokes of a digit in a box `size` high at (x, y): top, upper right,
// lower right, bottom, lower left, upper left, middle.
void Digit(Sketch& s, int digit, double x, double y, double size, double stroke, uint32_t color) {
    static constexpr unsigned char kSegments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
    const double w = size * 0.55, h = size;
    const Point corners[6] = {{x, y}, {x + w, y}, {x + w, y + h / 2}, {x + w, y + h}, {x, y + h}, {x, y + h / 2}};
    const std::pair<int, int> strokes[7] = {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 0}, {5, 2}};
    for (int segment = 0; segment < 7; ++segment)
        if (kSegments[digit] & (1 << segment))
            s.Line(corners[strokes[segment].first], corners[strokes[segment].second], stroke, color);
}

// The number with a bar under it, the two centred on (cx, cy) and
// dark-rimmed so that they read on sky and grass alike: the bar tells which
// way is up where a digit turned over reads the same (2, 5, 8).
void Number(Sketch& s, int number, double cx, double cy, double size) {
    const std::string digits = std::to_string(number);
    const double advance = size * 0.85;
    const double width = advance * double(digits.size()) - size * 0.3;
    const double left = cx - width / 2, top = cy - size * 0.72;
    const double bar = top + size * 1.5;
    for (const auto& [stroke, color] : {std::pair{size * 0.26, 0xFF202020u}, std::pair{size * 0.14, 0xFFFFFFFFu}}) {
        for (size_t i = 0; i < digits.size(); ++i)
            Digit(s, digits[i] - '0', left + advance * double(i), top, size, stroke, color);
        s.Line({left, bar}, {left + width, bar}, stroke, color);
    }
}

} // namespace

Pixels PostcardPicture(int map, int width, int height, int rows, int cols) {
    Sketch s(width, height);
    const double w = width, h = height;
    // Each map's card has a sky of its own time of day.
    const uint32_t skies[3][3] = {{0xFF2A5DB0, 0xFFBFE0F8, 0xFF7A58C0},
                                  {0xFF7A3A90, 0xFFF8C070, 0xFFE06040},
                                  {0xFF104060, 0xFF90D8D0, 0xFF30A0A0}};
    const uint32_t* sky = skies[(map - 1) % 3];
    Sky(s, sky[0], sky[1], sky[2]);
    s.Glow(w * (0.2 + 0.05 * (map % 4)), h * 0.2, w * 0.2, 0xC0FFF0A0);
    s.Disc(w * (0.2 + 0.05 * (map % 4)), h * 0.2, w * 0.08, 0xFFFFE060);
    s.Ellipse(w * 0.25, h * 1.05, w * 0.6, h * 0.45, 0xFF4E9A3C);
    s.Ellipse(w * 0.85, h * 1.1, w * 0.55, h * 0.42, 0xFF3B7F2E);
    s.Line({w * 0.55, h}, {w * 0.62, h * 0.7}, w * 0.08, 0xFFD8C08A);
    House(s, w * 0.5, h * 0.72, w * 0.28, Mix(0xFFF0E0C0, sky[2], 0.25));
    Tree(s, w * 0.14, h * 0.8, h * 0.28);
    Tree(s, w * 0.9, h * 0.76, h * 0.22);
    // Each piece's number: where it belongs, upright.
    const double cellWidth = w / cols, cellHeight = h / rows;
    const double size = std::min(cellWidth, cellHeight) * 0.4;
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < cols; ++col)
            Number(s, row * cols + col + 1, cellWidth * (col + 0.5), cellHeight * (row + 0.5), size);
    return s.Pixels();
}

} // namespace Kavo::SampleContent
