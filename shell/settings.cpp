#include "shell/settings.h"

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "platform/bytes/little_endian.h"
#include "platform/registry/branch.h"
#include "platform/registry/c_registry.h"

namespace {

// A key from before version 4.05 loses its settings; one from 4.05 up to
// the current version loses its high scores; a newer version's key loses both.
constexpr uint32_t FIRST_VERSION_WITH_OLD_SCORES = 405;

// The system's path buffer holds 260 bytes; one fewer is read into it.
constexpr uint32_t PATH_CAPACITY = 259;

template <typename Value>
struct Field {
    std::string_view name;
    Value Settings::*member;
};

constexpr Field<bool> ON_OFF_FIELDS[] = {
    {"Sound", &Settings::Sound},
    {"Hints", &Settings::Hints},
    {"RightButtonHints", &Settings::RightButtonHints},
    {"Cheat", &Settings::Cheat},
    {"BitmapBackground", &Settings::BitmapBackground},
    {"DemoAtStart", &Settings::DemoAtStart},
    {"FullScreen", &Settings::FullScreen},
    {"ToolBar", &Settings::ToolBar},
    {"StatusBar", &Settings::StatusBar},
    {"OutlineTiles", &Settings::OutlineTiles},
    {"SmoothTiles", &Settings::SmoothTiles},
    {"WinnableOnly", &Settings::WinnableOnly},
    {"PauseWhenMinimized", &Settings::PauseWhenMinimized},
    {"ResumeGame", &Settings::ResumeGame},
};

constexpr Field<int32_t> NUMBER_FIELDS[] = {
    {"BackgroundColor", &Settings::BackgroundColor},
    {"Size", &Settings::Size},
    {"PosX", &Settings::PosX},
    {"PosY", &Settings::PosY},
    {"PosW", &Settings::PosW},
    {"PosH", &Settings::PosH},
};

// Copies the value into buffer; the number of bytes copied, or -1 when the
// value is missing, does not fit or cannot be read.
template <size_t N>
int64_t QueryBytes(Registry& registry, RegKey key, std::string_view name, std::array<char, N>& buffer, uint32_t* type) {
    static_assert(N <= UINT32_MAX);
    uint32_t size = N;
    if (registry.QueryValue(key, name, type, buffer.data(), &size) != ERROR_SUCCESS || size > N) return -1;
    return size;
}

// A REG_DWORD of exactly four bytes; anything else is no number.
bool QueryNumber(Registry& registry, RegKey key, std::string_view name, uint32_t* number) {
    std::array<char, 4> buffer{};
    uint32_t type = REG_NONE;
    if (QueryBytes(registry, key, name, buffer, &type) != 4 || type != REG_DWORD) return false;
    *number = ReadLe32({reinterpret_cast<const uint8_t*>(buffer.data()), buffer.size()}, 0);
    return true;
}

void ReadOnOff(Registry& registry, RegKey key, std::string_view name, bool& field) {
    std::array<char, 4> buffer{};  // empty data reads as the zero left here
    uint32_t type = REG_NONE;
    if (QueryBytes(registry, key, name, buffer, &type) >= 0) field = buffer[0] == 'Y';
}

// Stored bytes up to the first NUL, unconverted. Empty data copies nothing
// and so leaves the path as it was.
void ReadPath(Registry& registry, RegKey key, std::string_view name, std::string& path) {
    std::array<char, PATH_CAPACITY> buffer{};
    uint32_t type = REG_NONE;
    const int64_t size = QueryBytes(registry, key, name, buffer, &type);
    if (size <= 0) return;
    const auto length = static_cast<size_t>(size);
    const void* end = std::memchr(buffer.data(), '\0', length);
    path.assign(buffer.data(), end ? static_cast<const char*>(end) - buffer.data() : length);
}

RegValue Text(std::string_view name, const std::string& text) {
    const std::string_view stored(text.c_str(), std::strlen(text.c_str()) + 1);
    return {std::string(name), REG_SZ, std::vector<uint8_t>(stored.begin(), stored.end())};
}

RegValue Number(std::string_view name, uint32_t number) {
    std::vector<uint8_t> bytes(4);
    WriteLe32(bytes, 0, number);
    return {std::string(name), REG_DWORD, std::move(bytes)};
}

}  // namespace

