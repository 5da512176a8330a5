// Bamboo: sticks with knobbed ends and a joint in the middle, in the classic
// arrangements, green with red or blue accents; the one-bamboo tile is a bird.
#include <algorithm>
#include <string>
#include <string_view>

#include "tools/assets/tiles/arrangements.h"
#include "tools/assets/tiles/faces.h"
#include "tools/assets/tiles/figure_legend.h"
#include "tools/assets/tiles/pixel_art.h"

namespace {

// A peacock on a bamboo perch, its tail sweeping down to the right.
constexpr std::string_view BIRD[] = {
    ".........RR....................", ".......RRrR....................", "......RrRR.....................",
    ".....KKKKKKKK..................", "....KGGGGGGGGK.................", "...KGGWKGGGGGGK................",
    ".YYKGGKKGGGGGGK................", "YYYKGGGGGGGGGGK................", ".YYKGGGGGGGGGK.................",
    "...KRRGGGGGGGK.................", "...KRRRGGGGGKKK................", "..KRRRRRGGGGGGGKK..............",
    "..KRRRRRRBBBBBBBBKK............", "..KRRRRRBBNBBBBBBBBK...........", "..KRRRRRBNBBNBBBBBBBK..........",
    "..KRRRRRBBNBBNBBNBBBK..........", "...KRRRRBBBNBBNBBNBBBK.........", "...KRRRRRBBBNBBNBBNBBK.........",
    "....KRRRRGBBBNBBNBBNBKK........", ".....KRRRGGBBBBNBBNBBGGK.......", "......KKGGGGGBBBBNBBBGLGK......",
    "........KKGGGGGBBBBBGGGLGK.....", "..........KKKKKGGGGGGLGGGGK....", "...........Y..YKKKGGGLGGGGGK...",
    "...........Y..Y...KGGLGYYYGGK..", "...........Y..Y...KGLGYBBBYGK..", "...........Y..Y....KGLYBSBYGGK.",
    "..........YY.YY....KGGYBBBYGLGK", ".gggggggggggggggg..KGGGYYYGGLGK", "gLLLLLgLLLLLLgLLLg..KGLGGGGLGGK",
    "gGGGGGgGGGGGGgGGGg..KGGLGGYYYGK", ".gggggggggggggggg....KGLGYBBBYK", ".....................KGGLYBSBYK",
    "......................KGLYBBBYK", "......................KGGLYYYGK", ".......................KGLGGGGK",
    ".......................KGGLGGLK", "........................KGLGLGK", "........................KGGLGK.",
    ".........................KGLGK.", "..........................KKK..",
};

// One row of a stick: E edge, B body, S shine. The ends and the joint in
// the middle are wider than the stem.
std::string StickRow(int row, int height, int width) {
    const auto run = [](char symbol, int count) { return std::string(size_t(std::max(count, 0)), symbol); };
    if (row == 0 || row == height - 1) return "." + run('E', width - 2) + ".";
    if (row == 1 || row == height - 2) return "ES" + run('B', width - 3) + "E";
    if (row == height / 2) return run('E', width);
    return ".ES" + run('B', width - 5) + "E.";
}

// A stick whose rows shift sideways by up to slant pixels from top to
// bottom, for the leaning sticks of the eight.
void Stick(QImage& face, const StickPlace& s) {
    const Legend legend[] = {{'E', s.tint.edge}, {'B', s.tint.body}, {'S', s.tint.shine}};
    for (int row = 0; row < s.height; ++row) {
        const std::string line = StickRow(row, s.height, s.width);
        const std::string_view rows[] = {line};
        Stamp(face, s.left + s.slant * row / (s.height - 1), s.top + row, rows, legend);
    }
}

}  // namespace

void DrawBamboo(QImage& face, int count) {
    if (count == 1) Stamp(face, SAFE_LEFT, SAFE_TOP, BIRD, FIGURE_LEGEND);
    for (const StickPlace& stick : StickArrangement(count)) Stick(face, stick);
}
