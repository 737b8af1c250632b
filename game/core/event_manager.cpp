/*
 * Keeps ordered lists of call-backs and calls them when an event is raised. A raise walks a shared
 * snapshot outside the lock, while edits go through update(), which changes the list in place when
 * nobody else holds it and otherwise installs an edited copy. Entries whose component is gone are
 * skipped, then pruned after the raise.
 */
#include "game/core/event_manager.h"

#include <algorithm>

#include "engine/app/log.h"

namespace game {

bool GameEvent::alive() const {
    if (!watchesLife) return true;
    auto token = life.lock();
    return token && token->alive;
}

bool GameEvent::sameAs(const GameEvent& other) const {
    if (listener != other.listener) return false;
    // A bound call-back never equals a named one. The byte buffers start zeroed, so bytes beyond a
    // shorter member pointer still compare equal.
    if (member_.type || other.member_.type)
        return member_.type && other.member_.type && *member_.type == *other.member_.type &&
               std::memcmp(member_.bytes, other.member_.bytes, sizeof(member_.bytes)) == 0;
    return operation == other.operation;
}

void GameEvent::operator()() const {
    if (member_.invoke) member_.invoke(*this);
    else if (call) call();
}

namespace {
// Room for every listener of a busy street, so subscribing in play seldom has to grow a list.
constexpr std::size_t kListRoom = 64;
}  // namespace

GameEventList::GameEventList() : list_(std::make_shared<List>()) { list_->reserve(kListRoom); }

auto GameEventList::snapshot() const -> std::shared_ptr<const List> {
    std::lock_guard lock(mutex_);
    return list_;
}

template <class Edit>
void GameEventList::update(Edit&& edit) {
    // The mutex is not recursive and stays locked during the edit, so an edit must not call this
    // list's own methods.
    std::lock_guard lock(mutex_);
    // No raise holds the list (snapshots are taken under the same lock): the edit goes in place, so a ball
    // subscribing in play copies no listeners.
    if (list_.use_count() == 1) {
        edit(*list_);
        return;
    }
    auto next = std::make_shared<List>();
    next->reserve(std::max(list_->capacity(), kListRoom));
    next->assign(list_->begin(), list_->end());
    edit(*next);
    list_ = std::move(next);
}

void GameEventList::subscribe(GameEvent e) {
    update([&e](List& l) { l.push_back(std::move(e)); });
}

void GameEventList::unsubscribe(const GameEvent& e) {
    update([&e](List& l) {
        for (auto it = l.rbegin(); it != l.rend(); ++it)
            if (it->sameAs(e)) {
                // A reverse iterator's base() lies one past its element, hence the extra step:
                // removing A from [A, B, A] erases index 2 and leaves [A, B].
                l.erase(std::next(it).base());
                return;
            }
    });
}

void GameEventList::raise() {
    const std::shared_ptr<const List> snapshot = this->snapshot();
    bool sawDead = false;
    for (const GameEvent& e : *snapshot) {
        if (!e.alive()) {
            sawDead = true;
            continue;
        }
        e();
    }
    // The snapshot is still held here, so pruning takes the copying path in update().
    if (sawDead) pruneDead();
}

void GameEventList::pruneDead() {
    std::size_t removed = 0;
    update([&removed](List& l) {
        const std::size_t before = l.size();
        std::erase_if(l, [](const GameEvent& e) { return !e.alive(); });
        removed = before - l.size();
    });
    // Zero when a nested raise or an unsubscribe has already taken the dead entries out.
    if (removed)
        engine::logLine("EventManager: dropped " + std::to_string(removed) +
                        " call-back(s) of destroyed listeners that had not unsubscribed");
}

std::size_t GameEventList::size() const { return snapshot()->size(); }

void GameEventList::clear() {
    update([](List& l) { l.clear(); });
}

GameEventList EventManager::GameOver;
GameEventList EventManager::Resume;
GameEventList EventManager::Pause;
GameEventList EventManager::Replay;
GameEventList EventManager::Quit;
GameEventList EventManager::GameNextLevel;
GameEventList EventManager::GameStart;

void EventManager::clearAll() {
    for (GameEventList* l : {&GameOver, &Resume, &Pause, &Replay, &Quit, &GameNextLevel, &GameStart}) l->clear();
}

// The table may be built afresh for removal, because unsubscribing matches listener and operation.
void setSubscriptions(bool on, std::initializer_list<EventSubscription> table) {
    for (const EventSubscription& sub : table) {
        if (on) sub.list += sub.event;
        else sub.list -= sub.event;
    }
}

}  // namespace game
