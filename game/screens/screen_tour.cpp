#include "game/screens/screen_tour.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/app/log.h"
#include "engine/app/run_report.h"
#include "engine/app/runtime.h"
#include "engine/input/input.h"
#include "engine/render/renderer.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_context.h"
#include "engine/scene/scene.h"
#include "game/gui/gui_item_button.h"
#include "game/gui/gui_items_manager.h"
#include "game/gui/gui_toggle_button.h"
#include "game/gui/scroll_and_paging.h"
#include "game/screens/gui_handler.h"
#include "engine/render/camera.h"
#include "engine/ui/screen_image.h"
#include "game/play/autoplay_batter.h"
#include "game/screens/front_screen.h"
#include "game/screens/screen_autoplay.h"
#include "game/screens/screen_autoplay_table.h"

namespace game {

ENGINE_COMPONENT(ScreenTour);

namespace {
constexpr const char* kRoot = "MainScreen";
constexpr const char* kBack = "Back";
constexpr const char* kBrowsed = "<browsed>";  // choose() turned a list's page instead of tapping

bool listed(const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}
bool leaves(const AutoplayRow* row, const std::string& button) { return row && listed(row->leave, button); }
bool movesOn(const AutoplayRow* row, const std::string& button) { return row && listed(row->forward, button); }
}  // namespace

ScreenTour::Walk& ScreenTour::walk() const {
    // One tour a run; a new run (a test's next game) starts afresh.
    static Walk walk;
    static const engine::Runtime* owner = nullptr;
    if (owner != context().runtime) {
        walk = Walk{};
        walk.lastNews_ = time().time();
        owner = context().runtime;
    }
    return walk;
}

void ScreenTour::fields(engine::Fields& f) {
    f("mfSettleTime", mfSettleTime);
    f("mfAnswerTime", mfAnswerTime);
    f("mfIdleLimit", mfIdleLimit);
    f("miRepeatLimit", miRepeatLimit);
}

bool ScreenTour::Node::unfinished() const {
    // A screen is worth coming back to while it has a button left that does not leave play.
    for (const std::string& b : buttons)
        if (!tried.count(b) && !leaves(row, b)) return true;
    return false;
}

void ScreenTour::photograph(const std::string& name) {
    Walk& w = walk();
    const engine::Screen& s = context().screen;
    const auto file = std::filesystem::path(context().options.tourDir) /
                      (name + "-" + std::to_string(s.width) + "x" + std::to_string(s.height) + ".png");
    w.shots_.insert(name);
    engine::logLine("tour: " + name + " -> " + file.string());
    if (context().report) context().report->append("tour", name);
    if (auto* renderer = engine::Renderer::find(context())) renderer->requestScreenshot(file);
}

void ScreenTour::note(const std::string& name) {
    Walk& w = walk();
    if (!w.seen_.insert(name).second) return;
    w.lastNews_ = time().time();
    w.tapsSinceNews_ = 0;
    Reached r{name, w.lastFrom_, w.lastTap_, {}};
    // The way here: the way to the screen the tap was made on, then the tap.
    for (const Reached& before : w.reached_)
        if (before.screen == w.lastFrom_) r.path = before.path;
    if (!w.lastFrom_.empty()) r.path.push_back(w.lastFrom_ + "/" + w.lastTap_);
    w.reached_.push_back(std::move(r));
    writeList("");  // kept current, so a run stopped by a limit still leaves its list
}

std::vector<std::string> ScreenTour::buttonsOf(GUIItemsManager& screen, ScreenAutoplay& autoplay) const {
    std::vector<std::string> out;
    const engine::SceneObject& root = screen.object();
    for (std::size_t i = 0; i < root.childCount(); ++i) {
        engine::SceneObject* item = root.child(i);
        if (!item->getComponent<GUIItemButton>() && !item->getComponent<GUIToggleButton>()) continue;
        if (item->name().empty() || !autoplay.canTap(screen, item->name())) continue;
        if (!listed(out, item->name())) out.push_back(item->name());
    }
    return out;
}

std::string ScreenTour::choose(GUIItemsManager& screen, const std::string& name, const AutoplayRow* row,
                               ScreenAutoplay& autoplay) {
    Walk& w = walk();
    Node& node = w.nodes_[name];
    node.row = row;
    node.buttons = buttonsOf(screen, autoplay);
    const auto untried = [&](auto&& want) -> std::string {
        for (const std::string& b : node.buttons)
            if (!node.tried.count(b) && want(b)) return b;
        return {};
    };
    // First the screen's own buttons (a paged list's other pages brought into view), then those that move play on.
    if (auto b = untried([&](const std::string& x) { return !movesOn(row, x) && !leaves(row, x); }); !b.empty()) return b;
    if (browse(screen, node, autoplay)) return kBrowsed;
    if (auto b = untried([&](const std::string& x) { return movesOn(row, x); }); !b.empty()) return b;
    // A button known to lead to a screen with something left to try (play moved on first).
    bool elsewhere = false;
    for (int pass = 0; pass < 2; ++pass)
        for (const std::string& b : node.buttons) {
            const auto to = node.leadsTo.find(b);
            if (to == node.leadsTo.end() || to->second == name || leaves(row, b) || movesOn(row, b) != (pass == 0))
                continue;
            const auto target = w.nodes_.find(to->second);
            if (target != w.nodes_.end() && target->second.unfinished()) return b;
        }
    // Somewhere the known buttons lead from here (not leaving play) still has something to try?
    std::set<std::string> reach{name};
    std::vector<std::string> todo{name};
    while (!todo.empty()) {
        const std::string at = todo.back();
        todo.pop_back();
        const Node& n = w.nodes_[at];
        for (const auto& [button, to] : n.leadsTo) {
            if (leaves(n.row, button) || !reach.insert(to).second) continue;
            if (to != kRoot && w.nodes_[to].unfinished()) elsewhere = true;
            todo.push_back(to);
        }
    }
    const bool allTried = std::all_of(node.buttons.begin(), node.buttons.end(),
                                      [&](const std::string& x) { return node.tried.count(x) > 0; });
    // Leaving play for the menu only once play has nothing left to show from here; a round still to be lost
    // (the failure screen not yet seen) is played on first.
    if (!elsewhere && row && !w.losing_) {
        if (auto b = untried([&](const std::string& x) { return leaves(row, x); }); !b.empty()) return b;
        if (allTried)
            for (const std::string& b : row->leave)
                if (autoplay.canTap(screen, b)) return b;
    }
    // Play on as the autoplay would; a screen that did not take the tap (a purchase refused, say) gets the next
    // choice, then a way out: its leaving button, else the back key.
    if (row && name != kRoot && !row->forward.empty()) {
        const std::size_t n = row->forward.size();
        for (std::size_t i = 0; i < n; ++i) {
            const std::string& b = row->forward[(static_cast<std::size_t>(w.stays_) + i) % n];
            if (autoplay.canTap(screen, b) && (w.stays_ < static_cast<int>(n) || i > 0)) return b;
        }
        for (const std::string& b : row->leave)
            if (autoplay.canTap(screen, b)) return b;
    }
    return {};
}

bool ScreenTour::browse(GUIItemsManager& screen, const Node& node, ScreenAutoplay& autoplay) const {
    const auto* list = dynamic_cast<const ScrollAndPaging*>(&screen);
    if (!list || list->_Pages < 2 || list->_ScrollType == eScrollType::ScorllNone || autoplay.tapping()) return false;
    const engine::SceneObject& root = screen.object();
    for (std::size_t i = 0; i < root.childCount(); ++i) {
        const engine::SceneObject* item = root.child(i);
        // The screen's own buttons only: those that move play on are the table's to choose.
        if (!item->getComponent<GUIItemButton>() || item->name().empty() || node.tried.count(item->name()) ||
            !item->activeInHierarchy() || movesOn(node.row, item->name()) || leaves(node.row, item->name()))
            continue;
        const auto* image = item->getComponent<engine::ScreenImage>();
        if (!image || !image->enabled()) continue;
        // Seen through the list's own camera: its rectangle on screen is where a finger drags the list.
        const engine::Camera* cam = list->mViewCamera.get();
        const engine::Rect view = cam ? cam->pixelRect() : image->shownViewport();
        const engine::Vec2 at = image->pixelRect().center();
        if (view.contains(at)) continue;  // in view: tapped in its turn, or not tappable at all
        // A short, steady drag turns one page towards the item.
        const engine::Vec2 mid = view.center();
        const bool across = list->_ScrollType == eScrollType::ScorllHorizontal;
        const float away = across ? (at.x > view.x + view.width ? -1.f : 1.f) : (at.y < view.y ? 1.f : -1.f);
        const engine::Vec2 step = across ? engine::Vec2{away * view.width * 0.25f, 0.f} : engine::Vec2{0.f, away * view.height * 0.25f};
        return autoplay.swipe(mid, mid + step);
    }
    return false;
}

void ScreenTour::tapped(const std::string& name, const std::string& button) {
    Walk& w = walk();
    Node& node = w.nodes_[name];
    if (node.tried.insert(button).second) {
        w.lastNews_ = time().time();
        w.tapsSinceNews_ = 0;
    } else if (++w.tapsSinceNews_ > miRepeatLimit) {
        // Everything reachable has been tried and the walk goes round between screens it knows.
        finish("only taps tried before, " + std::to_string(miRepeatLimit) + " in a row");
        return;
    }
    w.lastFrom_ = name;
    w.lastTap_ = button;
    w.tappedAt_ = time().time();
    w.awaiting_ = true;
    engine::logLine("tour: " + name + " / " + button);
}

void ScreenTour::steer(GUIItemsManager& screen, const std::string& name, ScreenAutoplay& autoplay, bool behindList) {
    Walk& w = walk();
    // After a won round the batsman stops playing until a round has been lost, so the failure screen is seen.
    if (name == "LevelCompletedScreenSucess" && !w.seen_.count("LevelCompletedScreenFail")) w.losing_ = true;
    if (name == "LevelCompletedScreenFail") w.losing_ = false;
    const AutoplayRow* row = autoplayRow(name);
    if (row && row->ready && !behindList && !row->ready(screen)) return;  // the list beside it is done
    w.tappedOn_ = &screen;
    if (const std::string b = choose(screen, name, row, autoplay); !b.empty()) {
        if (b == kBrowsed) w.quietUntil_ = time().time() + mfSettleTime;  // the page turns before the next look
        else if (autoplay.tapItem(screen, b)) tapped(name, b);
        return;
    }
    if (row && row->movesOnItself) return;  // play, or a notice: it moves on by itself
    if (name == kRoot) {
        finish("the main menu has nothing left to try");
        return;
    }
    if (w.lastFrom_ == name && w.lastTap_ == kBack && w.stays_ > 0) {
        finish("the back key leads nowhere from " + name);
        return;
    }
    if (engine::Input* input = context().input) {
        input->pressKey("Escape");
        w.keyReleaseFrame_ = time().frameCount() + 1;
        tapped(name, kBack);
    }
}

void ScreenTour::update() {
    Walk& w = walk();
    if (context().options.tourDir.empty() || w.done_) return;
    if (w.keyReleaseFrame_ >= 0 && time().frameCount() >= w.keyReleaseFrame_) {
        if (engine::Input* input = context().input) input->releaseKey("Escape");
        w.keyReleaseFrame_ = -1;
    }
    // Each match brings its own batsman: the one of a round that is to be lost is kept from playing.
    if (w.losing_)
        for (AutoplayBatter* batter : scene().findComponents<AutoplayBatter>())
            if (batter->enabled()) batter->setEnabled(false);
    // Every screen that has stood settled for a moment in front is photographed once (pop-ups with what is
    // behind them); a screen that leaves starts its wait afresh when it comes back.
    const double now = time().time();
    const std::vector<GUIItemsManager*> screens = scene().findComponents<GUIItemsManager>();
    // No picture and no tap while any screen is still coming in or going out: it would catch the change half done.
    bool moving = false;
    for (const GUIItemsManager* m : screens)
        moving = moving || m->State() == eGUI_ITEMS_MANAGER_STATE::Enter || m->State() == eGUI_ITEMS_MANAGER_STATE::Exiting;
    std::vector<Watched> still;
    double newest = -1;  // the screen settled last is the one in front of the picture (a pop-up over its screen)
    GUIItemsManager* newestScreen = nullptr;
    for (GUIItemsManager* m : screens) {
        if (m->State() != eGUI_ITEMS_MANAGER_STATE::Settled) continue;
        double since = now;
        for (const Watched& w : w.watched_)
            if (w.object.get() == &m->object()) since = w.since;
        still.push_back({&m->object(), since});
        // An empty screen (one that clears its slot) is reached but has nothing to show.
        if (m->object().childCount() == 0) {
            if (now - since >= mfSettleTime) note(screenNameOf(*m));
            continue;
        }
        if (since >= newest) {
            newest = since;
            newestScreen = m;
        }
    }
    w.watched_ = std::move(still);
    if (newestScreen && !moving && now - newest >= mfSettleTime) {
        const std::string name = screenNameOf(*newestScreen);
        note(name);
        if (!w.shots_.count(name)) photograph(name);
    }
    if (now - w.lastNews_ > mfIdleLimit) {
        finish("nothing new for a long while");
        return;
    }
    auto* autoplay = object().getComponent<ScreenAutoplay>();
    if (!autoplay || autoplay->tapping() || w.keyReleaseFrame_ >= 0 || moving || now < w.quietUntil_) return;
    GUIItemsManager* front = frontScreen(scene());
    if (!front) return;
    double since = now;
    for (const Watched& w : w.watched_)
        if (w.object.get() == &front->object()) since = w.since;
    if (now - since < mfSettleTime) return;
    std::string name = screenNameOf(*front);
    if (w.awaiting_) {
        // The tap's answer: the screen now in front, or the same one once it has stood a while.
        const bool same = front == w.tappedOn_.get();
        if (same && now - w.tappedAt_ < mfAnswerTime) return;
        w.nodes_[w.lastFrom_].leadsTo[w.lastTap_] = name;
        w.stays_ = same ? w.stays_ + 1 : 0;
        w.awaiting_ = false;
    }
    bool behindList = false;
    if (GUIItemsManager* behind = selectionBehind(*front, name)) {
        front = behind;
        behindList = true;
        name = screenNameOf(*front);
        if (!w.shots_.count(name)) photograph(name);
    }
    note(name);
    steer(*front, name, *autoplay, behindList);
}

// A pack's list stands in the level selection, whose tabs and back button stay in view beside it: once the
// list has nothing left to try, the selection's own buttons are tried (the other packs, a locked pack's offer).
GUIItemsManager* ScreenTour::selectionBehind(GUIItemsManager& front, const std::string& name) {
    const GUIHandler* gui = GUIHandler::instance.get();
    if (!gui || gui->PackSelectionScreen.get() != &front.object()) return nullptr;
    engine::SceneObject* selection = gui->LevelSelectionScreen.get();
    auto* behind = selection ? selection->getComponent<GUIItemsManager>() : nullptr;
    if (!behind || behind->State() != eGUI_ITEMS_MANAGER_STATE::Settled) return nullptr;
    Walk& w = walk();
    const auto list = w.nodes_.find(name);
    if (list == w.nodes_.end() || list->second.buttons.empty() || list->second.unfinished()) return nullptr;
    const auto known = w.nodes_.find(screenNameOf(*behind));
    return known == w.nodes_.end() || known->second.buttons.empty() || known->second.unfinished() ? behind : nullptr;
}

void ScreenTour::finish(const std::string& why) {
    Walk& w = walk();
    if (w.done_) return;
    w.done_ = true;
    engine::logLine("tour: ends, " + why);
    writeList(why);
    // The last picture is taken with the next frame drawn; the run ends a moment after.
    invoke(0.2, [this] {
        if (engine::Runtime* rt = context().runtime) rt->requestQuit();
    });
}

void ScreenTour::writeList(const std::string& why) const {
    Walk& w = walk();
    nlohmann::json screens = nlohmann::json::array();
    for (const Reached& r : w.reached_)
        screens.push_back({{"screen", r.screen}, {"from", r.from}, {"tap", r.tap}, {"path", r.path},
                           {"photographed", w.shots_.count(r.screen) > 0}});
    const nlohmann::json list = {{"screens", screens}, {"ended", why}};
    const auto file = std::filesystem::path(context().options.tourDir) / "tour.json";
    std::ofstream out(file);
    out << list.dump(1) << "\n";
    if (!out) engine::logLine("tour: cannot write " + file.string());
}

}  // namespace game
