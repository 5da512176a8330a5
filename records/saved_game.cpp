/*
 * Converts a game to a fixed-size byte image and back, and refuses an image that could not be
 * played on. The writer and the reader each advance a private offset, so the order of calls in
 * EncodeSavedGame and DecodeSavedGame is the file format itself and must stay the same in both.
 * Decoding first fills a whole record, then runs three checks in turn: the counters, the board,
 * the history. The last two share one TileTally, so tiles on the board and tiles already removed
 * are counted together against a full set.
 */
#include "records/saved_game.h"

#include <utility>

#include "platform/bytes/little_endian.h"

namespace {

// Number, tile count, clock, unfair flag, 72 records of eight integers, cells.
static_assert(2 + 4 + 3 * 4 + 4 + HISTORY_SLOTS * 8 * 4 + BOARD_CELLS * 4 == SAVED_GAME_BYTES);

// Appends fields to the image one after another. It checks no bounds itself; the static_assert on
// the layout is what shows that the fields add up to the image's size.
class ImageWriter {
public:
    explicit ImageWriter(SavedGameImage& image) : image_(image) {}
    void U16(uint16_t value) { Put(value, 2); }
    void U32(uint32_t value) { Put(value, 4); }
    void I32(int32_t value) { Put(uint32_t(value), 4); }
    void Position(TileIndex t) {
        I32(t.x);
        I32(t.y);
        I32(t.z);
    }

private:
    void Put(uint32_t value, size_t size) {
        WriteLe(image_, at_, value, size);
        at_ += size;
    }
    SavedGameImage& image_;
    size_t at_ = 0;
};

// Over bytes already known to be a whole image.
class ImageReader {
public:
    explicit ImageReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
    uint16_t U16() { return uint16_t(Take(2)); }
    uint32_t U32() { return Take(4); }
    int32_t I32() { return int32_t(Take(4)); }
    TileIndex Position() {
        TileIndex t;
        t.x = I32();
        t.y = I32();
        t.z = I32();
        return t;
    }

private:
    // Moves on by the bytes read, so each call yields the next field. It relies on DecodeSavedGame
    // having checked the length beforehand.
    uint32_t Take(size_t size) {
        const uint32_t value = ReadLe(bytes_, at_, size);
        at_ += size;
        return value;
    }
    std::span<const uint8_t> bytes_;
    size_t at_ = 0;
};

bool IsKind(int32_t value) { return value >= FIRST_KIND && value <= LAST_KIND; }

std::string Where(TileIndex t) {
    return "[" + std::to_string(t.x) + "," + std::to_string(t.y) + "," + std::to_string(t.z) + "]";
}

// Tiles as they are laid: each on a place of the turtle heap, and no kind
// more often than a full set holds it.
class TileTally {
public:
    TileTally() { MarkTurtleLayout(turtle_); }

