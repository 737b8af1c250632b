// Contacts after a step: touching collider pairs are read from Bullet's manifolds, compared with the last
// step's (enter / stay / exit) and delivered in stable-id order to the components of both objects.
#include <algorithm>

#include "engine/physics/bullet_world.h"
#include "engine/scene/scene.h"

namespace engine {

using namespace physics_detail;

namespace {

// Points this close count as touching (Bullet keeps points a little apart in its manifolds).
constexpr float kTouch = 0.01f;

// A collider without a body counts as at rest, so the relative velocity of its pair is just the
// other side's.
Vec3 bodyVelocity(const ColliderSlot* s) { return s->body ? s->body->preVelocity : Vec3(0.f); }
bool bodyAwake(const ColliderSlot* s) { return s->body && s->body->inWorld && s->body->body->isActive(); }

template <class Fn>
void eachComponent(SceneObject& o, Fn fn) {
    // Index loop: a call-back may add components. Stop once the object is gone.
    for (std::size_t i = 0; i < o.componentCount(); ++i) {
        if (!o.activeInHierarchy() || o.destroyRequested()) return;
        Component& c = o.component(i);
        if (!c.destroyed()) fn(c);
    }
}

}  // namespace

// Works point by point, not manifold by manifold, because one manifold between two bodies can hold
// points of several of their colliders. The points go into raw, are sorted by pair key, and each
// run of equal keys becomes one PairState in fresh that owns a contiguous slice of freshPoints.
void PhysicsWorld::Impl::gatherContacts() {
    raw.clear();
    std::uint32_t seq = 0;
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int count = m->getNumContacts();
        if (count == 0) continue;
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        for (int k = 0; k < count; ++k) {
            const btManifoldPoint& p = m->getContactPoint(k);

            if (p.getDistance() > kTouch) continue;
            ColliderSlot* c0 = colliderOf(o0, p.m_index0);
            ColliderSlot* c1 = colliderOf(o1, p.m_index1);
            // A retired collider has had its pairs ended already, so a leftover point must not
            // start one again.
            if (!c0 || !c1 || c0 == c1 || c0->retired || c1->retired) continue;
            // The lower id becomes side A, so two colliders give the same key whichever way round
            // Bullet holds them: ids 7 and 3 are swapped into {3, 7}. The points trade places and
            // the normal is negated with them, which keeps it pointing from B to A.
            const bool swap = c0->id > c1->id;
            RawPoint r;
            r.a = swap ? c1 : c0;
            r.b = swap ? c0 : c1;
            r.key = {r.a->id, r.b->id};
            r.seq = seq++;
            const Vec3 onA = fromBt(p.m_positionWorldOnA), onB = fromBt(p.m_positionWorldOnB);
            const Vec3 n = fromBt(p.m_normalWorldOnB);  // from body 1 towards body 0
            r.rec = swap ? PointRec{onB, onA, -n, p.getDistance(), p.getAppliedImpulse()}
                         : PointRec{onA, onB, n, p.getDistance(), p.getAppliedImpulse()};
            raw.push_back(r);
        }
    }
    // seq breaks ties because std::sort is not stable; a pair's points stay in the order they were
    // found.
    std::sort(raw.begin(), raw.end(), [](const RawPoint& x, const RawPoint& y) {
        return x.key != y.key ? x.key < y.key : x.seq < y.seq;
    });
    fresh.clear();
    freshPoints.clear();
    for (std::size_t i = 0; i < raw.size();) {
        PairState p;
        p.key = raw[i].key;
        p.a = raw[i].a->collider;
        p.b = raw[i].b->collider;
        p.trigger = raw[i].a->trigger || raw[i].b->trigger;
        p.asleep = !bodyAwake(raw[i].a) && !bodyAwake(raw[i].b);
        p.velA = bodyVelocity(raw[i].a);
        p.velB = bodyVelocity(raw[i].b);
        p.firstPoint = static_cast<std::uint32_t>(freshPoints.size());
        // This inner loop moves i past the whole run, which is why the outer loop has no
        // increment.
        for (; i < raw.size() && raw[i].key == p.key; ++i) freshPoints.push_back(raw[i].rec);
        p.pointCount = static_cast<std::uint32_t>(freshPoints.size()) - p.firstPoint;
        fresh.push_back(p);
    }
    carryOver();
}

