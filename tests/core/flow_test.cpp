/*
 * Drives a game through clicks, commands and clock ticks and compares its state, its message texts
 * and the calls it makes outward with exact expectations. Each test builds its own Table, which
 * holds the game and a recording host, and puts the game in place with Lay, Load, TakeUpGame or
 * StartGame. Calls pile up in the host in the order they are made, so a test clears it just before
 * the step whose calls it wants to see alone. A pair goes by two clicks, and what then remains on
 * the board decides whether play goes on, stops at a dead end or is won.
 */
#include <gtest/gtest.h>

#include "core/flow.h"
#include "tests/core/recorder.h"

TEST(StartGame, DealsAndResetsEverything) {
    Table t;
    // The clock and the unfair flag start out set, so the checks after StartGame prove a reset and
    // not merely a default.
    t.Lay({{{0, 0, 0}, 1}, {{8, 0, 0}, 1}, {{0, 4, 0}, 2}, {{8, 4, 0}, 2}}, {.clock = {1, 2, 3}, .unfairGame = true});
    t.Click({0, 0, 0});
    t.Click({8, 0, 0});
    UndoMove(t.game);
    // Stops the test if the undo was not counted, since the later check for 0 would then prove
    // nothing.
    ASSERT_EQ(t.game.undoCount(), 1);
    t.Rule(&GameRules::cheat, true);
    t.host.Clear();
    // The whole list is compared, so an extra call or a changed order fails as well.
    StartGame(t.game, 1234);
    // The undone move can no longer be redone.
    EXPECT_EQ(t.host.calls, (std::vector<std::string>{"Uncheck 105", "Disable 108", "Disable 120", "Enable 110",
                                                      "Enable 109", "Sound SND_DRAGON", "Status 144 0:0:0 1234"}));
    EXPECT_EQ(t.game.state(), GameState::Playing);
    EXPECT_EQ(t.game.gameNumber(), 1234);
    EXPECT_EQ(t.game.tilesLeft(), 144u);
    EXPECT_EQ(t.game.undoCount(), 0);
    EXPECT_EQ(t.game.clock(), GameClock{});
    EXPECT_FALSE(t.game.rules().cheat);
    EXPECT_FALSE(t.game.unfairGame());

    t.Rule(&GameRules::hints, false);
    t.host.Clear();
    // Hints were allowed in the first deal, which enabled 109; with the rule off the same deal
    // must disable it.
    StartGame(t.game, 1);
    EXPECT_TRUE(t.host.Has("Disable 109"));
}

TEST(StartGame, NumberZeroFromTheClockCannotBeReplayed) {
    Table t;
    uint32_t seed = 0;
    // The generator is seeded afresh for each candidate, and the break skips the increment, so
    // seed keeps the value that gave 0.
    for (GameGenerator gen;; ++seed) {  // find a time whose first draw is 0
        GameSrand(gen, seed);
        if (GameRand(gen) == 0) break;
    }
    // Asked for number 0, StartGame draws one from the time source; this time makes the draw come
    // out as 0 again.
    t.game.SetTimeSource([&] { return seed; });
    StartGame(t.game, 0);
    EXPECT_EQ(t.game.gameNumber(), 0);
    // A copy is needed because the replay deals over the game's own board.
    const Board first = t.game.board();
    // The time moves on by one, so a replay that has no number to go by deals from another seed
    // and gives another board.
    t.game.SetTimeSource([&] { return seed + 1; });
    OnGameCommand(t.game, CMD_REPLAY);
    EXPECT_NE(t.game.board().cells, first.cells);
}

TEST(Clock, CarriesIntoMinutesAndHoursWithoutLimit) {
    const struct {
        GameClock before, after;
    } cases[] = {
        {{0, 0, 0}, {0, 0, 1}}, {{0, 0, 59}, {0, 1, 0}}, {{0, 59, 59}, {1, 0, 0}}, {{99, 59, 59}, {100, 0, 0}}};
    for (auto c : cases) {
        Table t;
        t.Lay({{{0, 0, 0}, 1}, {{8, 0, 0}, 1}}, {.clock = c.before});
        ClockTick(t.game);
        EXPECT_EQ(t.game.clock(), c.after);
        // One call per tick, even when the carry runs through both seconds and minutes as in
        // 0:59:59 to 1:00:00.
        EXPECT_EQ(t.host.calls.size(), 1u);
    }
}

