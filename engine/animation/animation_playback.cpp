// The Animation component's frame work: advance the playing clips, collect the events they pass, blend the
// sampled poses by weight, apply them, then fire the events (handlers may play, stop or destroy freely).
#include <algorithm>
#include <cmath>

#include "engine/scene/stable_sort_small.h"
#include "engine/animation/animated_color_target.h"
#include "engine/animation/animation.h"
#include "engine/app/log.h"
#include "engine/scene/scene_object.h"

namespace engine {

namespace {
// A frame never fires more passes than this (a tiny looping clip at a huge speed).
constexpr long long kMaxPassesPerFrame = 10000;
}  // namespace

void Animation::advance(double dt) {
    if (std::none_of(states_.begin(), states_.end(), [](auto& s) { return s->playing_; })) return;
    for (auto& sp : states_) {
        AnimationState& s = *sp;
        if (!s.playing_) continue;
        if (dt != 0.0 && s.speed_ != 0.f) {
            const double len = s.length();
            const double from = s.time_;
            double to = from + dt * s.speed_;
            bool ends = false;
            if (s.wrap_ == WrapMode::Once) {
                if (s.speed_ > 0.f && to >= len) to = len, ends = true;
                else if (s.speed_ < 0.f && to <= 0.0) to = 0.0, ends = true;
            }
            // (A Once clip whose time was set past its end just ends, without sweeping back over its events.)
            if ((to > from) == (s.speed_ > 0.f)) collectEvents(s, from, to);
            s.fresh_ = false;
            s.time_ = to;
            if (ends) finished_.push_back(&s);
        }
        if (dt > 0.0 && s.fadeRate_ > 0.f) {
            s.weight_ = moveTowards(s.weight_, s.targetWeight_, static_cast<float>(s.fadeRate_ * dt));
            if (s.weight_ == s.targetWeight_) {
                s.fadeRate_ = 0.f;
                if (s.weight_ == 0.f) finished_.push_back(&s);
            }
        }
    }
    blendAndApply();
    // A Once clip shows its last pose, then stops and rewinds; events it passed on the way still fire.
    for (AnimationState* s : finished_) {
        s->playing_ = false;
        s->time_ = 0;
        s->weight_ = s->targetWeight_ = 0.f;
        s->fadeRate_ = 0.f;
        s->fresh_ = true;
    }
    finished_.clear();
    dispatchEvents();
}

void Animation::collectEvents(AnimationState& s, double from, double to) {
    const auto& events = s.clip().events();
    if (events.empty() || from == to) return;
    const bool forward = to > from;
    const bool fromToo = s.fresh_;  // a clip started at 0 fires its events at 0
    auto inRange = [&](double at) {
        if (forward) return (at > from || (fromToo && at == from)) && at <= to;
        return (at < from || (fromToo && at == from)) && at >= to;
    };
    const std::size_t first = pending_.size();
    auto add = [&](double at, const ClipEvent& e) {
        if (inRange(at)) pending_.push_back({at, &s, s.generation_, &e});
    };
    const double len = s.length();
    if (len <= 0.0 || s.wrap_ == WrapMode::Once || s.wrap_ == WrapMode::ClampForever) {
        for (auto& e : events) add(e.time, e);
    } else {
        // Pass k covers [k·len, (k+1)·len]; every pass holds each event once. Ping-pong runs odd passes
        // backwards, and an event on a turning point belongs to one pass only.
        long long k0 = static_cast<long long>(std::floor(std::min(from, to) / len));
        long long k1 = static_cast<long long>(std::floor(std::max(from, to) / len));
        if (k1 - k0 > kMaxPassesPerFrame) {
            if (forward) k0 = k1 - kMaxPassesPerFrame;
            else k1 = k0 + kMaxPassesPerFrame;
        }
        for (long long k = k0; k <= k1; ++k) {
            const double base = static_cast<double>(k) * len;
            const bool backward = s.wrap_ == WrapMode::PingPong && ((k % 2) + 2) % 2 == 1;
            for (auto& e : events) {
                if (!backward) {
                    if (s.wrap_ == WrapMode::PingPong && e.time == 0.f && k != 0) continue;
                    add(base + e.time, e);
                } else {
                    if (static_cast<double>(e.time) >= len) continue;
                    add(base + (len - e.time), e);
                }
            }
        }
    }
    stableSortSmall(pending_.begin() + static_cast<std::ptrdiff_t>(first), pending_.end(),
                     [forward](const PendingEvent& a, const PendingEvent& b) { return forward ? a.at < b.at : a.at > b.at; });
}

namespace {
// A position, scale or rotation sampled from the clips, at weight `w` (below 1: blended with the pose now); the
// transform is written only when its value changes.
void applyPose(Transform& tr, ClipProperty property, const Vec4& v, float w) {
    switch (property) {
        case ClipProperty::Position:
        case ClipProperty::Scale: {
            const bool pos = property == ClipProperty::Position;
            const Vec3 now = pos ? tr.localPosition() : tr.localScale();
            const Vec3 p = w < 1.f ? glm::mix(now, Vec3(v), w) : Vec3(v);
            if (p != now) pos ? tr.setLocalPosition(p) : tr.setLocalScale(p);
            break;
        }
        case ClipProperty::Rotation: {
            const Quat now = tr.localRotation();
            Quat q = glm::normalize(Quat(v.w, v.x, v.y, v.z));
            if (w < 1.f) q = glm::slerp(now, q, w);
            if (q != now) tr.setLocalRotation(q);
            break;
        }
        default: break;
    }
}
}  // namespace

// One clip alone at full weight that only moves, turns and scales (a boat's bobbing, a flag, the batsman
// between shots): its pose is applied track by track, skipping the blend. The values are the blend's own,
// (0 + v * 1) / 1, and the order is the channels' order, so the pose comes out the same to the bit.
bool Animation::applySingle() {
    const AnimationState* single = nullptr;
    for (auto& sp : states_) {
        if (!sp->playing_ || sp->weight_ <= 0.f) continue;
        if (single) return false;
        single = sp.get();
    }
    if (!single || single->weight_ != 1.f || !single->posesOnly_) return false;
    const AnimationState& s = *single;
    const float t = s.localTime();
    const auto& tracks = s.clip().tracks();
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        const int c = s.channels_[i];
        if (c < 0) continue;
        SceneObject* o = channels_[static_cast<std::size_t>(c)].target.get();
        if (!o) continue;
        applyPose(o->transform(), tracks[i].property, Vec4(0.f) + tracks[i].sample(t), 1.f);
    }
    return true;
}