// Bullet drops the contact of a compound body's part whose bounds only just touch the other collider, and
// finds it again a step later; a body resting on its parts would flicker between exit and enter. A pair
// that vanishes while the two colliders' bounds still touch is kept for a few steps with its last points.
void PhysicsWorld::Impl::carryOver() {
    // A pair with missed at 0 is kept as 1, 2 and 3; at the next step without a contact it is left
    // out, and dispatchContacts sends its exit.
    constexpr int kMaxMissed = 3;
    // The loop appends to fresh, so the search stops at the entries gatherContacts made. Those and
    // pairs are both sorted by key, so j only moves forward.
    const std::size_t found = fresh.size();
    std::size_t j = 0;
    for (const PairState& old : pairs) {
        while (j < found && fresh[j].key < old.key) ++j;
        if (j < found && fresh[j].key == old.key) continue;
        if (!old.alive || old.missed >= kMaxMissed) continue;
        ColliderSlot* a = old.a->slot_;
        ColliderSlot* b = old.b->slot_;
        if (!a || !b || a->retired || b->retired) continue;
        Vec3 loA, hiA, loB, hiB;
        old.a->bounds(loA, hiA);
        old.b->bounds(loB, hiB);
        const Vec3 pad(kTouch);
        // A gap above kTouch on one axis is enough to let the pair go: 0.02 apart in y ends it,
        // 0.005 keeps it.
        if (glm::any(glm::greaterThan(loA - pad, hiB)) || glm::any(glm::greaterThan(loB - pad, hiA))) continue;
        PairState kept = old;
        kept.missed = old.missed + 1;
        kept.asleep = !bodyAwake(a) && !bodyAwake(b);
        kept.velA = bodyVelocity(a);
        kept.velB = bodyVelocity(b);
        kept.firstPoint = static_cast<std::uint32_t>(freshPoints.size());
        // The points are copied because the buffer they sit in is cleared at the next gathering.
        for (std::uint32_t k = 0; k < old.pointCount; ++k) freshPoints.push_back(points[old.firstPoint + k]);
        fresh.push_back(kept);
    }
    // Kept pairs were added at the end, and the merge in dispatchContacts needs key order.
    if (fresh.size() != found)
        std::sort(fresh.begin(), fresh.end(), [](const PairState& x, const PairState& y) { return x.key < y.key; });
}


// Merges two sorted lists. With {1,2}, {1,5} before and {1,5}, {2,3} now, it queues an exit for
// {1,2}, a stay for {1,5} and an enter for {2,3}. Events are queued first and delivered after the
// merge, so call-backs can't disturb the lists being walked.
void PhysicsWorld::Impl::dispatchContacts() {
    std::size_t i = 0, j = 0;
    auto exitOf = [this](const PairState& old) {
        // An exit goes out only if the enter was delivered, so the two stay matched.
        if (old.alive && old.entered) events.push_back({EventKind::Exit, old.trigger, old.a, old.b, -1});
    };
    while (i < pairs.size() || j < fresh.size()) {
        if (j == fresh.size() || (i < pairs.size() && pairs[i].key < fresh[j].key)) {
            exitOf(pairs[i++]);
        } else if (i == pairs.size() || fresh[j].key < pairs[i].key) {
            events.push_back({EventKind::Enter, fresh[j].trigger, fresh[j].a, fresh[j].b, static_cast<int>(j)});
            ++j;
        } else {
            const PairState& old = pairs[i++];
            if (!old.alive) {  // ended by a removal since: it starts again
                events.push_back({EventKind::Enter, fresh[j].trigger, fresh[j].a, fresh[j].b, static_cast<int>(j)});
            } else {
                fresh[j].entered = old.entered;
                // A sleeping pair sends no stay, but an enter still owed goes out.
                if (!fresh[j].asleep || !old.entered)
                    events.push_back({old.entered ? EventKind::Stay : EventKind::Enter, fresh[j].trigger, fresh[j].a,
                                      fresh[j].b, static_cast<int>(j)});
            }
            ++j;
        }
    }
    // Events hold indices into fresh, while deliver looks them up in pairs and points. The swap
    // must therefore come before the flush, and dead pairs can be erased only after it.
    std::swap(pairs, fresh);
    std::swap(points, freshPoints);
    flushEvents();
    std::erase_if(pairs, [](const PairState& p) { return !p.alive; });
}

// While dispatching is set, endPairsOf queues its exits instead of delivering them inside another
// call-back. The size is read again on every turn, so those exits go out in this same pass.
void PhysicsWorld::Impl::flushEvents() {
    dispatching = true;
    for (std::size_t k = 0; k < events.size(); ++k) {
        const ContactEvent e = events[k];  // copy: delivering may queue more
        deliver(e);
    }
    dispatching = false;
    events.clear();
}

