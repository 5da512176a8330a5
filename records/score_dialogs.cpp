/*
 * Fills the score list and runs two dialogs, one showing the table and one asking for a name. Each
 * dialog's behaviour is a closure made by a ...DialogProcedure function and handed to
 * Ui::DialogBox. The closures hold references to the caller's table or name string, so these must
 * outlive the dialog. The list is built once, on WM_INITDIALOG, and later changes to the table do
 * not reach it. Results go back through the same references: Clear empties the table, Ok writes
 * the name.
 */
#include "records/score_dialogs.h"

#include <cstdio>
#include <vector>

#include "platform/dib/dib.h"
#include "platform/module/resource_key.h"
#include "platform/ui/styles.h"

namespace {

constexpr int32_t MEDAL_WIDTH = 16;
constexpr int32_t NO_MEDAL = 3;
constexpr uint32_t MEDAL_TRANSPARENT = 0xFF00FF;  // magenta

// The strip of four place images, 16 pixels each; none when it cannot be read.
ImageList PlaceImages(const Module& program) {
    ImageList list;
    list.transparent = MEDAL_TRANSPARENT;
    const auto bytes = program.FindResource(RT_BITMAP, IDB_MEDALS);
    const auto strip = bytes ? DecodeDib(*bytes) : std::nullopt;
    if (!strip || strip->format != PictureFormat::Color) return list;
    // Only whole 16-pixel pieces become images, and a narrower rest at the right is dropped. A
    // strip 64 wide gives pieces at 0, 16, 32 and 48, and their order is the image index used by
    // the list.
    for (int32_t left = 0; left + MEDAL_WIDTH <= strip->width; left += MEDAL_WIDTH) {
        Picture image = Picture::MakeColor(MEDAL_WIDTH, strip->height);
        for (int32_t y = 0; y < strip->height; ++y)
            for (int32_t x = 0; x < MEDAL_WIDTH; ++x) image.at(x, y) = strip->at(left + x, y);
        list.images.push_back(std::move(image));
    }
    return list;
}

std::string Formatted(const char* format, int a, int b = 0, int c = 0) {
    // Three ints of at most 11 characters and two colons need 35 bytes and the ending zero, so 48
    // hold any values.
    char text[48];
    std::snprintf(text, sizeof text, format, a, b, c);
    return text;
}

void FillScoreList(Ui& ui, Window* dialog, const ScoreTable& table) {
    ui.ListDeleteAllItems(dialog, IDC_SCORES_LIST);
    const int32_t clientWidth = ui.ControlClientWidth(dialog, IDC_SCORES_LIST);
    const auto sampleWidth = [&](const char* sample) {
        return ui.MeasureControlText(dialog, IDC_SCORES_LIST, sample).cx;
    };
    // Column widths come from sample texts in the list's own font. The extra 20 pixels are more
    // than the 16 a place image takes up.
    const int32_t timeWidth = sampleWidth("000:00:000") + 20;
    const int32_t numberWidth = sampleWidth("0000000");
    const int32_t dateWidth = sampleWidth("00/00/0000");
    ui.ListInsertColumn(dialog, IDC_SCORES_LIST, 0, "Время", timeWidth, LVCFMT_LEFT);
    ui.ListInsertColumn(dialog, IDC_SCORES_LIST, 1, "Номер игры", numberWidth, LVCFMT_RIGHT);
    ui.ListInsertColumn(dialog, IDC_SCORES_LIST, 2, "Дата", dateWidth, LVCFMT_LEFT);
    // The name column gets whatever width the other three leave.
    ui.ListInsertColumn(dialog, IDC_SCORES_LIST, 3, "Имя", clientWidth - timeWidth - numberWidth - dateWidth,
                        LVCFMT_LEFT);
    ui.ListSetImageList(dialog, IDC_SCORES_LIST, PlaceImages(ui.program()));

    for (int32_t i = 0; i < int32_t(table.size()); ++i) {
        const tzScore& entry = table[size_t(i)];
        if (IsEmptyScore(entry)) continue;
        const std::string time = Formatted("%02d:%02d:%02d", entry.hours, entry.minutes, entry.seconds);
        // The first three places take images 0, 1 and 2, and every later one takes image 3, so i =
        // 7 gives 3. The row the list returns, not i, addresses the other columns.
        const int32_t row = ui.ListInsertItem(dialog, IDC_SCORES_LIST, i, time, i < NO_MEDAL ? i : NO_MEDAL);
        // The column is right-aligned, and the trailing space keeps the digits off the date beside
        // it.
        ui.ListSetItemText(dialog, IDC_SCORES_LIST, row, 1, Formatted("%d ", entry.gameNumber));
        ui.ListSetItemText(dialog, IDC_SCORES_LIST, row, 2, ui.FormatShortDate({entry.year, entry.month, entry.day}));
        ui.ListSetItemText(dialog, IDC_SCORES_LIST, row, 3, ScoreName(entry));
    }
}

// The first 49 characters, never cutting one in two.
std::string FirstCharacters(const std::string& text, size_t count) {
    size_t end = 0;
    // Each turn takes one lead byte and then its continuation bytes, those of the form 10xxxxxx.
    // With count 1, the bytes D0 96 D0 B0 stop at end = 2. The limit is in characters, so 49
    // Cyrillic letters keep all of their 98 bytes.
    for (size_t characters = 0; end < text.size() && characters < count; ++characters) {
        ++end;
        while (end < text.size() && (uint8_t(text[end]) & 0xC0) == 0x80) ++end;
    }
    return text.substr(0, end);
}

}  // namespace

