#pragma once
// The one command-line string of the process and its options. The program
// gets its arguments split; they are joined back into one line (the program
// name quoted, arguments with spaces wrapped in quotes) so that every
// option goes through the same state machine.

#include <functional>
#include <string>
#include <vector>

namespace Kavo {

std::string JoinCommandLine(const std::vector<std::string>& args);

// What follows the program name: after its closing quote when it starts
// with one, then after the first space. Empty when there are no options.
std::string CommandLineOptions(const std::string& commandLine);

// Calls `handle(name, value)` for each option of name or name=value form.
// Quotes group text (and end an option when they close); '=' switches to
// the value and stays switched until an option with a name ends.
void SplitCommandLineOptions(const std::string& text,
                             const std::function<void(const std::string&, const std::string&)>& handle);

struct CommandLineOption {
    std::string name;
    std::string value;
};

// Why these options cannot start a run with a demo, or "" when they can: a
// run records or plays, never both, and only into or from a file named on
// the line ("-demofile=" with a path, or a numbered demo).
std::string DemoOptionsProblem(const std::vector<CommandLineOption>& options);

// The demo file a "-demofile" value names, as an absolute path with '/'
// between folders: a relative one lies in `startFolder`, the folder the
// program was started in, as any program's relative paths do here.
std::string DemoPathFromOption(const std::string& value, const std::string& startFolder);

// The distinct numbers of the demos named prefix + number + ".dmo" in the
// folder of `prefix` (the current folder without one), ascending.
std::vector<int> FindDemoNumbers(const std::string& prefix);

} // namespace Kavo