bool PhysicsWorld::Impl::sideAlive(Collider* c) {
    if (!c->slot_ || c->slot_->retired) return false;
    SceneObject& o = c->object();
    return o.activeInHierarchy() && !o.destroyRequested();
}

void PhysicsWorld::Impl::deliver(const ContactEvent& e) {
    if (e.pair >= 0) {
        PairState& p = pairs[e.pair];
        if (!p.alive) return;  // one side left earlier in these call-backs
        // Set before the call-backs run: if one of them removes a collider, endPairsOf then knows
        // that an exit is due.
        if (e.kind == EventKind::Enter) p.entered = true;
    }
    auto send = [&](Collider* self, Collider* other, bool selfIsA) {
        if (!sideAlive(self)) return;
        SceneObject& obj = self->object();
        Rigidbody* body = self->attachedRigidbody();
        // Null when the body sits on the collider's own object, whose components would otherwise
        // hear the event twice.
        SceneObject* bodyObj = body && &body->object() != &obj ? &body->object() : nullptr;
        if (e.trigger) {
            auto call = [&](Component& c) {
                if (e.kind == EventKind::Enter) c.onTriggerEnter(*other);
                else if (e.kind == EventKind::Stay) c.onTriggerStay(*other);
                else c.onTriggerExit(*other);
            };
            eachComponent(obj, call);
            if (bodyObj && sideAlive(self)) eachComponent(*bodyObj, call);
            return;
        }
        Collision local;
        // Exits may be delivered straight from endPairsOf and can nest when a call-back removes
        // another collider, so they don't share scratch.
        Collision& col = e.kind == EventKind::Exit ? local : scratch;
        col.contacts.clear();
        col.collider = other;
        col.thisCollider = self;
        col.rigidbody = other->attachedRigidbody();
        col.object = &other->object();
        col.relativeVelocity = Vec3(0.f);
        col.impulse = Vec3(0.f);
        if (e.pair >= 0 && e.kind != EventKind::Exit) {
            const PairState& p = pairs[e.pair];
            // This side's velocity minus the other's: a ball falling at 5 onto a static floor sees
            // -5 in y, the floor sees +5.
            col.relativeVelocity = selfIsA ? p.velA - p.velB : p.velB - p.velA;
            for (std::uint32_t k = 0; k < p.pointCount; ++k) {
                const PointRec& r = points[p.firstPoint + k];
                ContactPoint cp;
                // The point is taken on the other collider's surface, and the normal points from
                // there towards this side.
                cp.point = selfIsA ? r.onB : r.onA;
                cp.normal = selfIsA ? r.normalBtoA : -r.normalBtoA;
                cp.separation = r.distance;
                cp.thisCollider = self;
                cp.otherCollider = other;
                col.impulse += cp.normal * r.impulse;
                col.contacts.push_back(cp);
            }
        }
        auto call = [&](Component& c) {
            if (e.kind == EventKind::Enter) c.onCollisionEnter(col);
            else if (e.kind == EventKind::Stay) c.onCollisionStay(col);
            else c.onCollisionExit(col);
        };
        eachComponent(obj, call);
        if (bodyObj && sideAlive(self)) eachComponent(*bodyObj, call);
    };
    // Retiring here queues the exits at once instead of at the next sync. If A's call-back
    // destroys A, B still hears the current event and then the queued exit.
    auto retireIfGone = [this](Collider* c) {
        if (c->slot_ && !c->slot_->retired && c->object().destroyRequested()) retireCollider(*c->slot_);
    };
    if (e.toA) send(e.a, e.b, true);
    retireIfGone(e.a);
    retireIfGone(e.b);
    if (e.toB) send(e.b, e.a, false);
    retireIfGone(e.a);
    retireIfGone(e.b);
}

void PhysicsWorld::Impl::endPairsOf(Collider& c, bool silent) {
    const std::uint64_t id = c.stableId_;
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        PairState& p = pairs[i];
        if (!p.alive || (p.key.a != id && p.key.b != id)) continue;
        // Cleared before delivering, so a call-back that leads back here can't end the same pair
        // twice.
        p.alive = false;
        if (silent || !p.entered) continue;
        Collider* other = p.a == &c ? p.b : p.a;
        // What rested on it falls now.
        if (other->slot_ && other->slot_->body && other->slot_->body->inWorld) other->slot_->body->body->activate(true);
        ContactEvent exit{EventKind::Exit, p.trigger, p.a, p.b, -1, p.a != &c, p.b != &c};
        if (dispatching || syncing) events.push_back(exit);
        else deliver(exit);
    }
}

}  // namespace engine
