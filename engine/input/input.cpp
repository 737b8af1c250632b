/*
 * Collects touch, key and pointer changes in a queue and turns them into a per-frame state for the
 * query methods. The feeding methods only append to queue_, and loadScript fills script_ sorted by
 * frame. beginFrame first ages the state of the last frame, then passes the due queue entries and
 * the script's entries to apply. What apply cannot show in the same frame goes back to the front
 * of queue_. Switching input off only masks the button and key queries; events are still applied.
 */
#include "engine/input/input.h"

#include <algorithm>

#include "engine/assets/asset_library.h"
#include "engine/scene/load_error.h"

namespace engine {

const Touch* Input::findTouch(int id) const {
    for (auto& t : touches_)
        if (t.id == id) return &t;
    return nullptr;
}

// True from the press until the lift, so Began, Moved and Stationary all count. A lifted touch
// stays in the list for one frame and has to be ruled out by its phase.
bool Input::mouseButton(int button) const {
    if (button != 0 || !enabled_) return false;
    const Touch* t = findTouch(0);
    return t && t->phase != TouchPhase::Ended && t->phase != TouchPhase::Cancelled;
}
bool Input::mouseButtonDown(int button) const {
    const Touch* t = findTouch(0);
    return button == 0 && enabled_ && t && t->phase == TouchPhase::Began;
}
// A cancelled touch gives no button-up, so code waiting for one must also cope with mouseButton
// simply turning false.
bool Input::mouseButtonUp(int button) const {
    const Touch* t = findTouch(0);
    return button == 0 && enabled_ && t && t->phase == TouchPhase::Ended;
}

static bool has(const std::vector<std::string>& v, const std::string& k) { return std::find(v.begin(), v.end(), k) != v.end(); }
bool Input::key(const std::string& name) const { return enabled_ && has(held_, name); }
bool Input::keyDown(const std::string& name) const { return enabled_ && has(down_, name); }
bool Input::keyUp(const std::string& name) const { return enabled_ && has(up_, name); }

// The values follow Event's member order: frame, at, kind, id, pos, key. The kinds are the cases
// of apply.
void Input::pressTouch(int id, Vec2 p, double at) { queue_.push_back({-1, at, 0, id, p, {}}); }
void Input::moveTouch(int id, Vec2 p, double at) { queue_.push_back({-1, at, 1, id, p, {}}); }
void Input::releaseTouch(int id, Vec2 p, double at) { queue_.push_back({-1, at, 2, id, p, {}}); }
void Input::cancelTouch(int id, double at) { queue_.push_back({-1, at, 3, id, {}, {}}); }
void Input::pressKey(const std::string& name, double at) { queue_.push_back({-1, at, 4, 0, {}, name}); }
void Input::releaseKey(const std::string& name, double at) { queue_.push_back({-1, at, 5, 0, {}, name}); }
void Input::movePointer(Vec2 p, double at) { queue_.push_back({-1, at, 6, 0, p, {}}); }

void Input::loadScript(const std::filesystem::path& file) {
    const auto j = AssetLibrary::readJson(file);
    if (!j.is_array()) throw LoadError(file.string(), "", "expected a list of input events");
    script_.clear();
    scriptNext_ = 0;
    for (std::size_t i = 0; i < j.size(); ++i) {
        const auto& e = j[i];
        // Names the entry in errors: a bad phase in the fourth entry is reported at "/3/phase".
        const std::string path = std::string("/").append(std::to_string(i));
        if (!e.is_object() || !e.contains("frame") || !e["frame"].is_number_integer() ||
            e["frame"].get<long long>() < 0)
            throw LoadError(file.string(), path, "expected an event with a whole-number \"frame\" of 0 or more");
        Event ev;
        ev.frame = e["frame"].get<long>();
        if (e.contains("key")) {
            if (!e["key"].is_string()) throw LoadError(file.string(), path + "/key", "expected a key name");
            ev.key = e["key"].get<std::string>();
            if (e.contains("down") && !e["down"].is_boolean())
                throw LoadError(file.string(), path + "/down", "expected true or false");
            ev.kind = e.value("down", true) ? 4 : 5;
        } else {
            static const char* phases[] = {"began", "moved", "ended", "cancelled"};
            const std::string ph = e.contains("phase") && e["phase"].is_string() ? e["phase"].get<std::string>() : "";
            auto it = std::find(std::begin(phases), std::end(phases), ph);
            if (it == std::end(phases))
                throw LoadError(file.string(), path + "/phase", "expected \"began\", \"moved\", \"ended\" or \"cancelled\"");
            // The position in phases is the event kind, so that list must keep the order of kinds
            // 0 to 3: "ended" is at 2, the release.
            ev.kind = static_cast<int>(it - std::begin(phases));
            if (!e.contains("x") || !e.contains("y") || !e["x"].is_number() || !e["y"].is_number())
                throw LoadError(file.string(), path, "expected numbers \"x\" and \"y\" (pixels from the bottom-left)");
            ev.pos = {e["x"].get<float>(), e["y"].get<float>()};
            if (e.contains("id") && (!e["id"].is_number_integer() || e["id"].get<long long>() < 0 ||
                                     e["id"].get<long long>() > 9))
                throw LoadError(file.string(), path + "/id", "expected a finger number from 0 to 9");
            ev.id = e.value("id", 0);
        }
        script_.push_back(ev);
    }
    // beginFrame walks the script with one cursor and stops at the first later frame, so frames
    // must ascend. The stable sort keeps file order within a frame, so a press stays ahead of a
    // move written after it.
    std::stable_sort(script_.begin(), script_.end(), [](const Event& a, const Event& b) { return a.frame < b.frame; });
}

void Input::apply(const Event& e, std::vector<Event>& deferred) {
    auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.id == e.id; });
    switch (e.kind) {
        case 0:
            if (it != touches_.end() && (it->phase == TouchPhase::Ended || it->phase == TouchPhase::Cancelled)) {
                deferred.push_back(e);  // lifted and put down again in one frame: the new touch starts next frame
                break;
            }
            if (it != touches_.end()) {  // a second press without a release: treat as a move
                it->delta = e.pos - it->position;
                it->position = e.pos;
                it->phase = TouchPhase::Moved;
            } else {
                touches_.push_back({e.id, TouchPhase::Began, e.pos, {0, 0}});
                // Marks the touch as new, so a release in the same frame is put off and
                // mouseButtonDown gets its one frame.
                began_.push_back(e.id);
            }
            if (e.id == 0) mouse_ = e.pos;
            break;
        case 1:
        case 2:
        case 3:
            if (it == touches_.end()) break;  // stray event for a touch that never began
            // A touch that began this frame keeps Began for the whole frame; later changes wait a frame.
            if (std::find(began_.begin(), began_.end(), e.id) != began_.end()) {
                deferred.push_back(e);
                break;
            }
            // A cancel carries no usable position, so it must leave before the lines that move the
            // touch.
            if (e.kind == 3) {
                it->phase = TouchPhase::Cancelled;
                break;
            }
            // Several moves in one frame add up: from x 10 to 14 and then 20 gives 4 + 6 = 10.
            it->delta += e.pos - it->position;
            it->position = e.pos;
            if (it->phase != TouchPhase::Ended) it->phase = e.kind == 1 ? TouchPhase::Moved : TouchPhase::Ended;
            if (e.id == 0) mouse_ = e.pos;
            break;
        case 4:
            // Repeated presses of a held key are dropped, so keyDown reports only the first.
            if (!has(held_, e.key)) {
                held_.push_back(e.key);
                down_.push_back(e.key);
            }
            break;
        case 5:
            // A tap within one frame leaves the name in both down_ and up_ but not in held_:
            // keyDown and keyUp are true while key is false.
            if (has(held_, e.key)) {
                std::erase(held_, e.key);
                up_.push_back(e.key);
            }
            break;
        case 6:
            mouse_ = e.pos;
            break;
    }
}