void Animation::blendAndApply() {
    if (applySingle()) return;
    for (auto& ch : channels_) {
        ch.weight = 0.f;
        ch.bestWeight = -1.f;
        ch.sum = Vec4(0.f);
    }
    for (auto& sp : states_) {
        const AnimationState& s = *sp;
        if (!s.playing_ || s.weight_ <= 0.f) continue;
        const float t = s.localTime();
        const auto& tracks = s.clip().tracks();
        for (std::size_t i = 0; i < tracks.size(); ++i) {
            const int c = s.channels_[i];
            if (c < 0) continue;
            Channel& ch = channels_[static_cast<std::size_t>(c)];
            Vec4 v = tracks[i].sample(t);
            if (ch.property == ClipProperty::Rotation && ch.weight > 0.f && glm::dot(ch.sum, v) < 0.f) v = -v;
            ch.sum += v * s.weight_;
            ch.weight += s.weight_;
            if (s.weight_ > ch.bestWeight) {
                ch.bestWeight = s.weight_;
                ch.best = v;
            }
        }
    }
    // Index loop, copying what we need first: setActive may run hooks that play clips and add channels.
    for (std::size_t i = 0; i < channels_.size(); ++i) {
        Channel& ch = channels_[i];
        if (ch.weight <= 0.f) continue;
        SceneObject* o = ch.target.get();
        if (!o) continue;
        const Vec4 v = ch.sum / ch.weight;
        const float w = std::min(ch.weight, 1.f);  // below 1 (fading in from no clip): blend with the pose now
        switch (ch.property) {
            case ClipProperty::Position:
            case ClipProperty::Scale:
            case ClipProperty::Rotation:
                applyPose(o->transform(), ch.property, v, w);
                break;
            case ClipProperty::Color: {
                const Vec4 c = (w < 1.f && ch.applied) ? glm::mix(ch.last, v, w) : v;
                ch.last = c;
                ch.applied = true;
                const Color col{c.r, c.g, c.b, c.a};
                if (!ch.colorLooked || ch.colorLookedAt != o->componentsVersion()) {
                    ch.colorTargets.clear();
                    for (std::size_t k = 0; k < o->componentCount(); ++k)
                        if (auto* target = dynamic_cast<AnimatedColorTarget*>(&o->component(k)))
                            ch.colorTargets.emplace_back(&o->component(k), target);
                    ch.colorLookedAt = o->componentsVersion();
                    ch.colorLooked = true;
                }
                // By index: a target's hook may play clips and add channels, moving this one.
                for (std::size_t k = 0; k < channels_[i].colorTargets.size(); ++k) {
                    const auto& target = channels_[i].colorTargets[k];
                    if (target.first) target.second->setAnimatedColor(col);
                }
                break;
            }
            case ClipProperty::Active: {
                const bool on = ch.best.x > 0.5f;
                if (o->activeSelf() != on) o->setActive(on);
                break;
            }
        }
    }
}

void Animation::dispatchEvents() {
    if (pending_.empty()) return;
    const LifeToken life = lifeToken();
    std::vector<PendingEvent> events;
    events.swap(pending_);
    for (const PendingEvent& pe : events) {
        if (!life->alive) return;
        // Skip events of a clip that a handler restarted or stopped, or that code replaced.
        const bool live = std::any_of(states_.begin(), states_.end(), [&](auto& s) { return s.get() == pe.state; });
        if (!live || pe.state->generation_ != pe.generation) continue;
        deliver(*pe.state, *pe.event, life);
    }
    if (life->alive && pending_.empty()) {
        events.clear();
        pending_.swap(events);  // keep the capacity
    }
}

void Animation::deliver(const AnimationState& s, const ClipEvent& e, const LifeToken& life) {
    SceneObject& o = object();
    bool handled = false;
    for (std::size_t k = 0; k < o.componentCount(); ++k) {
        Component& c = o.component(k);
        if (c.destroyed() || !c.handlesMessage(e.method)) continue;
        handled = true;
        c.receiveMessage(e.method, e.text);
        if (!life->alive) return;
    }
    if (handled) return;
    const std::string key = "event:" + s.name() + ":" + e.method;
    if (std::find(reported_.begin(), reported_.end(), key) != reported_.end()) return;
    reported_.push_back(key);
    logLine("Animation on " + o.path() + ": no component handles event \"" + e.method + "\" of clip \"" + s.name() + "\"");
}

}  // namespace engine
