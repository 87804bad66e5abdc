/*
 * Writes each content file whole, in binary mode, after making its parent folders. Appending works
 * by reading the file back and rewriting it with the new text at the end. The rest are text
 * builders: CR LF line ends and the common sections of dialog layouts.
 */
#include "tools/sample_content/content_files.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/file_system.h"

namespace Kavo::SampleContent {

bool WriteContentFile(const std::string& path, const std::string& bytes) {
    const size_t slash = path.find_last_of('/');
    // A path with no slash is opened relative to the working folder. A failure in MakeDirectories
    // is not checked here; it shows up when fopen fails.
    if (slash != std::string::npos)
        platform::MakeDirectories(path.substr(0, slash));
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr)
        return false;
    // fclose runs even after a short write, and success needs both the full byte count and a clean
    // close.
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

bool WriteContentFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    return WriteContentFile(path, std::string(bytes.begin(), bytes.end()));
}

bool AppendToContentFile(const std::string& path, const std::string& text) {
    std::ifstream in(path, std::ios::binary);
    // A missing file returns false, so this never creates a file.
    if (!in)
        return false;
    std::string existing((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The file is rewritten in full, with its old bytes first and then `text`.
    return WriteContentFile(path, existing + text);
}

std::string WithCrLf(const std::string& text) {
    std::string out;
    // A guess of one extra byte per 16 characters, for the added CRs.
    out.reserve(text.size() + text.size() / 16);
    for (char chr : text) {
        // "a\nb" becomes "a\r\nb"; text that already holds "\r\n" would get "\r\r\n".
        if (chr == '\n')
            out += '\r';
        out += chr;
    }
    return out;
}

std::string FlyInDialogMain(int id, int width, int height, int centreY) {
    std::string text = "[Main]\n";
    if (id != 0)
        text += "ID=" + std::to_string(id) + "\n";
    // The start point (y -300) and the end point (y 1100) both lie off the 768-pixel-high screen.
    text += "Modal=1\nBeginX=512\nBeginY=-300\nEndX=512\nEndY=1100\nSpeed=40\n";
    text +=
        "Position=512," + std::to_string(centreY) + "," + std::to_string(width) + "," + std::to_string(height) + "\n";
    return text;
}

std::string WrappedTextSection(const std::string& name, const std::string& caption, int x, int y, int width,
                               int height) {
    std::string text = "[" + name +
                       "]\nType=Link\nFont=FONT_DEFAULT\nColor=0xFFFFFF\nOverColor=0xFFFFFF\nAlign=1\n"
                       "WrappedDraw=1\n";
    if (!caption.empty())
        text += "Caption=" + caption + "\n";
    return text + "Position=" + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(width) + "," +
           std::to_string(height) + "\n";
}

} // namespace Kavo::SampleContent
