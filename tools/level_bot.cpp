// level-bot: plays levels headless with the game's own autoplay under several seeds and writes a table of how
// each went (level, objective kind, wins out of seeds, best stars, median score, balls used). Exits non-zero
// when any level it was given was never won.
//   level-bot --levels 1-30 --seeds 5 --out table.md [--jobs N] [--seconds S]
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <sstream>
#include <thread>
#include <vector>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "engine/app/data_paths.h"
#include "game/core/levels_details.h"

namespace fs = std::filesystem;

namespace {

// The defaults describe a play with no result: if the report holds no round of the wanted level,
// finished stays false and the table leaves the play out of its medians. An error can be set on a
// finished play as well.
struct Play {
    bool finished = false;
    bool won = false;
    int stars = 0;
    int score = 0;
    int balls = 0;
    std::string error;
    bool lostButMet = false;  ///< the round ended lost although its final counters meet the objective
};

// plays gets its full size before the workers start, and seed s is stored at index s - 1. Each
// worker writes a different element, so the writes need no lock.
struct LevelRow {
    int level = 0;
    std::string kind;
    int ballsGranted = 0;
    std::vector<Play> plays;
};

// "7" gives lo = hi = 7 and "3-12" gives 3 and 12. "12-3" and "0-5" are rejected by the final
// check, and "-5" by the catch, since the text before its dash is empty and stoi throws. On false,
// lo and hi may already have been changed.
bool parseRange(const std::string& text, int& lo, int& hi) {
    const auto dash = text.find('-');
    try {
        lo = std::stoi(text.substr(0, dash));
        hi = dash == std::string::npos ? lo : std::stoi(text.substr(dash + 1));
    } catch (...) {
        return false;
    }
    return lo >= 1 && hi <= 90 && lo <= hi;
}

std::string quote(const std::string& s) { return "'" + s + "'"; }

// Runs on several worker threads at once, so each play gets its own folder by level and seed, such
// as L7-S3. A missing or unreadable report comes back as text in error, and the other plays go on.
Play playOnce(const fs::path& game, const std::string& scene, int level, int seed, double seconds,
              const fs::path& work) {
    const fs::path dir = work / ("L" + std::to_string(level) + "-S" + std::to_string(seed));
    // A report left in a folder of the same name would otherwise be taken for this play's result.
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path report = dir / "report.json";
    const std::string cmd = quote(game.string()) + " --headless --scene " + quote(scene) +
                            " --autoplay --level " + std::to_string(level) +
                            " --seed " + std::to_string(seed) + " --max-rounds 1 --seconds " + std::to_string(seconds) +
                            " --data-dir " + quote((dir / "data").string()) + " --report " + quote(report.string()) +
                            " > " + quote((dir / "log.txt").string()) + " 2>&1";
    Play p;
    const int rc = std::system(cmd.c_str());
    // The presence of a report decides, not the exit status: a game that exits non-zero but wrote
    // one is still read below.
    if (!fs::exists(report)) {
        p.error = "no report (exit " + std::to_string(WEXITSTATUS(rc)) + ")";
        return p;
    }
    try {
        const auto j = nlohmann::json::parse(std::ifstream(report));
        if (j.value("exit", "") == "error") p.error = j.value("error", "error");
        for (auto& r : j["rounds"]) {
            // Only the first round of the requested level counts; the break below ends the search
            // there.
            if (r.value("level", 0) != level) continue;
            p.finished = true;
            p.won = r.value("result", "") == "won";
            p.stars = r.value("stars", 0);
            p.score = r.value("score", 0);
            p.balls = r.value("balls_bowled", 0);
            p.lostButMet = !p.won && r.value("objective_met", false);
            // This replaces an error text taken from the report above, so the progress line shows
            // the contradiction.
            if (p.lostButMet) p.error = "lost with its objective met";
            break;
        }
    } catch (const std::exception& e) {
        p.error = std::string("unreadable report: ") + e.what();
    }
    // Drops only the game's data folder; the report and log stay until main removes the whole work
    // folder.
    fs::remove_all(dir / "data");
    return p;
}

}  // namespace

