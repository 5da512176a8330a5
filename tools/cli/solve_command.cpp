/*
 * Runs the solver on one game, dealt or saved, or on a range of game numbers spread over several
 * threads. Both commands first take their options out of a copy of the arguments and then check
 * what is left by position. For a range, worker threads fill a shared result table while the main
 * thread prints it in order, followed by a summary line.
 */
#include "tools/cli/solve_command.h"

#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <optional>
#include <thread>

#include "core/deal.h"
#include "core/solver/solver.h"
#include "platform/files/whole_file.h"
#include "records/saved_game.h"
#include "tools/cli/decimal.h"
#include "tools/cli/json.h"

namespace {

constexpr unsigned MAX_JOBS = 256;

// Prints the message as given; callers add the usage text themselves where they want it.
int Usage(const std::string& message) {
    std::fprintf(stderr, "tanzuri-cli: %s\n", message.c_str());
    return 2;
}

// Takes "--name VALUE" out of args; false when the value is missing or bad.
bool TakeOption(std::vector<std::string>& args, const std::string& name, uint64_t max, std::optional<uint64_t>& value) {
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] != name) continue;
        // value must be empty on entry. If it is already set here, the option was given twice,
        // which is refused.
        if (value || i + 1 >= args.size()) return false;
        value = ParseDecimal(args[i + 1], max);
        if (!value || *value == 0) return false;
        args.erase(args.begin() + long(i), args.begin() + long(i) + 2);
        // Erasing moves the next argument into position i, so the index steps back for the loop's
        // ++i. At i = 0 it wraps round and returns to 0: {"--nodes", "500", "7"} becomes {"7"} and
        // the scan goes on at "7".
        --i;
    }
    return true;
}

SolverOptions Budget(const std::optional<uint64_t>& nodes) {
    SolverOptions options;
    // Without --nodes the solver's own default budget stays in place.
    if (nodes) options.nodeBudget = *nodes;
    return options;
}

std::string SolveLine(int game, const SolveResult& r) {
    JsonArray pairs;
    for (const SolverPair& p : r.pairs)
        pairs.add(JsonArray().add(JsonPosition(p.first)).add(JsonPosition(p.second)).str());
    return "{\"game\":" + std::to_string(game) + ",\"verdict\":\"" + VerdictName(r.verdict) +
           "\",\"pairs\":" + pairs.str() + ",\"nodes\":" + std::to_string(r.nodes) + "}";
}

// The error starts out as the one for an unreadable file and is replaced by the decoder's when the
// file was read but refused.
int SolveSaved(const std::string& path, const SolverOptions& options) {
    // One byte more than a saved game, so that a longer file is refused as the game refuses it.
    const auto bytes = ReadFileHead(path, SAVED_GAME_BYTES + 1);
    std::string error = "cannot be opened";
    if (bytes) {
        const SavedGameReading reading = DecodeSavedGame(*bytes);
        if (reading.game) {
            std::printf("%s\n", SolveLine(reading.game->gameNumber, SolveBoard(reading.game->board, options)).c_str());
            return 0;
        }
        error = reading.error;
    }
    std::printf("{\"ok\":false,\"error\":%s}\n", JsonString(error).c_str());
    return 1;
}

struct Classified {
    // Tells a finished game from an untouched slot, since a finished one may also have the verdict
    // unknown.
    bool done = false;
    Verdict verdict = Verdict::unknown;
    uint64_t nodes = 0;
};

// Games go to the jobs one at a time from a shared counter; the main thread
// prints them in number order as they come in.
class Classification {
public:
    // The range includes both ends: 5 to 7 makes three slots, and slot i belongs to game first +
    // i.
    Classification(int first, int last, SolverOptions options)
        : first_(first), results_(size_t(last - first + 1)), options_(options) {}

    void Work() {
        for (;;) {
            size_t i;
            {
                // Held only to take a number; dealing and solving run unlocked on local objects,
                // so the workers don't wait for each other's games.
                std::lock_guard lock(mutex_);
                if (next_ == results_.size()) return;
                i = next_++;
            }
            Board board;
            GameGenerator gen;
            // The range starts at 1 or higher, so random game 0 never comes up here and a constant
            // can stand where solve passes the clock.
            DealBoard(board, gen, uint16_t(first_ + int(i)), 0);
            const SolveResult r = SolveBoard(board, options_);
            {
                std::lock_guard lock(mutex_);
                results_[i] = Classified{true, r.verdict, r.nodes};
            }
            // One waiter is enough to wake, as only the main thread waits, in Print. If another
            // game than the awaited one finished, its condition sends it back to waiting.
            ready_.notify_one();
        }
    }