TEST(EndMessages, WinTextIsExact) {
    Table t;
    t.Lay({{{0, 0, 0}, 1}, {{8, 0, 0}, 1}, {{0, 4, 0}, 2}, {{8, 4, 0}, 2}});
    // Takes the pair and puts it back twice. The count of 2 has to outlast both Lay calls below,
    // as each text shows it.
    for (int i = 0; i < 2; ++i) {
        t.Click({0, 0, 0});
        t.Click({8, 0, 0});
        UndoMove(t.game);
    }
    t.Lay({{{0, 0, 0}, 1}, {{8, 0, 0}, 1}}, {.gameNumber = 1234, .clock = {0, 12, 34}});
    EXPECT_EQ(WinMessageText(t.game),
              "Игра окончена - вы победили!\n\n   Время - 00:12:34\n   Номер игры - 1234\n"
              "   Возвратов хода - 2\n   \n");
    // Hours are padded to two digits but not cut to them, so 123 appears in full. The last line,
    // blank but for its indent in a fair game, now holds the unfair notice.
    t.Lay({{{0, 0, 0}, 1}, {{8, 0, 0}, 1}}, {.gameNumber = 1234, .clock = {123, 4, 5}, .unfairGame = true});
    EXPECT_EQ(WinMessageText(t.game),
              "Игра окончена - вы победили!\n\n   Время - 123:04:05\n   Номер игры - 1234\n"
              "   Возвратов хода - 2\n   Нечестная игра!\n");
}

TEST(EndMessages, NoMovesTextShowsTilesLeftFirst) {
    Table t;
    StartGame(t.game, 7);
    // Has to follow StartGame, which switches cheat off. With it on, a dead end met while taking
    // pairs does not end the game.
    t.Rule(&GameRules::cheat, true);
    while (t.game.tilesLeft() > 74) t.TakeAnyFreePair();
    // 189 seconds are 3 * 60 + 9, shown as 00:03:09.
    for (int i = 0; i < 189; ++i) ClockTick(t.game);
    EXPECT_EQ(NoMovesMessageText(t.game),
              "Игра огончена - невозможно снять ни одной фишки\n\n   Осталось фишек - 74\n"
              "   Время - 00:03:09\n   Номер игры - 7\n   Возвратов хода - 0\n   \n");
}

TEST(EndOfGame, DeadEndIsAnnouncedWithItsMessage) {
    Table t;
    // Once the two 1s are gone, a 2 and a 3 remain, which do not match: a dead end with 2 tiles
    // left.
    t.Lay({{{0, 0, 0}, 1}, {{8, 0, 0}, 1}, {{0, 4, 0}, 2}, {{8, 4, 0}, 3}});
    t.Click({0, 0, 0});
    t.Click({8, 0, 0});
    EXPECT_EQ(t.game.state(), GameState::NoMoves);
    EXPECT_TRUE(t.host.Has("Sound SND_NOMOVES"));
    EXPECT_TRUE(t.host.Has("Disable 109"));
    ASSERT_EQ(t.host.messages.size(), 1u);
    EXPECT_EQ(t.host.messages[0], "Игра окончена|" + NoMovesMessageText(t.game));
    EXPECT_NE(t.host.messages[0].find("Осталось фишек - 2\n"), std::string::npos);
}

TEST(EndOfGame, DeadEndInCheatModeIsNotAnnounced) {
    Table t;
    t.Rule(&GameRules::cheat, true);
    // The same dead end as in the test before, so the cheat rule alone makes the difference.
    t.Lay({{{0, 0, 0}, 1}, {{8, 0, 0}, 1}, {{0, 4, 0}, 2}, {{8, 4, 0}, 3}});
    t.Click({0, 0, 0});
    t.Click({8, 0, 0});
    EXPECT_EQ(t.game.state(), GameState::Playing);
    EXPECT_TRUE(t.host.messages.empty());
}

TEST(EndOfGame, FairWinFireworksThenMessageThenScore) {
    Table t;
    t.Lay({{{0, 0, 0}, 1}, {{8, 0, 0}, 1}}, {.gameNumber = 99, .clock = {0, 1, 5}});
    t.Click({0, 0, 0});
    // Drops the calls of the first click, leaving those of the winning one.
    t.host.Clear();
    t.Click({8, 0, 0});
    EXPECT_EQ(t.game.state(), GameState::Fireworks);
    // Only the last six calls are compared; what the click records before them is left open.
    const std::vector<std::string> tail(t.host.calls.end() - 6, t.host.calls.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"Sound SND_WOW", "Disable 108", "Disable 109", "Disable 110",
                                              "BoardChanged", "StartFireworks"}));
    t.host.Clear();
    t.Click(NO_TILE);  // any click ends the fireworks
    EXPECT_EQ(t.game.state(), GameState::GameOver);
    // The message comes before the score is entered, and the score table last. The clock 0:01:05
    // is entered as 65 seconds.
    EXPECT_EQ(t.host.calls,
              (std::vector<std::string>{"Disable 108", "Disable 109", "Disable 110", "BoardChanged",
                                        "Message Игра окончена", "EnterScore 65s game 99", "ShowScores"}));
}

