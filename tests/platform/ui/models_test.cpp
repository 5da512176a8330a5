// The shared models: shortcuts, dialog units, WAVE headers, toolbar images.
#include <gtest/gtest.h>

#include <vector>

#include "platform/bytes/little_endian.h"
#include "platform/sound/wave.h"
#include "platform/templates/accelerators.h"
#include "platform/templates/dialog_template.h"
#include "platform/templates/styles.h"
#include "platform/templates/template_parser.h"
#include "platform/ui/toolbar.h"
#include "tests/platform/ui/sample_templates.h"

namespace {

struct KeyCase {
    BoardKey key;
    std::optional<uint16_t> command;
};

TEST(Shortcuts, KeysNeedTheirExactModifiersAndCharactersOnlyTheirCharacter) {
    const AcceleratorTable table = *ParseAcceleratorTemplate(kDemoAcceleratorTemplate).value;
    const KeyCase cases[] = {
        {{.virtualKey = 0xBF, .character = '?', .shift = true}, 109},  // a character whatever Shift says
        {{.character = '?'}, 109},
        {{.virtualKey = '?'}, std::nullopt},              // not a key entry
        {{.character = '?', .alt = true}, std::nullopt},  // Alt+? is another character
        {{.virtualKey = 'L', .control = true}, 103},
        {{.virtualKey = 'L'}, std::nullopt},
        {{.virtualKey = 'L', .shift = true, .control = true}, std::nullopt},  // exact modifiers only
        {{.virtualKey = VK_F2}, 100},
        {{.virtualKey = VK_F2, .control = true}, 102},
        {{.virtualKey = VK_F2, .shift = true}, std::nullopt},
        {{.virtualKey = VK_F1, .alt = true}, std::nullopt},
        {{.virtualKey = VK_BACK}, 108},
    };
    for (const KeyCase& c : cases) EXPECT_EQ(ShortcutFor(table, c.key), c.command) << c.key.virtualKey;

    const AcceleratorTable altX{{{FVIRTKEY | FALT | FNOINVERT, 'X', 107}}};
    EXPECT_EQ(ShortcutFor(altX, {.virtualKey = 'X', .alt = true}), 107);
    EXPECT_EQ(ShortcutFor(altX, {.virtualKey = 'X'}), std::nullopt);
}

TEST(DialogUnits, BaseUnitsAsWindowsComputesThem) {
    // (width / 26 + 1) / 2: an alphabet of 312 px gives 6, of 338 px 7 (6.5 rounds up).
    EXPECT_EQ(BaseUnitsFromFont(312, 13).x, 6);
    EXPECT_EQ(BaseUnitsFromFont(338, 13).x, 7);
    // The first division truncates: 311 / 26 is 11, and (11 + 1) / 2 is still 6.
    EXPECT_EQ(BaseUnitsFromFont(311, 13).x, 6);
    // The formula alone gives (0 + 1) / 2 = 0, so a lower limit of 1 has to apply; a zero unit
    // would shrink every control to nothing.
    EXPECT_EQ(BaseUnitsFromFont(0, 0).x, 1);  // never collapses
    EXPECT_EQ(BaseUnitsFromFont(0, 0).y, 1);
}

TEST(DialogUnits, ConvertEachFieldRounded) {
    // A horizontal unit is a quarter of x and a vertical one an eighth of y, here 1.5 and 1.625
    // pixels.
    const DialogBaseUnits base{6, 13};
    struct Case {
        DialogUnitsRect units;
        Rect pixels;
    };
    const Case cases[] = {
        {{0, 0, 0, 0}, {0, 0, 0, 0}},
        {{10, 20, 95, 12}, {15, 33, 158, 53}},
        {{5, 45, 40, 14}, {8, 73, 68, 96}},  // 7.5 -> 8, 73.125 -> 73, 60, 22.75 -> 23
        {{-3, -5, 1, 1}, {-5, -8, -3, -6}},  // negative halves round away from zero
    };
    for (const Case& c : cases) {
        // Sizes are rounded on their own and then added to the rounded origin. In the second row
        // the top is 32.5 -> 33 and the height 19.5 -> 20, so the bottom is 53; converting the
        // edge 20 + 12 = 32 directly would give 52.
        const Rect r = MapDialogRect(c.units, base);
        EXPECT_EQ(r.left, c.pixels.left);
        EXPECT_EQ(r.top, c.pixels.top);
        EXPECT_EQ(r.right, c.pixels.right);
        EXPECT_EQ(r.bottom, c.pixels.bottom);
    }
    // The product with 1000 does not fit 32 bits, so it has to be formed in a wider type before
    // the clamp.
    EXPECT_EQ(DialogUnitsToPixelsX(INT32_MAX, {1000, 1000}), INT32_MAX);  // clamped, not wrapped
}

// Builds a WAVE file in memory with an extra chunk ahead of the format. dataSizeBias changes only
// the size the data chunk declares, not the bytes written, so a test can make the header disagree
// with the contents.
std::vector<uint8_t> Wave(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits,
                          std::vector<uint8_t> samples, int64_t dataSizeBias = 0) {
    std::vector<uint8_t> b;
    auto put32 = [&](uint32_t v) { AppendLe32(b, v); };
    auto put16 = [&](uint16_t v) { AppendLe16(b, v); };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) b.push_back(uint8_t(t[i]));
    };
    tag("RIFF");
    // Counts what follows this field: 4 for the WAVE tag, 12 for the LIST chunk with its pad byte,
    // 24 for the format chunk, 8 for the data header, then the samples. The bias is left out.
    put32(uint32_t(4 + 12 + 24 + 8 + samples.size()));
    tag("WAVE");
    tag("LIST");  // an unrelated chunk of odd size, padded
    put32(3);
    // Four bytes follow a declared size of 3, as RIFF chunks start on even offsets. A parser that
    // steps by the size alone lands on the pad byte and misses the format chunk.
    for (uint8_t v : {1, 2, 3, 0}) b.push_back(v);
    tag("fmt ");
    put32(16);
    put16(format);
    put16(channels);
    put32(rate);
    // Bytes per second, then bytes per frame: 16-bit stereo at 22050 gives 88200 and 4.
    put32(rate * channels * bits / 8);
    put16(uint16_t(channels * bits / 8));
    put16(bits);
    tag("data");
    // Added as signed 64-bit numbers, so the bias may be negative; 6 bytes with a bias of 1000
    // declare 1006.
    put32(uint32_t(int64_t(samples.size()) + dataSizeBias));
    for (uint8_t v : samples) b.push_back(v);
    return b;
}

