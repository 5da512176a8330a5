// A game host that writes down every call, so tests can assert on what the
// game core asked of the window, the bars, the sounds and the records.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "core/board_rules.h"
#include "core/flow.h"
#include "core/game.h"
#include "core/game_host.h"

inline std::string Pos(TileIndex t) {
    return std::to_string(t.x) + "," + std::to_string(t.y) + "," + std::to_string(t.z);
}

// "Marks" and the tiles the window shows marked, as MarksOf tells them.
inline std::string MarksShown(const Game& g) {
    std::string s = "Marks";
    const MarkedTiles marks = MarksOf(g);  // the span below points into it
    for (const TileIndex& t : marks.Tiles()) s += " " + Pos(t);
    return s;
}

class Recorder : public GameHost {
public:
    const Game* game = nullptr;  // whose marks a change of them reads
    std::vector<std::string> calls;
    std::vector<std::string> messages;  // caption, '|', text

    void TilesChanged(TileIndex a, TileIndex b) override { calls.push_back("TilesChanged " + Pos(a) + " " + Pos(b)); }
    void BoardChanged() override { calls.push_back("BoardChanged"); }
    // What the marks then were.
    void MarksChanged() override { calls.push_back(MarksShown(*game)); }
    void SetCommandEnabled(CommandId id, bool on) override {
        calls.push_back((on ? "Enable " : "Disable ") + std::to_string(id));
    }
    void SetCommandChecked(CommandId id, bool on) override {
        calls.push_back((on ? "Check " : "Uncheck ") + std::to_string(id));
    }
    // "Status 144 0:0:0 7", a dash for each figure not shown.
    void ShowStatus(const StatusFigures& f) override {
        const auto clock = [](const GameClock& c) {
            return std::to_string(c.hours) + ":" + std::to_string(c.minutes) + ":" + std::to_string(c.seconds);
        };
        calls.push_back("Status " + (f.tilesLeft ? std::to_string(*f.tilesLeft) : "-") + " " +
                        (f.clock ? clock(*f.clock) : "-") + " " + (f.gameNumber ? std::to_string(*f.gameNumber) : "-"));
    }
    void PlayGameSound(const char* name) override { calls.push_back(std::string("Sound ") + name); }
    void StartFireworks(GameGenerator&) override { calls.push_back("StartFireworks"); }
    void FireworksTick(GameGenerator&) override { calls.push_back("FireworksTick"); }
    void EnterScore(const GameClock& c, uint16_t number) override {
        calls.push_back("EnterScore " + std::to_string(c.hours * 3600 + c.minutes * 60 + c.seconds) + "s game " +
                        std::to_string(number));
    }
    void ShowScores() override { calls.push_back("ShowScores"); }
    void ShowMessage(const std::string& text, const std::string& caption) override {
        calls.push_back("Message " + caption);
        messages.push_back(caption + "|" + text);
    }
    void ShowInformation(const std::string& text, const std::string& caption) override {
        calls.push_back("Information " + caption);
        messages.push_back(caption + "|" + text);
    }

    // The solver's jobs wait here until the test answers them (Table::AnswerSolver).
    void StartSolverJob(const SolverJob& job) override {
        calls.push_back("SolverJob " + std::to_string(job.id));
        jobs.push_back(job);
    }
    void CancelSolverJob() override { calls.push_back("CancelSolverJob"); }
    std::vector<SolverJob> jobs;

    bool Has(const std::string& call) const { return std::find(calls.begin(), calls.end(), call) != calls.end(); }
    int Count(const std::string& call) const { return int(std::count(calls.begin(), calls.end(), call)); }
    // The calls that start with the prefix, in order.
    std::vector<std::string> Only(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const std::string& c : calls)
            if (c.rfind(prefix, 0) == 0) out.push_back(c);
        return out;
    }
    void Clear() {
        calls.clear();
        messages.clear();
    }
};

// A fresh game core on a recorder, with a fixed clock for random deals.
struct Table {
    Recorder host;
    Game game{host};

    Table() {
        game.SetTimeSource([] { return 1234567u; });
        host.game = &game;
    }

    // One rule of play switched, the others kept.
    void Rule(bool GameRules::*rule, bool on) {
        GameRules rules = game.rules();
        rules.*rule = on;
        SetGameRules(game, rules);
    }

    void Click(TileIndex t) { OnBoardLeftClick(game, t); }

    // The jobs asked so far answered in order, as a worker would, and handed
    // back to the game; the answers' calls follow "Answered".
    void AnswerSolver() {
        for (const SolverJob& job : std::exchange(host.jobs, {})) {
            const SolverAnswer answer = AnswerSolverJob(job);
            host.calls.push_back("Answered " + std::to_string(job.id));
            OnSolverAnswer(game, answer);
        }
    }
    // A solver command and its answer.
    void AskSolver(CommandId id) {
        OnGameCommand(game, id);
        AnswerSolver();
    }

    // A hand-made position taken up as a loaded game, end tests and all, with
    // the recorder's log emptied.
    void Load(std::initializer_list<std::pair<TileIndex, int32_t>> tiles, GameRecord record = {}) {
        record.board = Board{};
        for (const auto& [t, kind] : tiles) record.board[t] = kind;
        record.tilesLeft = uint32_t(tiles.size());
        TakeUpGame(game, record);
        host.Clear();
    }

    // The same, but in play whatever it holds: cheating is on meanwhile, so
    // that a position without a pair is not announced as a dead end.
    void Lay(std::initializer_list<std::pair<TileIndex, int32_t>> tiles, GameRecord record = {}) {
        const bool cheat = game.rules().cheat;
        Rule(&GameRules::cheat, true);
        Load(tiles, record);
        Rule(&GameRules::cheat, cheat);
    }

    // Takes the first two free tiles in scan order, as a cheating player could.
    void TakeAnyFreePair() {
        std::vector<TileIndex> free;
        ForEachCell([&](int x, int y, int z) {
            if (game.board().at(x, y, z) && IsTileFree(game.board(), {x, y, z})) free.push_back({x, y, z});
        });
        ASSERT_GE(free.size(), 2u);
        Click(free[0]);
        Click(free[1]);
    }
};
