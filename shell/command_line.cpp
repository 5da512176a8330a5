/*
 * Makes one pass over the arguments: an unknown option or a second file name refuses at once, even
 * after --help, while the first of --help and --version decides the action.
 */
#include "shell/command_line.h"

#include <string_view>

CommandLine ReadCommandLine(std::span<const char* const> arguments) {
    CommandLine line;
    bool options = true;
    int files = 0;
    for (const char* argument : arguments) {
        const std::string_view text = argument;
        if (options && text == "--") {
            options = false;
        } else if (options && (text == "--help" || text == "--version")) {
            if (line.action == CommandLine::Action::Run)
                line.action = text == "--help" ? CommandLine::Action::Help : CommandLine::Action::Version;
        } else if (options && text.starts_with('-') && text != "-") {
            return {CommandLine::Action::Refuse, {}, "unknown option " + std::string(text)};
        } else if (++files > 1) {
            return {CommandLine::Action::Refuse, {}, "one saved game at a time"};
        } else {
            // A lone "-" lands here as a file name, and so does "--help" once "--" has been
            // passed.
            line.file = text;
        }
    }
    return line;
}
