/*
 * Turns the process arguments into one command line, takes the options part back off it, and
 * splits that part into name and value pairs. JoinCommandLine always quotes the program name, so
 * CommandLineOptions can skip to its closing quote before it looks for the options.
 * DemoOptionsProblem, DemoPathFromOption and FindDemoNumbers then check the demo options, resolve
 * a demo file's path and list the numbered demos on disk.
 */
#include "framework/app/command_line.h"

#include <algorithm>
#include <cstdlib>
#include <set>

#include "framework/util/path_util.h"
#include "platform/file_system.h"

namespace Kavo {

std::string JoinCommandLine(const std::vector<std::string>& args) {
    std::string line;
    for (size_t i = 0; i < args.size(); ++i) {
        if (i > 0)
            line += ' ';
        // The program name is quoted even without spaces, and so is any argument that contains a
        // space. Example: {app, -x, a b} gives "app" -x "a b".
        if (i == 0 || args[i].find(' ') != std::string::npos)
            line += '"' + args[i] + '"';
        else
            line += args[i];
    }
    return line;
}

std::string CommandLineOptions(const std::string& commandLine) {
    size_t from = 0;
    // A quoted program name may contain spaces, so the search for the first space starts after its
    // closing quote. A name with no closing quote gives no options. Example: "my app" -a -b has
    // its quote at index 7, so the options are -a -b.
    if (!commandLine.empty() && commandLine[0] == '"') {
        const size_t quote = commandLine.find('"', 1);
        if (quote == std::string::npos)
            return {};
        from = quote + 1;
    }
    const size_t space = commandLine.find(' ', from);
    return space == std::string::npos ? std::string() : commandLine.substr(space + 1);
}

void SplitCommandLineOptions(const std::string& text,
                             const std::function<void(const std::string&, const std::string&)>& handle) {
    std::string name;
    std::string value;
    bool inQuotes = false;
    bool afterEquals = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        bool ended = false;
        // A closing quote ends the option, so a quoted value with spaces stays whole. Example:
        // -demofile="my demo.dmo" -x calls handle with -demofile and my demo.dmo, then with -x and
        // an empty value.
        if (c == '"') {
            inQuotes = !inQuotes;
            ended = !inQuotes;
        } else if (c == ' ' && !inQuotes) {
            ended = true;
        } else if (c == '=') {
            afterEquals = true;
        } else if (afterEquals) {
            value += c;
        } else {
            name += c;
        }
        // The last character ends an option too. An ending with no name collected, such as a
        // second space, reports nothing and leaves afterEquals as it was.
        if ((ended || i + 1 == text.size()) && !name.empty()) {
            handle(name, value);
            name.clear();
            value.clear();
            afterEquals = false;
        }
    }
}

std::string DemoOptionsProblem(const std::vector<CommandLineOption>& options) {
    std::string recording;   // the first option that asks to record
    std::string playing;     // the first option that asks to play
    std::string unnamedMode; // "-record" or "-play", which name no file
    bool fileNamed = false;
    for (const CommandLineOption& option : options) {
        const std::string& name = option.name;
        if (name == "-demofile") {
            // An empty -demofile= value returns at once, before the record and play checks run.
            if (option.value.empty())
                return "The option -demofile= names no file: write the demo file's path after the equals sign.";
            fileNamed = true;
        }
        if (name == "-recnum" || name == "-playnum")
            fileNamed = true;
        // Only the first option of each kind is named in the message. Example: -recnum followed by
        // -play gives "The options -recnum and -play cannot be used together".
        if (recording.empty() && (name == "-record" || name == "-recnum"))
            recording = name;
        if (playing.empty() && (name == "-play" || name == "-playnum"))
            playing = name;
        if (unnamedMode.empty() && (name == "-record" || name == "-play"))
            unnamedMode = name;
    }
    if (!recording.empty() && !playing.empty())
        return "The options " + recording + " and " + playing +
               " cannot be used together: a run either records a demo or plays one.";
    if (!unnamedMode.empty() && !fileNamed)
        return "The option " + unnamedMode + " needs a demo file: add -demofile= and the file's path.";
    return {};
}

std::string DemoPathFromOption(const std::string& value, const std::string& startFolder) {
    std::string path = value;
    // Either separator divides folders in program paths; a message shows '/'.
    std::replace(path.begin(), path.end(), '\\', '/');
    // Empty and rooted paths are returned as they are, and so is any path when no start folder is
    // known. Example: demos\a.dmo with start folder /games gives /games/demos/a.dmo.
    if (path.empty() || path.front() == '/' || startFolder.empty())
        return path;
    return startFolder.back() == '/' ? startFolder + path : startFolder + "/" + path;
}

std::vector<int> FindDemoNumbers(const std::string& prefix) {
    const std::string base = GetFileName(prefix);
    // The set drops duplicates and keeps the numbers ascending: run7.dmo and run07.dmo both give
    // 7, which is listed once.
    std::set<int> numbers;
    for (const platform::FoundFile& found : platform::FindFiles(prefix + "*.dmo")) {
        const std::string& name = found.name;
        // Names are matched against the prefix's file-name part and need at least one character
        // between it and the four-character .dmo. Example: prefix demos/run and file run12.dmo
        // give digits 12, while run.dmo is skipped.
        if (name.size() <= base.size() + 4 || name.compare(0, base.size(), base) != 0)
            continue;
        const std::string digits = name.substr(base.size(), name.size() - base.size() - 4);
        char* end = nullptr;
        const long number = std::strtol(digits.c_str(), &end, 10);
        // Digits that do not parse to their end skip the file: 12a stops at 'a', and an empty
        // parse leaves end at the start.
        if (end == digits.c_str() || *end != '\0')
            continue;
        numbers.insert(static_cast<int>(number));
    }
    return {numbers.begin(), numbers.end()};
}

} // namespace Kavo
