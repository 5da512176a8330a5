#include "shell/settings.h"

#include <array>
#include <cstring>

#include "platform/bytes/little_endian.h"
#include "platform/registry/branch.h"
#include "platform/registry/c_registry.h"

namespace {

// A key from before version 4.05 loses its settings; one from 4.05 up to
// the current version loses its high scores; a newer version's key loses both.
constexpr uint32_t FIRST_VERSION_WITH_OLD_SCORES = 405;

// The system's path buffer holds 260 bytes; one fewer is read into it.
constexpr uint32_t PATH_CAPACITY = 259;

struct Field {
    std::string_view name;
    int32_t Settings::*member;
};

constexpr Field ON_OFF_FIELDS[] = {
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
};

constexpr Field NUMBER_FIELDS[] = {
    {"BackgroundColor", &Settings::BackgroundColor},
    {"Size", &Settings::Size},
    {"PosX", &Settings::PosX},
    {"PosY", &Settings::PosY},
    {"PosW", &Settings::PosW},
    {"PosH", &Settings::PosH},
};

LSTATUS OpenSettingsKey(Registry& registry, CRegistry& key) {
    return registry.CreateKey(HKEY_CURRENT_USER, SETTINGS_KEY_PATH, SETTINGS_KEY_CLASS, &key.hKey);
}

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

void ReadOnOff(Registry& registry, RegKey key, std::string_view name, int32_t& field) {
    std::array<char, 4> buffer{};  // empty data reads as the zero left here
    uint32_t type = REG_NONE;
    if (QueryBytes(registry, key, name, buffer, &type) >= 0) field = buffer[0] == 'Y' ? 1 : 0;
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

// The values are gathered first and written in one change: the branch file
// is then written once, not once a value (each a flush to the disk).
void AddText(Branch& values, std::string_view name, const std::string& text) {
    std::vector<uint8_t> bytes(text.begin(), text.end());
    bytes.push_back(0);
    values.SetValue("", name, REG_SZ, std::move(bytes));
}

void AddNumber(Branch& values, std::string_view name, uint32_t number) {
    std::vector<uint8_t> bytes(4);
    WriteLe32(bytes, 0, number);
    values.SetValue("", name, REG_DWORD, std::move(bytes));
}

}  // namespace

void LoadSettings(Registry& registry, Settings& settings) {
    settings.BackgroundFile = DEFAULT_PATH;
    settings.TileSet = DEFAULT_PATH;

    CRegistry key(registry);
    if (OpenSettingsKey(registry, key) != ERROR_SUCCESS) return;

    uint32_t version = 0;
    if (QueryNumber(registry, key.hKey, "Version", &version) && version != SETTINGS_VERSION) {
        if (version < FIRST_VERSION_WITH_OLD_SCORES || version > SETTINGS_VERSION)
            registry.DeleteTree(HKEY_CURRENT_USER, SETTINGS_KEY_PATH);
        if (version >= FIRST_VERSION_WITH_OLD_SCORES) registry.DeleteTree(HKEY_LOCAL_MACHINE, SETTINGS_KEY_PATH);
        return;
    }

    for (const Field& field : ON_OFF_FIELDS) ReadOnOff(registry, key.hKey, field.name, settings.*field.member);
    for (const Field& field : NUMBER_FIELDS) {
        uint32_t number = 0;
        settings.*field.member =
            QueryNumber(registry, key.hKey, field.name, &number) ? static_cast<int32_t>(number) : 0;
    }
    ReadPath(registry, key.hKey, "BackgroundFile", settings.BackgroundFile);
    ReadPath(registry, key.hKey, "TileSet", settings.TileSet);
}

LSTATUS SaveSettings(Registry& registry, const Settings& settings) {
    CRegistry key(registry);
    if (LSTATUS status = OpenSettingsKey(registry, key)) return status;

    Branch values;
    for (const Field& field : ON_OFF_FIELDS) AddText(values, field.name, settings.*field.member ? "Yes" : "No");
    for (const Field& field : NUMBER_FIELDS)
        AddNumber(values, field.name, static_cast<uint32_t>(settings.*field.member));
    AddNumber(values, "Version", SETTINGS_VERSION);
    // The text as far as its first zero byte, as the system's string writer takes it.
    AddText(values, "Tileset", settings.TileSet.c_str());
    AddText(values, "BackgroundFile", settings.BackgroundFile.c_str());
    return registry.MergeKeys(key.hKey, values);
}
