// Reading clip files: every problem names the file and the JSON path, so the asset checker can point at it.
#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>

#include "engine/animation/animation_clip.h"
#include "engine/scene/load_error.h"

using nlohmann::json;

namespace engine {

namespace {

// Stream formatting keeps messages short: 1.5 prints as 1.5, where std::to_string would give
// 1.500000.
std::string num(float v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

// Checked readers for each kind of JSON value. Each returns a usable value or throws through
// fail(), and callers extend the JSON path as they descend, so an error names the exact element.
// It only refers to the file name, so the string must outlive the reader.
struct Reader {
    const std::string& file;

    [[noreturn]] void fail(const std::string& path, const std::string& problem) const {
        throw LoadError(file, path, problem);
    }

    // Doubles as the object check, so it runs before any lookup by key. Rejecting unknown fields
    // means a misspelt optional one, say "interpolaton", raises an error instead of silently
    // leaving the default in force.
    void onlyKeys(const json& j, const std::string& path, std::initializer_list<const char*> allowed) const {
        if (!j.is_object()) fail(path, "expected an object");
        for (const auto& item : j.items()) {
            const std::string& k = item.key();
            if (std::find_if(allowed.begin(), allowed.end(), [&](const char* a) { return k == a; }) != allowed.end())
                continue;
            std::string all;
            for (auto* a : allowed) all += (all.empty() ? "" : ", ") + std::string(a);
            fail(path + "/" + k, "unknown field \"" + k + "\" (expected " + all + ")");
        }
    }

    float number(const json& j, const std::string& path, const char* what = "a number") const {
        if (!j.is_number()) fail(path, std::string("expected ") + what);
        const float v = j.get<float>();
        // JSON numbers may exceed the float range: 1e39 turns into infinity when converted and is
        // refused here, before it can spread through interpolation.
        if (!std::isfinite(v)) fail(path, std::string("expected ") + what);
        return v;
    }

    // Shared by keys, events and the clip length; zero is accepted, negative times are not.
    float time(const json& j, const std::string& path) const {
        const float t = number(j, path, "a time in seconds");
        if (t < 0.f) fail(path, "time " + num(t) + " is negative");
        return t;
    }

    std::string text(const json& j, const std::string& path) const {
        if (!j.is_string()) fail(path, "expected a string");
        return j.get<std::string>();
    }

    Vec3 vec3(const json& j, const std::string& path, const char* what) const {
        if (!j.is_array() || j.size() != 3) fail(path, std::string("expected ") + what);
        Vec3 v;
        for (int i = 0; i < 3; ++i) v[i] = number(j[i], path + "/" + std::to_string(i));
        return v;
    }

    Vec4 colour(const json& j, const std::string& path) const {
        if (j.is_string()) {
            const std::string s = j.get<std::string>();
            // Checking every digit first means stoul below cannot throw or stop early, since at
            // most eight hex digits remain. The cast matters because isxdigit is undefined for
            // negative char values.
            const bool hex = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                             std::all_of(s.begin() + 1, s.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
            if (!hex) fail(path, "expected a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a]");
            const unsigned v = static_cast<unsigned>(std::stoul(s.substr(1), nullptr, 16));
            // "#FF8000" gives v = 0xFF8000, so red is 255/255 = 1, green 128/255 = about 0.502 and
            // blue 0; without alpha digits the colour is opaque.
            if (s.size() == 7) return Vec4(((v >> 16) & 0xFF) / 255.f, ((v >> 8) & 0xFF) / 255.f, (v & 0xFF) / 255.f, 1.f);
            return Vec4(((v >> 24) & 0xFF) / 255.f, ((v >> 16) & 0xFF) / 255.f, ((v >> 8) & 0xFF) / 255.f, (v & 0xFF) / 255.f);
        }
        if (!j.is_array() || (j.size() != 3 && j.size() != 4)) fail(path, "expected a colour \"#RRGGBB\" or [r, g, b, a]");
        // Starting from ones leaves alpha at 1 when the array has only three components.
        Vec4 c(1.f);
        for (std::size_t i = 0; i < j.size(); ++i) {
            c[static_cast<int>(i)] = number(j[i], path + "/" + std::to_string(i));
            if (c[static_cast<int>(i)] < 0.f || c[static_cast<int>(i)] > 1.f)
                fail(path + "/" + std::to_string(i), "colour components go from 0 to 1");
        }
        return c;
    }

    // Packs a value into the Vec4 layout that ClipTrack expects, with unused components set to 0.
    // The accepted JSON form depends on the property, so the property has to be known before any
    // key is read.
    Vec4 value(ClipProperty p, const json& j, const std::string& path) const {
        switch (p) {
            case ClipProperty::Position: return Vec4(vec3(j, path, "a position [x, y, z]"), 0.f);
            case ClipProperty::Scale:
                // A single number scales uniformly: 2 becomes (2, 2, 2).
                if (j.is_number()) return Vec4(Vec3(number(j, path)), 0.f);
                return Vec4(vec3(j, path, "a scale [x, y, z] or a number"), 0.f);
            case ClipProperty::Rotation: {
                // Files hold angles, but tracks hold quaternions. The sign each conversion yields
                // does not matter here, as the clip's constructor aligns neighbouring keys.
                const Quat q = quatFromEuler(vec3(j, path, "Euler angles [x, y, z] in degrees"));
                return Vec4(q.x, q.y, q.z, q.w);
            }
            case ClipProperty::Color: return colour(j, path);
            case ClipProperty::Active:
                if (!j.is_boolean()) fail(path, "expected true or false");
                return Vec4(j.get<bool>() ? 1.f : 0.f, 0.f, 0.f, 0.f);
        }
        // Reached only by a value outside the enum; fail() never returns, so no return statement
        // is needed.
        fail(path, "unknown property");
    }

    // Reads one track in dependency order: the property first, then the interpolation it permits,
    // then the keys whose values it shapes. The result has at least one key, equally many times
    // and values, and no slopes yet, since the clip's constructor computes those.
    ClipTrack track(const json& j, const std::string& path) const {
        onlyKeys(j, path, {"path", "property", "interpolation", "keys"});
        ClipTrack tr;
        if (j.contains("path")) tr.path = text(j["path"], path + "/path");
        if (!j.contains("property")) fail(path, "a track needs a \"property\"");
        const std::string prop = text(j["property"], path + "/property");
        static const std::pair<const char*, ClipProperty> props[] = {
            {"position", ClipProperty::Position}, {"rotation", ClipProperty::Rotation}, {"scale", ClipProperty::Scale},
            {"color", ClipProperty::Color}, {"active", ClipProperty::Active}};
        auto it = std::find_if(std::begin(props), std::end(props), [&](auto& e) { return prop == e.first; });
        if (it == std::end(props))
            fail(path + "/property", "unknown property \"" + prop + "\" (expected position, rotation, scale, color, active)");
        tr.property = it->second;
        // An active flag has nothing between on and off, so it defaults to Step; an explicit
        // "linear" or "smooth" for it is an error below.
        tr.interpolation = tr.property == ClipProperty::Active ? Interpolation::Step : Interpolation::Linear;
        if (j.contains("interpolation")) {
            const std::string mode = text(j["interpolation"], path + "/interpolation");
            if (mode == "linear") tr.interpolation = Interpolation::Linear;
            else if (mode == "smooth") tr.interpolation = Interpolation::Smooth;
            else if (mode == "step") tr.interpolation = Interpolation::Step;
            else fail(path + "/interpolation", "unknown interpolation \"" + mode + "\" (expected linear, smooth, step)");
            if (tr.property == ClipProperty::Active && tr.interpolation != Interpolation::Step)
                fail(path + "/interpolation", "an active track can only step");
        }
        // The presence test must come first, because operator[] on a const json requires the key
        // to exist. Refusing an empty list lets fromJson() call times.back() on every track.
        if (!j.contains("keys") || !j["keys"].is_array() || j["keys"].empty())
            fail(path + "/keys", "a track needs a list of keys [{\"time\": 0, \"value\": ...}, ...]");
        const json& keys = j["keys"];
        for (std::size_t i = 0; i < keys.size(); ++i) {
            const std::string kp = path + "/keys/" + std::to_string(i);
            onlyKeys(keys[i], kp, {"time", "value"});
            if (!keys[i].contains("time") || !keys[i].contains("value")) fail(kp, "a key needs a \"time\" and a \"value\"");
            const float t = time(keys[i]["time"], kp + "/time");
            // Equal times are refused too: times 0, 1, 1 fail at the third key. Strictly
            // increasing times give sample() segments of nonzero length and make the last key the
            // latest.
            if (!tr.times.empty() && t <= tr.times.back())
                fail(kp + "/time", "keys out of order: " + num(t) + " does not come after " + num(tr.times.back()));
            tr.times.push_back(t);
            tr.values.push_back(value(tr.property, keys[i]["value"], kp + "/value"));
        }
        return tr;
    }
};

}  // namespace

// Checks the top-level fields, reads tracks and events, then settles the length, which needs both
// lists complete. Any problem throws before a clip exists, so callers never receive a partial one.
std::shared_ptr<const AnimationClip> AnimationClip::fromJson(const json& data, std::string name, const std::string& file) {
    Reader r{file};
    // "description" is accepted but not read.
    r.onlyKeys(data, "", {"description", "length", "wrap", "tracks", "events"});
    WrapMode wrap = WrapMode::Once;
    if (data.contains("wrap")) {
        const std::string w = r.text(data["wrap"], "/wrap");
        auto names = enumNames(WrapMode::Default);
        // The search skips "Default", so a file cannot name it. The index is still counted from
        // the start of the list: "Loop" is found at 2, which is WrapMode::Loop.
        auto it = std::find_if(names.begin() + 1, names.end(), [&](const char* n) { return w == n; });
        if (it == names.end())
            r.fail("/wrap", "unknown wrap mode \"" + w + "\" (expected Once, Loop, PingPong, ClampForever)");
        wrap = static_cast<WrapMode>(it - names.begin());
    }
    std::vector<ClipTrack> tracks;
    if (data.contains("tracks")) {
        if (!data["tracks"].is_array()) r.fail("/tracks", "expected a list of tracks");
        // One object may have several tracks, but only one per property. Paths are compared as
        // plain strings.
        std::set<std::pair<std::string, ClipProperty>> seen;
        for (std::size_t i = 0; i < data["tracks"].size(); ++i) {
            const std::string tp = "/tracks/" + std::to_string(i);
            tracks.push_back(r.track(data["tracks"][i], tp));
            if (!seen.insert({tracks.back().path, tracks.back().property}).second)
                r.fail(tp, std::string("a second ") + clipPropertyName(tracks.back().property) + " track for \"" +
                               tracks.back().path + "\"");
        }
    }
    std::vector<ClipEvent> events;
    if (data.contains("events")) {
        if (!data["events"].is_array()) r.fail("/events", "expected a list of events");
        for (std::size_t i = 0; i < data["events"].size(); ++i) {
            const std::string ep = "/events/" + std::to_string(i);
            const json& e = data["events"][i];
            r.onlyKeys(e, ep, {"time", "method", "text"});
            if (!e.contains("time") || !e.contains("method")) r.fail(ep, "an event needs a \"time\" and a \"method\"");
            ClipEvent ev;
            ev.time = r.time(e["time"], ep + "/time");
            ev.method = r.text(e["method"], ep + "/method");
            if (ev.method.empty()) r.fail(ep + "/method", "the method name is empty");
            if (e.contains("text")) ev.text = r.text(e["text"], ep + "/text");
            events.push_back(std::move(ev));
        }
    }
    // The length defaults to the last key or event; nothing may lie beyond it.
    float last = 0.f;
    // With no tracks and no events, last stays 0 and so does the default length.
    for (auto& tr : tracks) last = std::max(last, tr.times.back());
    for (auto& ev : events) last = std::max(last, ev.time);
    // Keys ending at 2 and an event at 2.5 give a length of 2.5.
    float length = last;
    if (data.contains("length")) {
        // A longer explicit length is allowed; the final values are then held until the pass ends.
        length = r.time(data["length"], "/length");
        for (std::size_t i = 0; i < tracks.size(); ++i)
            if (tracks[i].times.back() > length)
                r.fail("/tracks/" + std::to_string(i), "a key lies after the clip's length " + num(length));
        for (std::size_t i = 0; i < events.size(); ++i)
            if (events[i].time > length)
                r.fail("/events/" + std::to_string(i) + "/time", "the event lies after the clip's length " + num(length));
    }
    // The lists are moved out here, so every check on them has to come earlier.
    return std::make_shared<const AnimationClip>(std::move(name), length, wrap, std::move(tracks), std::move(events));
}

}  // namespace engine
