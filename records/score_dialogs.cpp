/*
 * Fills and drives two modal dialogs made from templates, the score table and the question for a
 * winner's name, and shows a message box when the table cannot be stored. Each Show or Ask
 * function builds a handler and runs it; the handlers hold references to the caller's table or
 * name, and results come back through these. The table is only read or cleared in memory here, and
 * storing it is left to the caller.
 */
#include "records/score_dialogs.h"

#include <cstdio>
#include <vector>

#include "platform/dib/dib.h"
#include "platform/module/resource_key.h"
#include "platform/templates/styles.h"
#include "platform/ui/template_dialog.h"
#include "records/error_caption.h"
#include "records/reasons.h"

namespace {

constexpr int32_t MEDAL_WIDTH = 16;
// The index of the fourth image, shared by all rows after the first three.
constexpr int32_t NO_MEDAL = 3;
constexpr uint32_t MEDAL_TRANSPARENT = 0xFF00FF;  // magenta

// The four place images, 16 pixels each, cut from their strip; none when it cannot be read.
std::vector<Picture> PlaceImages(const Module& program) {
    std::vector<Picture> images;
    const auto bytes = program.FindResource(RT_BITMAP, IDB_MEDALS);
    const auto strip = bytes ? DecodeDib(*bytes) : std::nullopt;
    // Without a usable strip the images stay empty, and the list is still filled with its rows.
    if (!strip || strip->format != PictureFormat::Color) return images;
    // Only whole images are cut: a strip 64 pixels wide gives four, from 0, 16, 32 and 48, and a
    // narrower rest at the right is left out.
    for (int32_t left = 0; left + MEDAL_WIDTH <= strip->width; left += MEDAL_WIDTH) {
        Picture image = Picture::MakeColor(MEDAL_WIDTH, strip->height);
        for (int32_t y = 0; y < strip->height; ++y)
            for (int32_t x = 0; x < MEDAL_WIDTH; ++x) image.at(x, y) = strip->at(left + x, y);
        images.push_back(std::move(image));
    }
    return images;
}

// A format that uses fewer than three numbers ignores the rest, so one helper serves both the time
// and the game number. Text beyond 47 characters would be cut.
std::string Formatted(const char* format, int a, int b = 0, int c = 0) {
    char text[48];
    std::snprintf(text, sizeof text, format, a, b, c);
    return text;
}

void FillScoreList(DialogControls& box, const Module& program, Desktop& desktop, const ScoreTable& table) {
    // Column widths come from sample texts measured for the list itself, so they follow its font.
    // The name column takes whatever width the other three leave.
    const int32_t clientWidth = box.ListClientWidth(IDC_SCORES_LIST);
    const auto sampleWidth = [&](const char* sample) { return box.TextWidth(IDC_SCORES_LIST, sample); };
    const int32_t timeWidth = sampleWidth("000:00:000") + 20;
    const int32_t numberWidth = sampleWidth("0000000");
    const int32_t dateWidth = sampleWidth("00/00/0000");
    std::vector<DialogControls::Column> columns = {
        {"Время", timeWidth, false},
        {"Номер игры", numberWidth, true},
        {"Дата", dateWidth, false},
        {"Имя", clientWidth - timeWidth - numberWidth - dateWidth, false},
    };
    std::vector<DialogControls::Row> rows;
    for (int32_t i = 0; i < int32_t(table.size()); ++i) {
        const tzScore& entry = table[size_t(i)];
        // Filled entries come first in the table, so skipping the empty ones leaves i equal to the
        // row's place.
        if (IsEmptyScore(entry)) continue;
        rows.push_back({i < NO_MEDAL ? i : NO_MEDAL,
                        {Formatted("%02d:%02d:%02d", entry.hours, entry.minutes, entry.seconds),
                         Formatted("%d ", entry.gameNumber),
                         desktop.FormatShortDate({entry.year, entry.month, entry.day}), ScoreName(entry)}});
    }
    box.SetList(IDC_SCORES_LIST, std::move(columns), std::move(rows), PlaceImages(program), MEDAL_TRANSPARENT);
}

// The first 49 characters, never cutting one in two.
std::string FirstCharacters(const std::string& text, size_t count) {
    size_t end = 0;
    for (size_t characters = 0; end < text.size() && characters < count; ++characters) {
        // One step takes a lead byte and then every continuation byte (10xxxxxx) after it. For
        // "Ян", bytes D0 AF D0 BD, a count of 1 ends at byte 2, after the whole "Я".
        ++end;
        while (end < text.size() && (uint8_t(text[end]) & 0xC0) == 0x80) ++end;
    }
    return text.substr(0, end);
}

}  // namespace

DialogHandler ScoresDialogHandler(Desktop& desktop, const Module& program, ScoreTable& table) {
    // The handler keeps references, so the desktop, the module and the table must outlive the
    // dialog; ShowScores meets this by running it before it returns.
    return {
        .init = [&desktop, &program, &table](DialogControls& box) { FillScoreList(box, program, desktop, table); },
        // Escape too does nothing: only the two buttons act.
        .command =
            [&desktop, &table](DialogControls& box, int32_t id) {
                if (id == IDOK) box.End(IDOK);
                if (id != IDC_SCORES_CLEAR) return;
                // Anything but OK leaves both the table and the dialog as they were.
                if (desktop.MessageBox("Очистить таблицу рекордов?", "", MB_OKCANCEL | MB_ICONQUESTION) != IDOK) return;
                ClearScores(table);
                box.End(IDOK);
            },
    };
}

void ShowScores(Desktop& desktop, const Module& program, ScoreTable& table) {
    RunTemplateDialog(desktop, program, "SCORES_DLG", ScoresDialogHandler(desktop, program, table));
}

void TellScoresNotStored(Desktop& desktop, int error) {
    desktop.MessageBox(SCORES_NOT_STORED_TEXT + ReasonInWords(error), PROGRAM_ERROR_CAPTION,
                       MB_OK | MB_ICONEXCLAMATION);
}

// The string is both input and output: it fills the field on opening and changes only when OK is
// pressed.
DialogHandler NameDialogHandler(std::string& name) {
    return {
        // The field, the first tab stop, takes the focus: Enter keeps the
        // name, typing replaces it.
        .init =
            [&name](DialogControls& box) {
                // The text goes in before it is selected, as the selection is meant to cover it.
                box.SetText(IDC_PLAYER_NAME, name);
                box.SelectText(IDC_PLAYER_NAME);
            },
        .command =
            [&name](DialogControls& box, int32_t id) {
                if (id != IDOK) return;
                // The limit counts characters, not UTF-8 bytes. Each takes one byte once stored as
                // Windows-1251, so 49 of them and the final zero fill the 50 bytes of a stored
                // name.
                name = FirstCharacters(box.Text(IDC_PLAYER_NAME), SCORE_NAME_MAX_CHARS);
                box.End(IDOK);
            },
    };
}

std::string AskPlayerName(Desktop& desktop, const Module& program, std::string_view lastName) {
    // The handler works on this copy, which must live until the dialog has ended.
    std::string name(lastName);
    RunTemplateDialog(desktop, program, "NAME_DLG", NameDialogHandler(name));
    return name;
}
