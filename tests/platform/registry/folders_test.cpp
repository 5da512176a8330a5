/*
 * Checks how ResolveRegistryFolders picks the user and machine folders. Each case supplies an
 * environment as a map and a built-in machine folder, and the result is compared as paths. The
 * tests' own variables come first, then the built-in folder where it can be created, with the
 * folders under HOME as the last choice.
 */
#include <gtest/gtest.h>

#include <map>

#include "platform/registry/folders.h"
#include "tests/platform/registry/temp_folder.h"

TEST(RegistryFolders, ComeFromTheEnvironmentInOrder) {
    TempFolder temp;
    WriteWholeFile(temp.path() / "plain-file", "x");
    // A folder below a plain file cannot be created by anyone, root included, which permission
    // bits alone would not ensure.
    const std::filesystem::path unwritable = temp.path() / "plain-file" / "games";
    const std::filesystem::path writable = temp.path() / "var" / "games" / "velmora-tanzuri";

    struct Case {
        std::string_view what;
        std::map<std::string, std::string> environment;
        std::filesystem::path builtIn;
        std::filesystem::path user, machine;
    };
    const Case cases[] = {
        {"overrides win",
         {{"TANZURI_USER_DIR", "/u"}, {"TANZURI_MACHINE_DIR", "/m"}, {"XDG_CONFIG_HOME", "/c"}, {"HOME", "/h"}},
         writable,
         "/u",
         "/m"},
        {"XDG folders",
         {{"XDG_CONFIG_HOME", "/c"}, {"XDG_DATA_HOME", "/d"}, {"HOME", "/h"}},
         unwritable,
         "/c/velmora-tanzuri",
         "/d/velmora-tanzuri"},
        {"home defaults",
         {{"HOME", "/h"}},
         unwritable,
         "/h/.config/velmora-tanzuri",
         "/h/.local/share/velmora-tanzuri"},
        {"empty and relative values count as unset",
         {{"TANZURI_USER_DIR", ""}, {"XDG_CONFIG_HOME", "relative"}, {"XDG_DATA_HOME", ""}, {"HOME", "/h"}},
         unwritable,
         "/h/.config/velmora-tanzuri",
         "/h/.local/share/velmora-tanzuri"},
        {"built-in folder that can be created", {{"HOME", "/h"}}, writable, "/h/.config/velmora-tanzuri", writable},
    };
    for (const Case& c : cases) {
        // Stands in for getenv: nullptr means unset, and an empty string stays a value of its own.
        // The pointers belong to the case's map, which outlives the call.
        auto lookup = [&](const char* name) -> const char* {
            auto it = c.environment.find(name);
            return it == c.environment.end() ? nullptr : it->second.c_str();
        };
        RegistryFolders folders = ResolveRegistryFolders(lookup, c.builtIn);
        EXPECT_EQ(folders.user, c.user) << c.what;
        EXPECT_EQ(folders.machine, c.machine) << c.what;
    }
    // Checked at the end because several cases offer this folder: finding out whether it can be
    // created must not create it.
    EXPECT_FALSE(std::filesystem::exists(writable)) << "resolving creates no folder";
}
