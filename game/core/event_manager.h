#pragma once
// The match-wide event hub: seven ordered lists of call-backs that the match controller raises when the match
// state changes. Listeners add themselves when created or first enabled and remove the same call-backs in their
// reset handler, before they destroy their scene object.
//
// Delivery works on a snapshot: a raise reads its list once and calls every entry listed when it started, in
// subscription order; adding or removing during a delivery changes only later raises. Adding and removing build
// a new list from the old one and install it with compare-and-swap, retrying when another caller got there first.
// A call-back bound to a component is skipped once that component has been destroyed, so a listener that forgot
// to unsubscribe is never called on freed memory.
#include <mutex>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/scene/component.h"

namespace game {

/// A call-back with no arguments bound to one listener object and one of its operations. Two call-backs are
/// equal when they name the same listener and the same operation, whatever their function objects hold.
/// A call-back bound to a member function holds the member itself (no heap), so a ball can subscribe and
/// unsubscribe in play without allocating; one made from a name and a function object is for tools and tests.
struct GameEvent {
    const void* listener = nullptr;
    /// A named operation (call-backs made from a function object); empty for bound members.
    std::string operation;
    std::function<void()> call;
    /// Set for listeners that are components: the call-back is skipped once the component is gone.
    std::weak_ptr<engine::Liveness> life;
    bool watchesLife = false;

    GameEvent() = default;
    /// A call-back for `listener` under an operation name of the caller's choosing.
    GameEvent(const void* listener, std::string operation, std::function<void()> call)
        : listener(listener), operation(std::move(operation)), call(std::move(call)) {}

    /// `listener->op()`; the operation is identified by the member itself.
    template <class T>
    static GameEvent bind(T* listener, void (T::*op)()) {
        static_assert(sizeof(op) <= sizeof(Member::bytes), "member pointer larger than expected");
        GameEvent e;
        e.listener = listener;
        e.member_.type = &typeid(T);
        std::memcpy(e.member_.bytes, &op, sizeof(op));
        e.member_.invoke = [](const GameEvent& self) {
            void (T::*fn)();
            std::memcpy(&fn, self.member_.bytes, sizeof(fn));
            (static_cast<T*>(const_cast<void*>(self.listener))->*fn)();
        };
        if constexpr (std::is_base_of_v<engine::Component, T>) {
            e.life = listener->lifeToken();
            e.watchesLife = true;
        }
        return e;
    }

    bool sameAs(const GameEvent& other) const;
    /// False once a watched component has been destroyed.
    bool alive() const;
    /// Calls the operation (nothing for an empty call-back).
    void operator()() const;

private:
    /// A bound member function: its class, its bytes, and how to call it on the listener.
    struct Member {
        const std::type_info* type = nullptr;
        alignas(void*) unsigned char bytes[2 * sizeof(void*)] = {};
        void (*invoke)(const GameEvent&) = nullptr;
    };
    Member member_;
};

/// One ordered multicast list.
class GameEventList {
public:
    GameEventList();
    /// Appends a call-back (the same call-back twice is called twice).
    void subscribe(GameEvent e);
    /// Removes the last call-back equal to `e`; nothing when there is none.
    void unsubscribe(const GameEvent& e);
    GameEventList& operator+=(GameEvent e) {
        subscribe(std::move(e));
        return *this;
    }
    GameEventList& operator-=(const GameEvent& e) {
        unsubscribe(e);
        return *this;
    }
    /// Calls every call-back listed now, in subscription order.
    void raise();
    std::size_t size() const;
    bool empty() const { return size() == 0; }
    /// Drops every call-back (a new game scene, tests).
    void clear();

private:
    using List = std::vector<GameEvent>;
    /// Installs edit(copy of the list) as the new list; raises in progress keep the snapshot they took.
    template <class Edit>
    void update(Edit&& edit);
    /// The list installed now.
    std::shared_ptr<const List> snapshot() const;
    /// Takes out call-backs whose component has been destroyed.
    void pruneDead();

    // Copy-on-write under a short lock (only the pointer swap and copy are guarded), so a call-back may subscribe or
    // unsubscribe while its list is being raised.
    mutable std::mutex mutex_;
    std::shared_ptr<List> list_;  // handed out read-only; edited in place only while no one holds a copy
};

/// The seven events, in declaration order, and their raise operations. Only the match controller raises.
/// One call-back on one event's list. A listener keeps a table of them and adds or removes them together.
struct EventSubscription {
    GameEventList& list;
    GameEvent event;
};
/// Adds (on) or removes (off) every subscription of the table, in its order.
void setSubscriptions(bool on, std::initializer_list<EventSubscription> table);

class EventManager {
public:
    static GameEventList GameOver;
    static GameEventList Resume;
    static GameEventList Pause;
    static GameEventList Replay;
    static GameEventList Quit;
    static GameEventList GameNextLevel;
    static GameEventList GameStart;

    static void GameStartTrigger() { GameStart.raise(); }
    static void GamePauseTrigger() { Pause.raise(); }
    static void GameResumeTrigger() { Resume.raise(); }
    static void GameReplayTrigger() { Replay.raise(); }
    static void GameNextLevelTrigger() { GameNextLevel.raise(); }
    static void GameQuitTrigger() { Quit.raise(); }
    static void GameOverTrigger() { GameOver.raise(); }

    /// Empties all seven lists (a fresh game scene, tests).
    static void clearAll();
};

}  // namespace game
