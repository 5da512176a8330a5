/*
 * Turns an error number into Russian words by a linear search of one table, falling back on the
 * platform's text for numbers the table lacks. ReasonLine builds on ReasonInWords and alters only
 * the first letter, working directly on its UTF-8 bytes.
 */
#include "records/reasons.h"

#include <cerrno>
#include <iterator>

#include "platform/files/file_error.h"

namespace {

struct Reason {
    int error;
    const char* words;
};

// The row for 0 is an ordinary entry, not an end mark: the search runs over the whole array, so a
// new row may stand anywhere.
constexpr Reason REASONS[] = {
    {ENOSPC, "нет места на диске"},
    {EDQUOT, "исчерпана дисковая квота"},
    {EFBIG, "файл слишком велик"},
    {EACCES, "нет прав доступа"},
    {EPERM, "действие не разрешено"},
    {EROFS, "диск доступен только для чтения"},
    {EIO, "ошибка ввода-вывода"},
    {ELOOP, "на месте файла символическая ссылка"},
    {EISDIR, "на месте файла папка"},
    {NOT_A_REGULAR_FILE, "на месте файла не обычный файл"},
    {ENOENT, "нет такого файла или папки"},
    {ENOTDIR, "часть пути не является папкой"},
    {ENAMETOOLONG, "слишком длинное имя файла"},
    {EEXIST, "файл уже существует"},
    {EBUSY, "файл занят"},
    {EMFILE, "открыто слишком много файлов"},
    {ENFILE, "открыто слишком много файлов"},
    {ENOMEM, "недостаточно памяти"},
    {0, "причина неизвестна"},
};

}  // namespace

std::string ReasonInWords(int error) {
    for (const Reason& reason : REASONS)
        if (reason.error == error) return reason.words;
    return FileErrorText(error);
}

std::string ReasonLine(int error) {
    std::string line = ReasonInWords(error);
    // Cyrillic small letters in UTF-8: а..п are D0 B0..BF, р..я D1 80..8F;
    // their capitals А..Я are D0 90..AF.
    if (line.size() >= 2) {
        const auto lead = static_cast<unsigned char>(line[0]);
        const auto next = static_cast<unsigned char>(line[1]);
        if (lead == 0xD0 && next >= 0xB0 && next <= 0xBF) {
            // "нет" starts with D0 BD, which becomes D0 9D, "Н".
            line[1] = static_cast<char>(next - 0x20);
        } else if (lead == 0xD1 && next >= 0x80 && next <= 0x8F) {
            // Here the lead byte changes too: "файл" starts with D1 84, which becomes D0 A4, "Ф".
            line[0] = static_cast<char>(0xD0);
            line[1] = static_cast<char>(next + 0x20);
        }
    }
    return line;
}