GameRules RulesOf(const Settings& settings) {
    return {settings.Hints, settings.RightButtonHints, settings.Cheat, settings.WinnableOnly};
}

bool LoadSettings(Registry& registry, Settings& settings) {
    settings.BackgroundFile = DEFAULT_PATH;
    settings.TileSet = DEFAULT_PATH;

    // Opened, not created: a start ended before its settings were saved
    // leaves no empty key that the next start would take for stored ones.
    CRegistry key(registry);
    const LSTATUS status = registry.OpenKey(HKEY_CURRENT_USER, SETTINGS_KEY_PATH, &key.hKey);
    if (status == ERROR_FILE_NOT_FOUND) {
        // Read as an empty key reads: every number missing.
        for (const auto& field : NUMBER_FIELDS) settings.*field.member = 0;
        return true;
    }
    if (status != ERROR_SUCCESS) return false;

    uint32_t version = 0;
    if (QueryNumber(registry, key.hKey, "Version", &version) && version != SETTINGS_VERSION) {
        if (version < FIRST_VERSION_WITH_OLD_SCORES || version > SETTINGS_VERSION)
            registry.DeleteTree(HKEY_CURRENT_USER, SETTINGS_KEY_PATH);
        if (version >= FIRST_VERSION_WITH_OLD_SCORES) registry.DeleteTree(HKEY_LOCAL_MACHINE, SETTINGS_KEY_PATH);
        return false;
    }

    for (const auto& field : ON_OFF_FIELDS) ReadOnOff(registry, key.hKey, field.name, settings.*field.member);
    for (const auto& field : NUMBER_FIELDS) {
        uint32_t number = 0;
        settings.*field.member =
            QueryNumber(registry, key.hKey, field.name, &number) ? static_cast<int32_t>(number) : 0;
    }
    ReadPath(registry, key.hKey, "BackgroundFile", settings.BackgroundFile);
    ReadPath(registry, key.hKey, "TileSet", settings.TileSet);
    ReadPath(registry, key.hKey, "LastName", settings.LastName);
    return false;
}

bool TileSetStored(Registry& registry) {
    CRegistry key(registry);
    if (registry.OpenKey(HKEY_CURRENT_USER, SETTINGS_KEY_PATH, &key.hKey) != ERROR_SUCCESS) return false;
    uint32_t size = 0;
    return registry.QueryValue(key.hKey, "TileSet", nullptr, nullptr, &size) == ERROR_SUCCESS;
}

LSTATUS SaveSettings(Registry& registry, const Settings& settings) {
    // The key and its values in one change, so that a kill or a full disk
    // leaves all of them or none, and never an empty key.
    Branch keys;
    std::string path;
    bool created = false;
    if (LSTATUS status = keys.CreateKey("", SETTINGS_KEY_PATH, &path, &created)) return status;
    const auto set = [&](const RegValue& value) { return keys.SetValue(path, value.name, value.type, value.data); };
    for (const auto& field : ON_OFF_FIELDS)
        if (LSTATUS status = set(Text(field.name, settings.*field.member ? "Yes" : "No"))) return status;
    for (const auto& field : NUMBER_FIELDS)
        if (LSTATUS status = set(Number(field.name, static_cast<uint32_t>(settings.*field.member)))) return status;
    for (const RegValue& value : {Number("Version", SETTINGS_VERSION), Text("Tileset", settings.TileSet),
                                  Text("BackgroundFile", settings.BackgroundFile), Text("LastName", settings.LastName)})
        if (LSTATUS status = set(value)) return status;
    return registry.MergeKeys(HKEY_CURRENT_USER, keys);
}
