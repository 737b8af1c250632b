// What a player's store file may hold, read back by the game: rows of any kind and value under the game's own
// keys (stars, best scores, level status, pack keys, coins, the saved time) and under any other key. Opening the
// store and the game's readers of those values must take them without a crash or an arithmetic fault.
#include <sqlite3.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/log.h"
#include "engine/storage/store.h"
#include "fuzz_input.h"
#include "game/core/level_progress.h"
#include "game/core/level_store_keys.h"
#include "game/core/levels_details.h"
#include "game/rewards/application_timer.h"

namespace fs = std::filesystem;

namespace {

/// Reads the input a piece at a time; past its end everything reads as zero.
struct Reader {
    // The two fields move together: p points at the next unread byte and left says how many
    // remain, so p never passes the end of the input.
    const std::uint8_t* p;
    std::size_t left;
    std::uint8_t byte() { return left ? (--left, *p++) : 0; }
    // Near the end of the input this returns fewer than n bytes, so callers must go by the size of
    // the result and not by what they asked for.
    std::string bytes(std::size_t n) {
        n = std::min(n, left);
        std::string s(reinterpret_cast<const char*>(p), n);
        p += n, left -= n;
        return s;
    }
};

// A row's first byte indexes this list, so its order is part of the input format. With 13 fixed
// keys and 3 for each of 8 levels there are 37: bytes 0 to 36 pick one of them, 37 and above spell
// out a free key.
std::vector<std::string> gameKeys() {
    std::vector<std::string> keys = {"TotalCoin", "firstTime", "PlayerSelection", "BatSelection", "IndiaStatus",
                                     "AppTimer_Year", "AppTimer_Month", "AppTimer_Day", "AppTimer_Hr",
                                     "AppTimer_Min", "AppTimer_Sec", "RemainingSpins", "mLaunchAdsCount"};
    for (int level : {1, 2, 10, 11, 30, 31, 61, 90}) {
        keys.push_back(game::level_store_keys::starAchievedKey(level));
        keys.push_back(game::level_store_keys::bestScoreKey(level));
        keys.push_back(game::level_store_keys::statusTypeKey(level));
    }
    return keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static engine::LogCapture log(false);
    static const std::vector<std::string> keys = gameKeys();
    static game::LevelCatalogueData shipped = game::loadLevelCatalogue(fs::path(STREET_ASSETS_DIR) / "levels");
    const fs::path dir = fuzz::scratchDir() / "store";
    // The last input's database must go first, or CREATE TABLE would fail and its old rows would
    // be read back with the new ones.
    fs::remove_all(dir);
    fs::create_directories(dir);
    {
        sqlite3* db = nullptr;
        sqlite3_open((dir / "store.sqlite").string().c_str(), &db);
        // The value column has no declared type, so SQLite keeps each value in the type it was
        // bound with instead of converting it.
        sqlite3_exec(db, "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID",
                     nullptr, nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        // Free keys can repeat and so can picks; with OR REPLACE the last row for a key wins.
        sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO kv VALUES (?1, ?2, ?3)", -1, &insert, nullptr);
        Reader in{data, size};
        // A row cut short is still written, completed with zeros: a lone byte 0 gives the key
        // "TotalCoin" with kind 0 and the integer 0.
        for (int row = 0; row < 64 && in.left; ++row) {
            const std::uint8_t pick = in.byte();
            const std::string key = pick < keys.size() ? keys[pick] : in.bytes(in.byte() % 24);
            sqlite3_bind_text(insert, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
            const std::uint8_t kind = in.byte();
            // Most bytes fold into kinds 0 to 2 (199 becomes 1), while 200 to 255 go in unchanged
            // as kinds outside that range.
            sqlite3_bind_int(insert, 2, kind < 200 ? kind % 3 : kind);
            switch (in.byte() % 5) {
                case 0: {
                    std::int64_t v = 0;
                    const std::string b = in.bytes(8);
                    // Copies just the bytes that were left; the rest of v stays zero.
                    std::memcpy(&v, b.data(), b.size());
                    sqlite3_bind_int64(insert, 3, v);
                    break;
                }
                case 1: {
                    double v = 0;
                    const std::string b = in.bytes(8);
                    std::memcpy(&v, b.data(), b.size());
                    // Any bit pattern can arrive here, infinities included; SQLite stores a NaN as
                    // NULL.
                    sqlite3_bind_double(insert, 3, v);
                    break;
                }
                case 2: {
                    const std::string t = in.bytes(in.byte() % 32);
                    // SQLITE_TRANSIENT makes SQLite take its own copy, which is needed because t
                    // is gone before sqlite3_step runs.
                    sqlite3_bind_text(insert, 3, t.data(), int(t.size()), SQLITE_TRANSIENT);
                    break;
                }
                case 3: {
                    const std::string b = in.bytes(in.byte() % 32);
                    sqlite3_bind_blob(insert, 3, b.data(), int(b.size()), SQLITE_TRANSIENT);
                    break;
                }
                default: sqlite3_bind_null(insert, 3);
            }
            sqlite3_step(insert);
            // Resetting lets the statement run again. It keeps the old bindings, which does no
            // harm as all three are bound anew for every row.
            sqlite3_reset(insert);
        }
        // The statement has to be finalized before the close, since sqlite3_close refuses while
        // one is open and the connection would stay alive beside the store's.
        sqlite3_finalize(insert);
        sqlite3_close(db);
    }
    auto store = engine::Store::open(dir);
    // Each key goes through all four readers whatever type its row holds, and keys without a row
    // are read too.
    for (const std::string& k : keys) {
        (void)store->getInt(k), (void)store->getFloat(k), (void)store->getString(k), (void)store->hasKey(k);
    }
    (void)game::ApplicationTimer::getNoOfSecondsPassed(*store);
    (void)game::ApplicationTimer::getNoOfDaysPassed(*store);
    (void)game::ApplicationTimer::getNoOfYearsPassed(*store);
    // A fresh copy for each input, so nothing done to it carries over into the next one.
    game::LevelCatalogueData catalogue = shipped;
    game::LevelProgress progress(catalogue, *store);
    progress.InitPrefsValue(1);
    progress.AssignPrefsValue();
    progress.CheckPrevPackStars();
    progress.checkForPackStatus();
    (void)progress.SetStarAchievedValue(1, 3);
    // The capture is static and would otherwise grow from input to input.
    log.clear();
    return 0;
}
