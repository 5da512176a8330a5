/*
 * Walks the given folders and turns the layout files in them into FoundLayout entries, failures
 * included, so that a player can be told why a file was left out. FindLayouts picks a reader by
 * the folder's format; the reader lists files by extension, loads each through ReadLayoutFile and
 * passes the text to that format's parser. Parsed readings then go through Judged, which alone
 * decides whether a layout is kept. File system errors are taken as error codes, and an unreadable
 * folder or file does not stop the rest.
 */
#include "core/layout_files.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>

#include "core/layout_gnome.h"
#include "core/layout_kmahjongg.h"
#include "core/layout_text.h"

namespace fs = std::filesystem;

namespace {

std::vector<fs::path> FilesEndingIn(const fs::path& folder, const std::string& extension) {
    std::vector<fs::path> files;
    std::error_code error;
    // A folder that cannot be opened sets error at once and yields no files; an error midway keeps
    // those already listed.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (it->path().extension() == extension) files.push_back(it->path());
    // Directory order is unspecified, so sorting is what makes the list the same from run to run.
    std::sort(files.begin(), files.end());
    return files;
}

// Keeps the reading when it parsed and a player could play it.
FoundLayout Judged(const fs::path& path, const std::string& origin, LayoutReading reading, std::string name = {}) {
    // The parser's error is taken over first; when there is no layout, it stays as the reason.
    FoundLayout found{path, origin, std::move(name), std::nullopt, std::move(reading.error)};
    if (reading.layout) {
        // A name from outside must replace the parsed one before LayoutProblem runs, because
        // KMahjongg grids carry no name and an empty one is refused.
        if (!found.name.empty()) reading.layout->name = found.name;
        found.name = reading.layout->name;
        if (const std::optional<std::string> problem = LayoutProblem(*reading.layout))
            found.error = *problem;
        else
            found.layout = std::move(reading.layout);
    }
    // A name that is not text is not shown even beside the reason.
    if (!IsUtf8Text(found.name)) found.name.clear();
    return found;
}

void ReadOurs(const LayoutFolder& folder, std::vector<FoundLayout>& found) {
    for (const fs::path& file : FilesEndingIn(folder.path, ".txt")) {
        std::string error;
        const std::optional<std::string> text = ReadLayoutFile(file, error);
        found.push_back(Judged(file, folder.origin, text ? ParseLayoutText(*text) : LayoutReading{{}, error}));
    }
}

void ReadKMahjongg(const LayoutFolder& folder, std::vector<FoundLayout>& found) {
    // Holds the layout files that descriptions have named, so that the second loop does not list
    // them again.
    std::set<fs::path> described;
    for (const fs::path& desktop : FilesEndingIn(folder.path, ".desktop")) {
        std::string error;
        const std::optional<std::string> text = ReadLayoutFile(desktop, error);
        const std::optional<KMahjonggDescription> description = text ? ParseKMahjonggDesktop(*text) : std::nullopt;
        if (!description) {
            found.push_back({desktop, folder.origin, {}, std::nullopt, text ? "it names no layout file" : error});
            continue;
        }
        const fs::path file = folder.path / description->fileName;
        // A bare name equals its own filename(), while "sub/a.layout" yields "a.layout", differs
        // and is reported instead of read.
        if (fs::path(description->fileName).filename() != description->fileName) {
            found.push_back(
                {desktop, folder.origin, description->name, std::nullopt, "its layout file lies outside its folder"});
            continue;
        }
        // Noted before the read, so a layout that fails here is still reported once. The path is
        // built as the directory listing builds it, folder then name, so the two compare equal.
        described.insert(file);
        const std::optional<std::string> layout = ReadLayoutFile(file, error);
        found.push_back(Judged(file, folder.origin, layout ? ParseKMahjonggLayout(*layout) : LayoutReading{{}, error},
                               description->name));
    }
    // A layout without a description still has its file's name.
    for (const fs::path& file : FilesEndingIn(folder.path, ".layout")) {
        if (described.contains(file)) continue;
        std::string error;
        const std::optional<std::string> text = ReadLayoutFile(file, error);
        found.push_back(Judged(file, folder.origin, text ? ParseKMahjonggLayout(*text) : LayoutReading{{}, error},
                               file.stem().string()));
    }
}

void ReadGnome(const LayoutFolder& folder, std::vector<FoundLayout>& found) {
    for (const fs::path& file : FilesEndingIn(folder.path, ".map")) {
        std::string error;
        const std::optional<std::string> text = ReadLayoutFile(file, error);
        if (!text) {
            found.push_back({file, folder.origin, {}, std::nullopt, error});
            continue;
        }
        // One file may give several entries with the same path, each judged by itself, so a bad
        // map does not cost the others.
        for (LayoutReading& reading : ParseGnomeMaps(*text))
            found.push_back(Judged(file, folder.origin, std::move(reading)));
    }
}

}  // namespace

std::optional<std::string> ReadLayoutFile(const fs::path& file, std::string& error) {
    std::error_code failure;
    // Rules out folders and devices before opening; a missing file also gives false here rather
    // than an exception.
    if (!fs::is_regular_file(file, failure)) {
        error = "it is not a readable file";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::string text;
    // One byte of room beyond the limit tells a full file from one too large: 1048576 bytes pass,
    // while a longer file fills all 1048577 and is refused.
    text.resize(LAYOUT_MAX_FILE_BYTES + 1);
    in.read(text.data(), std::streamsize(text.size()));
    // A file shorter than the buffer sets the end and fail flags but not bad, so only bad counts
    // as a read error.
    if (in.bad() || !in.is_open()) {
        error = "it cannot be read";
        return std::nullopt;
    }
    text.resize(size_t(in.gcount()));
    if (text.size() > LAYOUT_MAX_FILE_BYTES) {
        error = "it is larger than " + std::to_string(LAYOUT_MAX_FILE_BYTES / 1024) + " KiB";
        return std::nullopt;
    }
    return text;
}

std::vector<FoundLayout> FindLayouts(const std::vector<LayoutFolder>& folders) {
    std::vector<FoundLayout> found;
    std::set<fs::path> seen;
    for (const LayoutFolder& folder : folders) {
        std::error_code error;
        // Resolves links and "..", so two spellings of one folder count as the same.
        const fs::path canonical = fs::canonical(folder.path, error);
        // Missing folders are skipped without an entry. The insert comes last so that only real
        // folders are remembered; when a folder is repeated, its first mention decides format and
        // origin.
        if (error || !fs::is_directory(canonical, error) || !seen.insert(canonical).second) continue;
        switch (folder.format) {
            case LayoutFormat::Ours: ReadOurs(folder, found); break;
            case LayoutFormat::KMahjongg: ReadKMahjongg(folder, found); break;
            case LayoutFormat::Gnome: ReadGnome(folder, found); break;
        }
    }
    return found;
}