TEST(EndOfGame, UnfairWinSkipsFireworksAndScore) {
    Table t;
    t.Lay({{{0, 0, 0}, 1}, {{8, 0, 0}, 1}}, {.unfairGame = true});
    t.Click({0, 0, 0});
    t.Click({8, 0, 0});
    EXPECT_EQ(t.game.state(), GameState::GameOver);
    EXPECT_FALSE(t.host.Has("Sound SND_WOW"));
    EXPECT_FALSE(t.host.Has("StartFireworks"));
    EXPECT_TRUE(t.host.Only("EnterScore").empty());
    EXPECT_TRUE(t.host.Has("ShowScores"));
    ASSERT_EQ(t.host.messages.size(), 1u);
    const std::string& m = t.host.messages[0];
    // Compares just the end of the message. Both lengths are in bytes, so the Cyrillic text is cut
    // at the right place.
    EXPECT_EQ(m.substr(m.size() - std::string("   Нечестная игра!\n").size()), "   Нечестная игра!\n");
}

TEST(EndOfGame, FireworksCommandShowsTheWinFirstThenTheNextOneWorks) {
    Table t;
    t.Lay({{{0, 0, 0}, 1}, {{8, 0, 0}, 1}});
    t.Click({0, 0, 0});
    t.Click({8, 0, 0});
    ASSERT_EQ(t.game.state(), GameState::Fireworks);
    // The first command is used up by ending the fireworks: it counts as handled, but the board
    // stays empty. Only the second one deals.
    EXPECT_TRUE(OnGameCommand(t.game, CMD_NEW_GAME));
    EXPECT_EQ(t.game.state(), GameState::GameOver);
    EXPECT_EQ(t.game.tilesLeft(), 0u);
    EXPECT_TRUE(OnGameCommand(t.game, CMD_NEW_GAME));
    EXPECT_EQ(t.game.state(), GameState::Playing);
    EXPECT_EQ(t.game.tilesLeft(), 144u);
}

TEST(EndOfGame, AClearedBoardTakenUpWinsAgainButEntersNoScore) {
    for (bool unfair : {false, true}) {
        Table t;
        // The record holds no tiles, so the game is won as soon as it is taken up. An unfair one
        // shows its message at once, a fair one only after the fireworks.
        TakeUpGame(t.game, {.gameNumber = 5, .unfairGame = unfair});
        EXPECT_EQ(t.game.state(), unfair ? GameState::GameOver : GameState::Fireworks);
        EXPECT_EQ(t.host.messages.size(), unfair ? 1u : 0u);
        t.Click(NO_TILE);  // the fireworks end
        EXPECT_EQ(t.game.state(), GameState::GameOver);
        EXPECT_TRUE(t.host.Has("ShowScores"));
        EXPECT_TRUE(t.host.Only("EnterScore").empty()) << "a hand-made or saved win counts again";

        // The next game played to its end enters its result again.
        t.host.Clear();
        // Holding back the score must not stick to the table: a win played out by clicks enters
        // exactly one result.
        t.Lay({{{0, 0, 0}, 1}, {{8, 0, 0}, 1}}, {.gameNumber = 6});
        t.Click({0, 0, 0});
        t.Click({8, 0, 0});
        t.Click(NO_TILE);
        EXPECT_EQ(t.host.Only("EnterScore").size(), 1u);
    }
}

TEST(Commands, NewReplayAndStartersShowTheWholeBoard) {
    Table t;
    // Two tiles that do not match, so loading alone already gives a dead end, without a click.
    t.Load({{{0, 0, 0}, 1}, {{8, 0, 0}, 2}}, {.gameNumber = 321});
    ASSERT_EQ(t.game.state(), GameState::NoMoves);
    EXPECT_TRUE(OnGameCommand(t.game, CMD_REPLAY));
    EXPECT_EQ(t.game.gameNumber(), 321);
    EXPECT_EQ(t.game.state(), GameState::Playing);
    EXPECT_EQ(t.host.calls.back(), "BoardChanged");

    StartNewGame(t.game, 54321);
    EXPECT_EQ(t.game.gameNumber(), 54321);
    // False tells the caller that the game did not handle the command and leaves it to the shell.
    for (CommandId id : {CMD_CHOOSE_NUMBER, CMD_LOAD_GAME, CMD_SAVE_GAME, CMD_SCORES, CMD_EXIT, CMD_SETUP, CMD_ABOUT,
                         CMD_SOUND, CMD_DEFAULT_BACKGROUND})
        EXPECT_FALSE(OnGameCommand(t.game, id)) << id;
}