TEST(WaveParsing, ReadsPcmAndRefusesTheRest) {
    const auto mono8 = Wave(1, 1, 11025, 8, {128, 130, 126});
    const auto sound = ParseWave(mono8);
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->channels, 1);
    EXPECT_EQ(sound->samplesPerSecond, 11025u);
    EXPECT_EQ(sound->bitsPerSample, 8);
    ASSERT_EQ(sound->samples.size(), 3u);
    EXPECT_EQ(sound->samples[1], 130);

    // A data size beyond the file is cut to the whole frames that are there.
    const auto stereo16 = Wave(1, 2, 22050, 16, {1, 2, 3, 4, 5, 6}, 1000);
    ASSERT_TRUE(ParseWave(stereo16));
    // A frame is 4 bytes here, so of the 6 present one whole frame is kept and the last 2 bytes
    // are dropped.
    EXPECT_EQ(ParseWave(stereo16)->samples.size(), 4u);

    EXPECT_FALSE(ParseWave(Wave(2, 1, 11025, 8, {1})));   // ADPCM
    EXPECT_FALSE(ParseWave(Wave(1, 3, 11025, 8, {1})));   // three channels
    EXPECT_FALSE(ParseWave(Wave(1, 1, 11025, 12, {1})));  // 12 bits
    EXPECT_FALSE(ParseWave(Wave(1, 1, 0, 8, {1})));       // no rate
    // The file has 59 bytes, 56 of headers and 3 of samples, so the cuts fall inside every chunk.
    for (size_t n = 0; n < mono8.size(); ++n) {
        // Every cut file is refused or read within what is left of it.
        const auto cut = ParseWave(std::span(mono8).first(n));
        if (cut) {
            // The samples are a view into the bytes handed to ParseWave, which is why their end
            // can be compared with the end of the cut. Those bytes must outlive the result.
            EXPECT_LE(cut->samples.data() + cut->samples.size(), mono8.data() + n);
        }
    }
    EXPECT_FALSE(ParseWave(std::span(mono8).first(40)));  // the data chunk's header is cut
}

