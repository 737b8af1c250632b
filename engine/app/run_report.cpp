/*
 * Builds the report's JSON from the extra fields, the rounds and the end-of-run values.
 */
#include "engine/app/run_report.h"

namespace engine {

void RunReport::append(const std::string& field, nlohmann::json value) {
    auto& list = extra_[field];
    // A field that is missing or holds something other than a list starts again as an empty list.
    if (!list.is_array()) list = nlohmann::json::array();
    list.push_back(std::move(value));
}

std::string RunReport::dump(const nlohmann::json& report) {
    return report.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}

nlohmann::json RunReport::toJson(long frames, double seconds, const std::string& exit, const std::string& error,
                                 const std::vector<std::string>& log) const {
    // The extra fields go in first, so the fixed names set below win over an extra of the same
    // name.
    nlohmann::json j = extra_;
    j["frames"] = frames;
    j["seconds"] = seconds;
    j["exit"] = exit;
    if (!error.empty()) j["error"] = error;
    j["log"] = log;
    j["rounds"] = rounds_;
    return j;
}

}  // namespace engine
