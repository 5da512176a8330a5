// Bamboo: sticks with knobbed ends and a joint in the middle, in the classic
// arrangements, green with red or blue accents; the one-bamboo tile is a bird.
#include <algorithm>
#include <string>
#include <string_view>

#include "tools/assets/tiles/faces.h"
#include "tools/assets/tiles/figure_legend.h"
#include "tools/assets/tiles/pixel_art.h"

namespace {

struct StickInks {
    Ink edge, body, shine;
};

constexpr StickInks kGreen{Ink::DarkGreen, Ink::Green, Ink::LightGreen};
constexpr StickInks kBlue{Ink::Navy, Ink::Blue, Ink::SkyBlue};
constexpr StickInks kRed{Ink::DarkRed, Ink::Red, Ink::Pink};

// A peacock on a bamboo perch, its tail sweeping down to the right.
constexpr std::string_view kBird[] = {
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
void Stick(QImage& face, int left, int top, int height, int width, StickInks inks, int slant = 0) {
    const Legend legend[] = {{'E', inks.edge}, {'B', inks.body}, {'S', inks.shine}};
    for (int row = 0; row < height; ++row) {
        const std::string line = StickRow(row, height, width);
        const std::string_view rows[] = {line};
        Stamp(face, left + slant * row / (height - 1), top + row, rows, legend);
    }
}

constexpr int kWide = 8, kNarrow = 6;

}  // namespace

void DrawBamboo(QImage& face, int count) {
    switch (count) {
        case 1: Stamp(face, kSafeLeft, kSafeTop, kBird, kFigureLegend); break;
        case 2:
            Stick(face, 14, 4, 18, kWide, kGreen);
            Stick(face, 14, 24, 18, kWide, kGreen);
            break;
        case 3:
            Stick(face, 14, 4, 18, kWide, kBlue);
            Stick(face, 8, 24, 18, kWide, kGreen);
            Stick(face, 20, 24, 18, kWide, kGreen);
            break;
        case 4:
            Stick(face, 8, 4, 18, kWide, kGreen);
            Stick(face, 20, 4, 18, kWide, kBlue);
            Stick(face, 8, 24, 18, kWide, kBlue);
            Stick(face, 20, 24, 18, kWide, kGreen);
            break;
        case 5:
            Stick(face, 4, 4, 18, kWide, kGreen);
            Stick(face, 24, 4, 18, kWide, kBlue);
            Stick(face, 14, 14, 18, kWide, kRed);
            Stick(face, 4, 24, 18, kWide, kBlue);
            Stick(face, 24, 24, 18, kWide, kGreen);
            break;
        case 6:
            for (int column = 0; column < 3; ++column) {
                Stick(face, 4 + column * 10, 4, 18, kWide, kGreen);
                Stick(face, 4 + column * 10, 24, 18, kWide, kGreen);
            }
            break;
        case 7:
            Stick(face, 14, 2, 13, kWide, kRed);
            for (int column = 0; column < 3; ++column) {
                Stick(face, 4 + column * 10, 16, 13, kWide, kGreen);
                Stick(face, 4 + column * 10, 30, 13, kWide, kGreen);
            }
            break;
        case 8:
            // An M over a W: upright outer sticks, the inner ones leaning from
            // the outer sticks' far ends towards the middle of the tile.
            Stick(face, 9, 3, 19, kNarrow, kGreen, 4);
            Stick(face, 20, 3, 19, kNarrow, kGreen, -4);
            Stick(face, 13, 24, 19, kNarrow, kGreen, -4);
            Stick(face, 16, 24, 19, kNarrow, kGreen, 4);
            for (int top : {3, 24}) {
                Stick(face, 2, top, 19, kNarrow, kGreen);
                Stick(face, 27, top, 19, kNarrow, kGreen);
            }
            break;
        case 9:
            for (int row = 0; row < 3; ++row)
                for (int column = 0; column < 3; ++column)
                    Stick(face, 4 + column * 10, 2 + row * 14, 13, kWide, column == 1 ? kRed : kGreen);
            break;
        default: break;
    }
}
