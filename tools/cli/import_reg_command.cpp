#include "tools/cli/import_reg_command.h"

#include <array>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/files/file_error.h"
#include "platform/files/whole_file.h"
#include "platform/registry/fold_case.h"
#include "platform/registry/reg_text.h"
#include "platform/registry/registry.h"
#include "records/scores.h"
#include "tools/cli/json.h"

namespace {

struct Root {
    std::string_view name;   // as .reg text spells it
    std::string_view other;  // the other root a file may hold besides
    RegKey key;
    const char* field;  // in the report
};

constexpr std::array<Root, 2> ROOTS = {{
    {CURRENT_USER_ROOT, LOCAL_MACHINE_ROOT, HKEY_CURRENT_USER, "user"},
    {LOCAL_MACHINE_ROOT, CURRENT_USER_ROOT, HKEY_LOCAL_MACHINE, "machine"},
}};

// One root's part of the file, checked.
struct Part {
    Branch keys;
    size_t keyCount = 0;  // the program's key and those below it
    size_t valueCount = 0;
};

bool IsAtOrBelow(std::string_view path, std::string_view top) {
    return path.starts_with(top) && (path.size() == top.size() || path[top.size()] == '\\');
}

bool IsAbove(std::string_view path, std::string_view below) {
    return path.empty() || (below.size() > path.size() && IsAtOrBelow(below, path));
}

// The reason a branch refused the import, in words.
std::string WhyNotWritten(LSTATUS status, int fileError) {
    if (fileError) return FileErrorText(fileError);
    if (status == ERROR_NOT_ENOUGH_MEMORY) return "the branch would grow past its limits";
    if (status == ERROR_INVALID_PARAMETER || status == ERROR_BAD_PATHNAME) return "a name or value out of bounds";
    return "registry error " + std::to_string(status);
}

int Answer(const std::string& json, int status) {
    std::printf("%s\n", json.c_str());
    return status;
}

int Refuse(const std::string& error) { return Answer("{\"ok\":false,\"error\":" + JsonString(error) + "}", 1); }

// The reason the part cannot be imported; empty when it can. The keys
// above the program's may only lead to it: they are in the file, or made
// by the reader, on the way down.
std::string Check(const Root& root, Part& part) {
    const std::string program = FoldCase(SCORES_KEY_PATH);
    for (const auto& [folded, key] : part.keys.keys()) {
        if (IsAtOrBelow(folded, program)) {
            ++part.keyCount;
            part.valueCount += key.values.size();
        } else if (!IsAbove(folded, program) || !key.values.empty()) {
            const std::string name =
                key.path.empty() ? std::string(root.name) : std::string(root.name) + "\\" + key.path;
            return name + ": only the program's key " + std::string(SCORES_KEY_PATH) +
                   " and the keys below it are imported";
        }
    }
    return {};
}

std::string Counts(const Part& part) {
    return "{\"keys\":" + std::to_string(part.keyCount) + ",\"values\":" + std::to_string(part.valueCount) + "}";
}

}  // namespace

int RunImportRegCommand(const std::vector<std::string>& args) {
    if (args.size() != 1) {
        std::fprintf(stderr, "tanzuri-cli: %s\n", IMPORT_REG_USAGE);
        return 2;
    }
    // One byte past the cap lets the reader tell a longer file.
    const std::optional<std::vector<uint8_t>> bytes = ReadFileHead(args[0], MAX_REG_FILE_BYTES + 1);
    if (!bytes) return Refuse("cannot read " + args[0] + " as a file");

    std::array<Part, ROOTS.size()> parts;
    for (size_t i = 0; i < ROOTS.size(); ++i) {
        RegTextRead read = ReadRegText(*bytes, ROOTS[i].name, {ROOTS[i].other});
        if (!read.problem.empty()) {
            const std::string where = read.problemLine ? "line " + std::to_string(read.problemLine) + ": " : "";
            return Refuse(where + read.problem);
        }
        if (read.deletes) return Refuse("the file deletes keys or values; only additions are imported");
        parts[i].keys = std::move(read.branch);
        if (std::string why = Check(ROOTS[i], parts[i]); !why.empty()) return Refuse(why);
    }

    Registry registry(RegistryFoldersFromEnvironment());
    for (size_t i = 0; i < ROOTS.size(); ++i) {
        if (parts[i].keyCount == 0) continue;
        // Imported results join the stored table, so none won meanwhile is lost.
        const Registry::ValueMerge scores = [](const std::string& path, const RegValue& stored,
                                               const RegValue& incoming) {
            return path == FoldCase(SCORES_KEY_PATH) && FoldCase(incoming.name) == FoldCase(SCORES_VALUE_NAME)
                       ? MergeScoresValues(stored, incoming)
                       : incoming;
        };
        const bool machine = ROOTS[i].key == HKEY_LOCAL_MACHINE;
        if (LSTATUS status = registry.MergeKeys(ROOTS[i].key, parts[i].keys, machine ? scores : nullptr)) {
            std::string error = std::string(ROOTS[i].name) +
                                " could not be written: " + WhyNotWritten(status, registry.LastFileError());
            if (i > 0 && parts[0].keyCount) error += "; " + std::string(ROOTS[0].name) + " was imported";
            return Refuse(error);
        }
    }
    std::string report = "{\"ok\":true";
    for (size_t i = 0; i < ROOTS.size(); ++i) report += ",\"" + std::string(ROOTS[i].field) + "\":" + Counts(parts[i]);
    return Answer(report + "}", 0);
}