int main(int argc, char** argv) {
    std::string levels = "1-30", out = "table.md", scene = "game";
    int seeds = 5;
    // hardware_concurrency() may return 0 when the count is unknown, and max then still leaves one
    // worker.
    int jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    double seconds = 900;
    // Started as build/bin/level-bot, this looks for build/bin/street-cricket.
    std::string game = (fs::path(argv[0]).parent_path() / "street-cricket").string();
    CLI::App cli{"level-bot: plays levels headless and reports whether and how they can be won"};
    cli.add_option("--levels", levels, "levels to play, N or A-B (1-90)");
    cli.add_option("--seeds", seeds, "seeds per level (1..N)")->check(CLI::Range(1, 100));
    cli.add_option("--out", out, "Markdown table to write");
    cli.add_option("--jobs", jobs, "games played at once")->check(CLI::Range(1, 64));
    cli.add_option("--seconds", seconds, "game-time limit of one play")->check(CLI::PositiveNumber);
    cli.add_option("--game", game, "the street-cricket program");
    cli.add_option("--scene", scene, "the scene the matches are played in");
    CLI11_PARSE(cli, argc, argv);
    int lo = 0, hi = 0;
    if (!parseRange(levels, lo, hi)) {
        std::cerr << "level-bot: --levels expects N or A-B within 1-90, not \"" << levels << "\"\n";
        return 2;
    }
    game::LevelCatalogueData catalogue;
    try {
        catalogue = game::loadLevelCatalogue(engine::locateDataPaths().assets / "levels");
    } catch (const std::exception& e) {
        std::cerr << "level-bot: " << e.what() << "\n";
        return 2;
    }
    std::vector<LevelRow> rows;
    for (int n = lo; n <= hi; ++n) {
        // The catalogue is indexed from 0, so level 1 is record 0.
        const auto& rec = catalogue._LevelsDetails.at(n - 1);
        rows.push_back({n, std::string(game::to_string(rec.eLevelTypeTarget)), rec.BallsAvailable, std::vector<Play>(seeds)});
    }
    const fs::path work = fs::temp_directory_path() / ("level-bot-" + std::to_string(::getpid()));
    // Shared counter from which the workers draw play numbers.
    std::atomic<std::size_t> next{0};
    std::mutex printing;
    const std::size_t total = rows.size() * seeds;
    auto worker = [&] {
        // The atomic increment hands each number to exactly one worker. With 5 seeds, number 7 is
        // row 7 / 5 = 1 and seed 7 % 5 + 1 = 3, so with levels from 1 it is level 2 with seed 3.
        for (std::size_t i; (i = next++) < total;) {
            LevelRow& row = rows[i / seeds];
            const int seed = static_cast<int>(i % seeds) + 1;
            row.plays[seed - 1] = playOnce(game, scene, row.level, seed, seconds, work);
            const Play& p = row.plays[seed - 1];
            // Taken only after the play has ended, so the lock keeps progress lines whole without
            // making the games wait for each other.
            std::lock_guard lock(printing);
            std::cerr << "level " << row.level << " seed " << seed << ": "
                      << (!p.error.empty() ? p.error : !p.finished ? "unfinished" : p.won ? "won" : "lost") << " score "
                      << p.score << " stars " << p.stars << "\n";
        }
    };
    std::vector<std::thread> pool;
    for (int t = 0; t < jobs; ++t) pool.emplace_back(worker);
    // The workers use main's locals by reference, so all must end before the work folder is
    // removed and the rows are read.
    for (auto& t : pool) t.join();
    fs::remove_all(work);

    std::ostringstream table;
    table << "| level | objective | wins | best stars | median score | balls used |\n|---|---|---|---|---|---|\n";
    int neverWon = 0, lostButMet = 0;
    for (auto& row : rows) {
        for (auto& p : row.plays) lostButMet += p.lostButMet;
        int wins = 0, best = 0;
        std::vector<int> scores, balls;
        for (auto& p : row.plays) {
            wins += p.won;
            // Stars of a lost play are ignored, so a level that was never won shows 0.
            if (p.won) best = std::max(best, p.stars);
            // Unfinished plays stay out of both medians but still count in the total that wins are
            // shown against.
            if (p.finished) {
                scores.push_back(p.score);
                balls.push_back(p.balls);
            }
        }
        // Takes a copy because it sorts. For an even count it picks the upper of the two middle
        // values: 10, 20, 30, 40 gives index 2, so 30. With no finished play the cell is a dash.
        auto median = [](std::vector<int> v) {
            if (v.empty()) return std::string("-");
            std::sort(v.begin(), v.end());
            return std::to_string(v[v.size() / 2]);
        };
        if (wins == 0) ++neverWon;
        table << "| " << row.level << " | " << row.kind << " | " << wins << "/" << row.plays.size() << " | " << best
              << " | " << median(scores) << " | " << median(balls) << " of " << row.ballsGranted << " |\n";
    }
    std::ofstream(out) << table.str();
    std::cout << table.str();
    if (lostButMet > 0) std::cerr << "level-bot: " << lostButMet << " play(s) lost with the objective met\n";
    if (neverWon > 0) std::cerr << "level-bot: " << neverWon << " level(s) never won\n";
    // A play lost with its objective met also fails the run, even if every level was won under
    // some seed. Status 1 means bad results, while 2 above means a bad level range or an
    // unreadable catalogue.
    if (neverWon > 0 || lostButMet > 0) return 1;
    return 0;
}
