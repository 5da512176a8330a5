// The program's command line, read before Qt or the display: a file, --help,
// --version, and anything else refused with what was wrong.
#include "shell/command_line.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Action = CommandLine::Action;

TEST(CommandLine, OneFileTheTwoOptionsAndNothingElse) {
    const struct {
        std::vector<const char*> arguments;
        Action action;
        std::string file;
        std::string fault;
    } cases[] = {
        {{}, Action::Run, "", ""},
        {{"game.tzs"}, Action::Run, "game.tzs", ""},
        {{"--help"}, Action::Help, "", ""},
        {{"--version"}, Action::Version, "", ""},
        {{"--help", "--version"}, Action::Help, "", ""},
        {{"-x"}, Action::Refuse, "", "unknown option -x"},
        {{"--bogus"}, Action::Refuse, "", "unknown option --bogus"},
        // Qt's own options are none of the program's.
        {{"-platform", "offscreen"}, Action::Refuse, "", "unknown option -platform"},
        {{"game.tzs", "-x"}, Action::Refuse, "", "unknown option -x"},
        {{"--help", "-x"}, Action::Refuse, "", "unknown option -x"},
        {{"a.tzs", "b.tzs"}, Action::Refuse, "", "one saved game at a time"},
        {{"--", "-game.tzs"}, Action::Run, "-game.tzs", ""},
        {{"--", "--help"}, Action::Run, "--help", ""},
        {{"-"}, Action::Run, "-", ""},
    };
    for (const auto& c : cases) {
        std::string shown;
        for (const char* argument : c.arguments) shown += std::string(argument) + " ";
        const CommandLine line = ReadCommandLine(c.arguments);
        EXPECT_EQ(line.action, c.action) << shown;
        EXPECT_EQ(line.file, c.file) << shown;
        EXPECT_EQ(line.fault, c.fault) << shown;
    }
}

}  // namespace