void Input::beginFrame(long frame, double dueBy) {
    // Lifted and cancelled touches stay through the frame that reported them and go here, before
    // new events can press the same id again.
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Cancelled; });
    for (auto& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.delta = {0, 0};
    }
    down_.clear();
    up_.clear();
    began_.clear();
    // The lists keep their room from frame to frame: a frame of touches costs no memory.
    std::vector<Event>& pending = pendingScratch_;
    std::vector<Event>& deferred = deferredScratch_;
    std::vector<Event>& later = laterScratch_;
    pending.clear();
    deferred.clear();
    later.clear();
    pending.swap(queue_);
    // Events keep their order: the first one stamped after dueBy holds back everything behind it.
    const auto notDue = std::find_if(pending.begin(), pending.end(), [dueBy](const Event& e) {
        // With dueBy 2.0 and stamps 1.9, 2.1, 1.95 only the first is applied now. kDueNow on
        // either side passes this test.
        return e.at != kDueNow && dueBy != kDueNow && e.at > dueBy;
    });
    later.assign(std::make_move_iterator(notDue), std::make_move_iterator(pending.end()));
    pending.erase(notDue, pending.end());
    while (scriptNext_ < script_.size() && script_[scriptNext_].frame <= frame) pending.push_back(script_[scriptNext_++]);
    for (auto& e : pending) apply(e, deferred);
    // Deferred events go back ahead of the held-back ones, which keeps a touch's release in front
    // of its next press.
    queue_.insert(queue_.end(), std::make_move_iterator(deferred.begin()), std::make_move_iterator(deferred.end()));
    queue_.insert(queue_.end(), std::make_move_iterator(later.begin()), std::make_move_iterator(later.end()));
    pending.clear();
    deferred.clear();
    later.clear();
}

}  // namespace engine