    // Prints every line and returns the count of each verdict.
    std::array<int, 3> Print(bool progress) {
        std::array<int, 3> counts{};
        for (size_t i = 0; i < results_.size(); ++i) {
            Classified c;
            {
                std::unique_lock lock(mutex_);
                ready_.wait(lock, [&] { return results_[i].done; });
                // Copied under the lock so that printing happens without it and does not hold up
                // the workers.
                c = results_[i];
            }
            // The verdict is used as an index, so its values must stay within 0 to 2; a new
            // verdict needs a larger array.
            ++counts[size_t(c.verdict)];
            std::printf("{\"game\":%d,\"verdict\":\"%s\",\"nodes\":%llu}\n", first_ + int(i), VerdictName(c.verdict),
                        static_cast<unsigned long long>(c.nodes));
            // Updates on every 64th game and the last: 100 games show 1, 65 and 100. The carriage
            // return overwrites the previous count.
            if (progress && (i % 64 == 0 || i + 1 == results_.size()))
                std::fprintf(stderr, "\rclassify: %zu of %zu", i + 1, results_.size());
        }
        if (progress) std::fputc('\n', stderr);
        return counts;
    }

private:
    const int first_;
    std::vector<Classified> results_;
    const SolverOptions options_;
    // Guards next_ and the contents of results_. The size of results_ is fixed at construction and
    // can be read without it.
    std::mutex mutex_;
    std::condition_variable ready_;
    size_t next_ = 0;
};

}  // namespace

int RunSolveCommand(const std::vector<std::string>& given) {
    std::vector<std::string> args = given;
    std::optional<uint64_t> nodes;
    if (!TakeOption(args, "--nodes", UINT64_MAX, nodes)) return Usage(std::string("bad --nodes; ") + SOLVE_USAGE);
    const SolverOptions options = Budget(nodes);
    if (args.size() == 2 && args[0] == "--save") return SolveSaved(args[1], options);
    if (args.size() != 1) return Usage(SOLVE_USAGE);
    const std::optional<uint16_t> number = ParseGameNumber(args[0]);
    if (!number) return Usage("bad game number '" + args[0] + "' (0..65535)");
    Board board;
    GameGenerator gen;
    // Returns the number actually dealt, which is the one printed, since the argument may be 0 for
    // random.
    const uint16_t dealt = DealBoard(board, gen, *number, uint32_t(std::time(nullptr)));
    std::printf("%s\n", SolveLine(dealt, SolveBoard(board, options)).c_str());
    return 0;
}

int RunClassifyCommand(const std::vector<std::string>& given) {
    std::vector<std::string> args = given;
    std::optional<uint64_t> jobs;
    std::optional<uint64_t> nodes;
    if (!TakeOption(args, "--jobs", MAX_JOBS, jobs))
        return Usage(std::string("bad --jobs (1..256); ") + CLASSIFY_USAGE);
    if (!TakeOption(args, "--nodes", UINT64_MAX, nodes)) return Usage(std::string("bad --nodes; ") + CLASSIFY_USAGE);
    if (args.size() != 2) return Usage(CLASSIFY_USAGE);
    const std::optional<uint16_t> first = ParseGameNumber(args[0]);
    const std::optional<uint16_t> last = ParseGameNumber(args[1]);
    if (!first || !last || *first == 0 || *last < *first)
        return Usage("bad range '" + args[0] + " " + args[1] + "' (1 <= FIRST <= LAST <= 65535)");

    // hardware_concurrency may return 0 when the count is not known; at least one worker is needed
    // or Print would wait forever.
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const unsigned workers = unsigned(jobs.value_or(cores));
    const auto start = std::chrono::steady_clock::now();
    Classification classification(*first, *last, Budget(nodes));
    std::vector<std::thread> threads;
    // The threads use classification by reference, so it must outlive them; surplus workers find
    // no number left and return at once.
    for (unsigned i = 0; i < workers; ++i) threads.emplace_back([&] { classification.Work(); });
    // Progress is shown only when standard error is a terminal, which keeps it out of log files.
    const std::array<int, 3> counts = classification.Print(isatty(STDERR_FILENO) != 0);
    // By now all results are printed, but workers may still be on their way out of Work, so they
    // are joined before classification goes away.
    for (std::thread& t : threads) t.join();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("{\"games\":%d,\"winnable\":%d,\"unwinnable\":%d,\"unknown\":%d,\"seconds\":%.2f}\n",
                int(*last) - int(*first) + 1, counts[size_t(Verdict::winnable)], counts[size_t(Verdict::unwinnable)],
                counts[size_t(Verdict::unknown)], seconds);
    return 0;
}
