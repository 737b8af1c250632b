#pragma once
// The run report: one JSON object with frames, seconds, exit, error, log and rounds; later features add fields
// (none is removed or renamed).
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class RunReport {
public:
    /// One finished round: level, mode ("level"|"time"), result ("won"|"lost"|"timeover"), score, stars,
    /// balls_bowled, coins_after (and anything else the game adds).
    void addRound(nlohmann::json round) { rounds_.push_back(std::move(round)); }
    const nlohmann::json& rounds() const { return rounds_; }
    /// Extra top-level fields (screens shown, requests sent, sounds heard...).
    nlohmann::json& extra() { return extra_; }
    /// Appends to a top-level list field in extra().
    void append(const std::string& field, nlohmann::json value);

    /// The report as indented text; bytes that are not UTF-8 (a file name, a line from a damaged file) become
    /// U+FFFD instead of failing the whole report.
    static std::string dump(const nlohmann::json& report);

    nlohmann::json toJson(long frames, double seconds, const std::string& exit, const std::string& error,
                          const std::vector<std::string>& log) const;

private:
    nlohmann::json rounds_ = nlohmann::json::array();
    nlohmann::json extra_ = nlohmann::json::object();
};

}  // namespace engine