TEST(ToolbarModel, ImagesAreCutFromAShortStripAndCheckButtonsFlip) {
    Toolbar toolbar;
    toolbar.strip = Picture::MakeColor(128, 15);
    for (int32_t x = 0; x < 128; ++x)
        for (int32_t y = 0; y < 15; ++y) toolbar.strip.at(x, y) = uint32_t(x / 16);
    toolbar.imageCount = 12;
    toolbar.buttons = {{0, 0, TBSTATE_ENABLED, TBSTYLE_SEP},
                       {4, 109, TBSTATE_ENABLED, TBSTYLE_CHECK},
                       {5, 108, TBSTATE_ENABLED, TBSTYLE_BUTTON}};
    const auto image = ToolbarImage(toolbar, 6);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 16);
    EXPECT_EQ(image->at(0, 0), 6u);
    EXPECT_EQ(image->at(15, 14), 6u);
    EXPECT_EQ(image->at(3, 15), kButtonFaceColor);                     // the row the strip lacks
    EXPECT_EQ(ToolbarImage(toolbar, 10)->at(0, 0), kButtonFaceColor);  // declared, not in the strip
    EXPECT_FALSE(ToolbarImage(toolbar, 12));
    EXPECT_FALSE(DenseToolbarImage(toolbar, 6)) << "there is no dense strip";

    // The dense strip holds the same pictures at twice the size.
    toolbar.denseStrip = Picture::MakeColor(256, 30);
    for (int32_t x = 0; x < 256; ++x)
        for (int32_t y = 0; y < 30; ++y) toolbar.denseStrip.at(x, y) = uint32_t(100 + x / 32);
    const auto dense = DenseToolbarImage(toolbar, 6);
    ASSERT_TRUE(dense);
    EXPECT_EQ(dense->width, 32);
    EXPECT_EQ(dense->height, 32);
    EXPECT_EQ(dense->at(0, 0), 106u);
    EXPECT_EQ(dense->at(31, 29), 106u);
    EXPECT_EQ(dense->at(31, 30), kButtonFaceColor);  // the rows the strip lacks, as in the small one
    EXPECT_EQ(DenseToolbarImage(toolbar, 9)->at(0, 0), kButtonFaceColor);
    EXPECT_FALSE(DenseToolbarImage(toolbar, 12));

    EXPECT_EQ(ClickToolbarButton(toolbar, 109), 109);
    EXPECT_TRUE(IsToolbarButtonChecked(toolbar, 109));
    EXPECT_EQ(ClickToolbarButton(toolbar, 109), 109);
    EXPECT_FALSE(IsToolbarButtonChecked(toolbar, 109));
    EXPECT_EQ(ClickToolbarButton(toolbar, 108), 108);
    EXPECT_FALSE(IsToolbarButtonChecked(toolbar, 108));  // a plain button keeps no look
    EnableToolbarButton(toolbar, 108, false);
    EXPECT_EQ(ClickToolbarButton(toolbar, 108), std::nullopt);
    EXPECT_FALSE(EnableToolbarButton(toolbar, 0, true));  // separators have no command
}

TEST(MenuModel, ACommandIsEnabledUnlessItsItemIsGreyed) {
    Menu menu = *ParseMenuTemplate(kDemoMenuTemplate).value;
    EXPECT_FALSE(IsMenuCommandEnabled(menu, 108));  // GRAYED in the template
    EXPECT_TRUE(IsMenuCommandEnabled(menu, 100));
    FindMenuItem(menu, 100)->grayed = true;
    EXPECT_FALSE(IsMenuCommandEnabled(menu, 100));
    EXPECT_FALSE(IsMenuCommandEnabled(menu, 999));  // no such item
    EXPECT_EQ(FindMenuItem(menu, 0), nullptr);      // separators and submenus are no commands
}

}  // namespace
