#pragma once
// The game's persistent key-value store: typed values kept in memory, committed to SQLite once per frame.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

namespace engine {

/// The store could not be opened or created (message names the path and the reason).
struct StoreError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Ints, floats and strings by key. Every row is loaded at open; reads come from memory and see pending
/// writes at once; save() commits the pending writes in one transaction. One thread only.
class Store {
public:
    /// Opens or creates "<dir>/store.sqlite" (WAL mode). A damaged file is moved aside to
    /// "<dir>/store.sqlite.damaged-<unix seconds>" with one log line naming both paths, and a fresh store is used.
    /// Throws StoreError with a clear message when dir cannot be created or written.
    static std::unique_ptr<Store> open(const std::filesystem::path& dir);
    /// A store that lives only in memory (tests, --data-dir none).
    static std::unique_ptr<Store> inMemory();
    /// Saves anything still pending, then closes the database.
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    /// A key holds one type; a set of another type replaces it.
    void setInt(const std::string& key, int v);
    /// The int under key; def when the key is missing or holds a float or a string.
    int getInt(const std::string& key, int def = 0) const;
    void setFloat(const std::string& key, float v);
    /// The float under key (an int key reads as its float conversion); def when missing or a string.
    float getFloat(const std::string& key, float def = 0.f) const;
    void setString(const std::string& key, const std::string& v);
    /// The string under key; def when missing or an int or a float.
    std::string getString(const std::string& key, const std::string& def = "") const;
    bool hasKey(const std::string& key) const;
    void deleteKey(const std::string& key);
    void deleteAll();

    /// Writes everything pending in one transaction now (also called by the frame loop at the end of each frame,
    /// and on pause and quit). Does nothing when nothing is pending. A failed commit is logged and rolled back;
    /// the writes stay pending and the next save() tries again.
    void save();
    /// Number of committed transactions so far (for tests and the run report).
    std::size_t commits() const;
    /// Why the last save failed (e.g. "database or disk is full"); empty while saving works.
    const std::string& saveError() const;
    /// Keys changed since the last save that worked: kept in memory, and all written by the next one that does.
    std::size_t unsavedCount() const;
    /// Caps the database file at `pages` pages, as a full disk would (tests); 0 lifts the cap.
    void limitPages(long pages);
    /// "<dir>/store.sqlite", or empty for an in-memory store.
    const std::filesystem::path& path() const;

private:
    struct Impl;
    explicit Store(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
