// A box's text broken to fit the screen: at the spaces between words, its
// own line breaks kept, characters (not bytes) counted.
#include <gtest/gtest.h>

#include <sstream>

#include "platform/message_text_wrap.h"

namespace {

using platform::MessageTextColumns;
using platform::WrapMessageText;

TEST(WrapMessageText, BreaksLongLinesAtSpacesAndKeepsTheTextsOwnBreaks) {
    struct Case {
        const char* what;
        std::string text;
        std::size_t columns;
        std::string wrapped;
    };
    const std::vector<Case> cases = {
        {"a line that fits", "Keep 3D on?", 11, "Keep 3D on?"},
        {"words filled in greedily", "one two three four five", 9, "one two\nthree\nfour five"},
        {"the spaces at a break dropped", "one   two", 5, "one\ntwo"},
        {"spaces between words that fit kept", "a  b", 4, "a  b"},
        {"spaces at the end that do not fit", "one two   ", 7, "one two"},
        {"the text's own breaks kept", "one two\r\nthree\n\nfour five", 8, "one two\r\nthree\n\nfour\nfive"},
        {"a break at the end kept", "one two three\n", 7, "one two\nthree\n"},
        {"a word longer than a line cut", "see /a/very/long/path now", 6, "see\n/a/ver\ny/long\n/path\nnow"},
        {"indentation kept", "  one two", 6, "  one\ntwo"},
        // Cyrillic in UTF-8: two bytes a letter, one column.
        {"characters counted, not bytes", "\xD0\xB4\xD0\xB0 \xD0\xBD\xD0\xB5\xD1\x82", 6,
         "\xD0\xB4\xD0\xB0 \xD0\xBD\xD0\xB5\xD1\x82"},
        {"a long word cut between characters", "\xD0\xB4\xD0\xB0\xD0\xB4\xD0\xB0\xD0\xB4", 2,
         "\xD0\xB4\xD0\xB0\n\xD0\xB4\xD0\xB0\n\xD0\xB4"},
        {"no width: as it is", "one two three", 0, "one two three"},
        {"empty", "", 5, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(WrapMessageText(c.text, c.columns), c.wrapped);
    }
}

// The question asked about 3D at the end, once shown as one line wider than
// a 1280-pixel screen: on that screen it becomes lines of a width that
// leaves the box on it even at 10 pixels a character.
TEST(WrapMessageText, TheEndQuestionFitsACommonScreen) {
    const std::string question =
        "3D acceleration was switched on during this session. If the game drew more slowly, it should be switched "
        "off. Would you like to keep 3D acceleration switched on?";
    for (const int width : {800, 1024, 1280, 1920}) {
        SCOPED_TRACE(width);
        const std::size_t columns = MessageTextColumns(width);
        EXPECT_LE(columns * 10, static_cast<std::size_t>(width) * 3 / 4);
        // A line still holds a good part of a sentence.
        EXPECT_GE(columns, 50u);
        std::istringstream lines(WrapMessageText(question, columns));
        std::string line;
        int count = 0;
        while (std::getline(lines, line)) {
            EXPECT_LE(line.size(), columns) << line;
            ++count;
        }
        EXPECT_GE(count, 2);
    }
    // An unknown display is taken as a small one; a tiny one still holds
    // a few words.
    EXPECT_EQ(MessageTextColumns(0), MessageTextColumns(800));
    EXPECT_GE(MessageTextColumns(100), 20u);
}

} // namespace
