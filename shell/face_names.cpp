/*
 * Maps a tile kind to its spoken name by ranges: three suits of nine, each followed by a dragon,
 * then the winds, flowers and seasons.
 */
#include "shell/face_names.h"

#include <array>

namespace {

// The order is part of the mapping: kind 31 is the first entry, 34 the last.
constexpr std::array<const char*, 4> WINDS = {"Северный ветер", "Южный ветер", "Восточный ветер", "Западный ветер"};
constexpr std::array<const char*, 4> FLOWERS = {"Цветок: слива", "Цветок: орхидея", "Цветок: хризантема",
                                                "Цветок: бамбук"};
constexpr std::array<const char*, 4> SEASONS = {"Весна", "Лето", "Осень", "Зима"};

}  // namespace

std::string TileFaceName(int32_t kind) {
    if (kind >= 1 && kind <= 9) return "Точки " + std::to_string(kind);
    if (kind == 10) return "Белый дракон";
    // Kind 19 less 10 is spoken as number 9; kind 20 is already the dragon.
    if (kind >= 11 && kind <= 19) return "Бамбук " + std::to_string(kind - 10);
    if (kind == 20) return "Зелёный дракон";
    if (kind >= 21 && kind <= 29) return "Иероглифы " + std::to_string(kind - 20);
    if (kind == 30) return "Красный дракон";
    if (kind >= 31 && kind <= 34) return WINDS[size_t(kind - 31)];
    if (kind >= 35 && kind <= 38) return FLOWERS[size_t(kind - 35)];
    if (kind >= 39 && kind <= 42) return SEASONS[size_t(kind - 39)];
    return {};
}
