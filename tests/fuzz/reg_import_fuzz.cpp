// Imports the input with `tanzuri-cli import-reg` into scratch branches that
// already hold settings and scores. A refusal must leave both branch files
// as they were, byte for byte; an accepted import must leave files that read
// back with no problem and still hold what was there before.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/registry/reg_text.h"
#include "tools/cli/import_reg_command.h"

namespace {

namespace fs = std::filesystem;

fs::path g_folder;

const std::string kUserBranch =
    "Windows Registry Editor Version 5.00\n\n"
    "[HKEY_CURRENT_USER\\Software\\Orbisk\\Tanzuri]\n"
    "\"Hints\"=\"Yes\"\n"
    "\"Left\"=dword:00000040\n";
const std::string kMachineBranch =
    "Windows Registry Editor Version 5.00\n\n"
    "[HKEY_LOCAL_MACHINE\\Software\\Orbisk\\Tanzuri]\n"
    "\"Scores\"=hex:01,02,03,04\n";

std::vector<uint8_t> Contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void Write(const fs::path& path, const void* data, size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), std::streamsize(size));
    if (!out) std::abort();
}

// The branch reads back clean and still holds the key's value it started with.
void CheckBranch(const fs::path& path, std::string_view root, const std::string& before) {
    const std::vector<uint8_t> bytes = Contents(path);
    const RegTextRead read = ReadRegText(bytes, root);
    if (!read.problem.empty()) std::abort();
    const RegTextRead old = ReadRegText({reinterpret_cast<const uint8_t*>(before.data()), before.size()}, root);
    for (const auto& [folded, key] : old.branch.keys()) {
        const auto now = read.branch.keys().find(folded);
        if (now == read.branch.keys().end()) std::abort();
        for (const auto& [name, value] : key.values)
            if (!now->second.values.count(name)) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    g_folder = fs::temp_directory_path() / ("tanzuri-reg-import-fuzz-" + std::to_string(getpid()));
    fs::create_directories(g_folder / "user");
    fs::create_directories(g_folder / "machine");
    setenv("TANZURI_USER_DIR", (g_folder / "user").c_str(), 1);
    setenv("TANZURI_MACHINE_DIR", (g_folder / "machine").c_str(), 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fs::path user = g_folder / "user" / "user.reg", machine = g_folder / "machine" / "machine.reg";
    Write(user, kUserBranch.data(), kUserBranch.size());
    Write(machine, kMachineBranch.data(), kMachineBranch.size());
    const fs::path input = g_folder / "input.reg";
    Write(input, data, size);

    const int status = RunImportRegCommand({input.string()});
    if (status == 0) {
        CheckBranch(user, CURRENT_USER_ROOT, kUserBranch);
        CheckBranch(machine, LOCAL_MACHINE_ROOT, kMachineBranch);
    } else {
        const std::vector<uint8_t> u = Contents(user), m = Contents(machine);
        if (status != 1 || std::string(u.begin(), u.end()) != kUserBranch ||
            std::string(m.begin(), m.end()) != kMachineBranch)
            std::abort();
    }
    return 0;
}