    std::string Add(TileIndex t, int32_t kind) {
        // MarkTurtleLayout marks the places of the heap, and a cell without that mark is none of
        // them. The cell must lie inside the grid and the kind must have passed IsKind, for both
        // serve as array indexes here.
        if (turtle_[t] != CELL_TO_FILL) return Where(t) + " is no place of the turtle heap";
        // Kinds below 35 come four times in a set, those from 35 up only once.
        const int32_t fullSet = kind < 35 ? 4 : 1;
        if (++counts_[size_t(kind)] > fullSet)
            return "more tiles of kind " + std::to_string(kind) + " than a full set holds";
        return {};
    }

private:
    Board turtle_;
    std::array<int32_t, LAST_KIND + 1> counts_{};
};

// An even count matters beyond the board: CheckHistory halves it to find the first slot in use,
// and the upper limit keeps that slot within the history.
std::string CheckCounters(const SavedGame& s) {
    if (s.tilesLeft % 2 != 0 || s.tilesLeft > FULL_BOARD_TILES)
        return "tile count " + std::to_string(s.tilesLeft) + " is not an even number from 0 to 144";
    const GameClock& c = s.clock;
    if (c.hours < 0 || c.hours > MAX_SAVED_HOURS || c.minutes < 0 || c.minutes > 59 || c.seconds < 0 || c.seconds > 59)
        return "clock " + std::to_string(c.hours) + ":" + std::to_string(c.minutes) + ":" + std::to_string(c.seconds) +
               " is out of range";
    return {};
}

std::string CheckBoard(const SavedGame& s, TileTally& tally) {
    std::string error;
    uint32_t tiles = 0;
    ForEachCell([&](int x, int y, int z) {
        const int32_t cell = s.board.at(x, y, z);
        // ForEachCell runs on after an error, so later cells are skipped here and the first error
        // is the one reported.
        if (!error.empty() || cell == CELL_EMPTY) return;
        if (!IsKind(cell)) {
            error = "cell " + Where({x, y, z}) + " holds " + std::to_string(cell);
            return;
        }
        error = tally.Add({x, y, z}, cell);
        ++tiles;
    });
    if (error.empty() && tiles != s.tilesLeft)
        error = "the board holds " + std::to_string(tiles) + " tiles, the count says " + std::to_string(s.tilesLeft);
    return error;
}

// Undoes every removal in use on a copy of the board, as the undo command
// would, so that undo after the load can never break the board.
std::string CheckHistory(const SavedGame& s, TileTally& tally) {
    Board board = s.board;
    // Slots from tilesLeft / 2 up are in use, the latest removal lowest. With 100 tiles left these
    // are slots 50 to 71: 22 pairs, whose 44 tiles bring the board back to 144. Lower slots hold
    // no removal in use and are not looked at.
    for (size_t slot = s.tilesLeft / 2; slot < s.moveHistory.size(); ++slot) {
        const tzMove& move = s.moveHistory[slot];
        const std::string record = "history slot " + std::to_string(slot) + ": ";
        for (const auto& [tile, kind] :
             {std::pair{move.first, move.firstKind}, std::pair{move.second, move.secondKind}}) {
            // The place and the kind are checked before either is used as an index, by the board
            // below or by the tally.
            if (!InsideGrid(tile)) return record + Where(tile) + " lies outside the grid";
            if (!IsKind(kind)) return record + std::to_string(kind) + " is not a tile kind";
            if (board[tile] != CELL_EMPTY) return record + "puts a tile back on " + Where(tile) + ", where one lies";
            if (std::string error = tally.Add(tile, kind); !error.empty()) return record + error;
            // Filling the cell at once also catches a record that names the same place for both
            // its tiles, and a later slot that returns a tile to this place.
            board[tile] = kind;
        }
    }
    return {};
}

}  // namespace

// The image is 22 bytes of counters, 2304 of history and 9600 of cells. All history slots are
// written, in use or not, so every image has the same length.
SavedGameImage EncodeSavedGame(const Game& g) {
    SavedGameImage image{};
    ImageWriter out(image);
    out.U16(g.gameNumber());
    out.U32(g.tilesLeft());
    out.I32(g.clock().hours);
    out.I32(g.clock().minutes);
    out.I32(g.clock().seconds);
    out.U32(g.unfairGame() ? 1 : 0);
    for (const tzMove& move : g.moveHistory()) {
        out.Position(move.first);
        out.Position(move.second);
        out.I32(move.firstKind);
        out.I32(move.secondKind);
    }
    for (int32_t cell : g.board().cells) out.I32(cell);
    return image;
}

SavedGameReading DecodeSavedGame(std::span<const uint8_t> bytes) {
    // The file has no header to recognise it by, so the exact length is the first test, and the
    // one that lets the reader go without bounds checks.
    if (bytes.size() != SAVED_GAME_BYTES)
        return {std::nullopt, "not " + std::to_string(SAVED_GAME_BYTES) + " bytes long"};
    ImageReader in(bytes);
    SavedGame s;
    s.gameNumber = in.U16();
    s.tilesLeft = in.U32();
    s.clock.hours = in.I32();
    s.clock.minutes = in.I32();
    s.clock.seconds = in.I32();
    // Any value but 0 counts as set, though the encoder writes only 0 or 1.
    s.unfairGame = in.U32() != 0;
    for (tzMove& move : s.moveHistory) {
        move.first = in.Position();
        move.second = in.Position();
        move.firstKind = in.I32();
        move.secondKind = in.I32();
    }
    for (int32_t& cell : s.board.cells) cell = in.I32();

    // One tally for both checks: four tiles of a kind on the board and a fifth in the history are
    // one too many, though neither alone would be.
    TileTally tally;
    std::string error = CheckCounters(s);
    // Each check runs only when the one before found nothing, and CheckHistory depends on a count
    // that CheckCounters has passed.
    if (error.empty()) error = CheckBoard(s, tally);
    if (error.empty()) error = CheckHistory(s, tally);
    if (!error.empty()) return {std::nullopt, error};
    return {std::move(s), {}};
}