DialogProc ScoresDialogProcedure(Ui& ui, Window* owner, ScoreTable& table) {
    return [&ui, owner, &table](Window* dialog, uint32_t message, WPARAM wParam, LPARAM) -> intptr_t {
        if (message == WM_INITDIALOG) {
            FillScoreList(ui, dialog, table);
            return 1;
        }
        if (message != WM_COMMAND) return 0;
        switch (LOWORD(wParam)) {
            case IDOK: ui.EndDialog(dialog, IDOK); return 1;
            case IDC_SCORES_CLEAR:
                if (ui.MessageBox(owner, "Очистить таблицу рекордов?", "", MB_OKCANCEL | MB_ICONQUESTION) == IDOK) {
                    // This empties only the table in memory. The registry value keeps its entries
                    // until SaveScores finds them in agreed but no longer in table. Closing the
                    // dialog also spares refilling the list, while Cancel leaves it open and
                    // unchanged.
                    ClearScores(table);
                    ui.EndDialog(dialog, IDOK);
                }
                return 1;
            default: return 0;  // Escape too: only the two buttons act
        }
    };
}

void ShowScores(Ui& ui, Window* owner, ScoreTable& table) {
    ui.DialogBox("SCORES_DLG", owner, ScoresDialogProcedure(ui, owner, table));
}

DialogProc NameDialogProcedure(Ui& ui, std::string& name) {
    return [&ui, &name](Window* dialog, uint32_t message, WPARAM wParam, LPARAM) -> intptr_t {
        if (message == WM_INITDIALOG) return 1;  // the field, the first tab stop, takes the focus
        if (message != WM_COMMAND || LOWORD(wParam) != IDOK) return 0;
        // The text is read before EndDialog, while the field still exists. Cutting by characters
        // fits SetScoreName, which stores one byte for each.
        name = FirstCharacters(ui.GetDlgItemText(dialog, IDC_PLAYER_NAME), SCORE_NAME_MAX_CHARS);
        ui.EndDialog(dialog, IDOK);
        return 1;
    };
}

std::string AskPlayerName(Ui& ui, Window* owner) {
    // Stays empty unless Ok is handled; EnterScore replaces an empty name with ANONYMOUS_NAME.
    std::string name;
    ui.DialogBox("NAME_DLG", owner, NameDialogProcedure(ui, name));
    return name;
}
