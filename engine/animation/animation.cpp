// The Animation component's contract side: clip loading and binding, play, cross-fade and stop.
// Advancing, blending and events are in animation_playback.cpp.
#include "engine/animation/animation.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/animation_system.h"
#include "engine/app/log.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene.h"

namespace engine {

// Keeps one AnimationState per clip name and a list of channels, each standing for one property of
// one object. Loading a clip binds its tracks to channel indices; play, crossFade and stop then
// change only playing flags, times, weights and fade rates, which the animation phase works from.
// Starting or stopping a state raises its generation, the number a PendingEvent also carries.
ENGINE_COMPONENT(Animation);

void Animation::fields(Fields& f) {
    f("clips", clips);
    f("clip", clip, AssetKind::Clip);
    f("playAutomatically", playAutomatically);
    f("wrapMode", wrapMode);
}

void Animation::awake() { ensureLoaded(); }

void Animation::onEnable() {
    scene().system<AnimationSystem>().add(*this);
    registered_ = true;
}

// registered_ pairs each remove with an earlier add, so disabling a component that was never added
// leaves the system alone.
void Animation::onDisable() {
    if (registered_) scene().system<AnimationSystem>().remove(*this);
    registered_ = false;
}

void Animation::start() {
    ensureLoaded();
    // A clip that code started before this point wins over the automatic one.
    if (playAutomatically && !clip.empty() && !isPlaying()) play(clip);
}

// Names that already have a state are skipped, so this can run again at any time. A name whose
// clip could not be had gets no state and is tried again on the next call. The default clip is
// loaded even when the clips list leaves it out.
void Animation::ensureLoaded() {
    auto load = [this](const std::string& name) {
        if (name.empty() || findState(name)) return;
        if (auto c = scene().system<AnimationSystem>().clip(name)) addState(name, std::move(c));
    };
    for (auto& name : clips) load(name);
    load(clip);
}

AnimationState* Animation::findState(std::string_view name) const {
    for (auto& s : states_)
        if (s->name() == name) return s.get();
    return nullptr;
}

AnimationState* Animation::stateOrLog(std::string_view name) {
    if (AnimationState* s = findState(name)) return s;
    ensureLoaded();  // names added by code after awake
    if (AnimationState* s = findState(name)) return s;
    // The prefix keeps clip names apart from the other names in reported_, so an equal name of
    // another kind does not silence this line.
    const std::string key = "clip:" + std::string(name);
    if (std::find(reported_.begin(), reported_.end(), key) == reported_.end()) {
        reported_.push_back(key);
        logLine("Animation on " + object().path() + ": no clip named \"" + std::string(name) + "\"");
    }
    return nullptr;
}

// The quiet lookup: it retries loading as stateOrLog does, but an unknown name gives null without
// a log line.
AnimationState* Animation::state(std::string_view name) {
    if (AnimationState* s = findState(name)) return s;
    ensureLoaded();
    return findState(name);
}

AnimationState& Animation::addState(const std::string& name, std::shared_ptr<const AnimationClip> c) {
    // The wrap mode and event count are read before c is moved into the new state, which leaves c
    // null.
    const WrapMode w = wrapMode != WrapMode::Default ? wrapMode : c->wrapMode();
    const std::size_t events = c->events().size();
    states_.push_back(std::make_unique<AnimationState>(name, std::move(c), w));
    bind(*states_.back(), true);
    // Room for a frame's ended clips and passed events, so that playing never grows these lists.
    finished_.reserve(2 * states_.size());
    pending_.reserve(pending_.capacity() + events);
    return *states_.back();
}

void Animation::addClip(std::shared_ptr<const AnimationClip> c) {
    if (!c) return;
    if (AnimationState* old = findState(c->name())) {
        if (old->playing()) return;
        // The old state goes before the new one is appended, because findState returns the first
        // match and would keep finding the old one.
        std::erase_if(states_, [old](auto& s) { return s.get() == old; });
    }
    const std::string name = c->name();
    addState(name, std::move(c));
}

// Gives each track an index into channels_, or -1 when its target is missing. Clips that animate
// the same property of the same object share a channel, which is where their values meet for
// blending: if Idle and Run both rotate "Arm", both hold the same index.
void Animation::bind(AnimationState& s, bool logMissing) {
    const auto& tracks = s.clip().tracks();
    s.channels_.assign(tracks.size(), -1);
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        const ClipTrack& tr = tracks[i];
        SceneObject* target = tr.path.empty() ? &object() : object().find(tr.path);
        if (!target) {
            if (logMissing)
                logLine("Animation on " + object().path() + ": clip \"" + s.name() + "\" animates \"" + tr.path +
                        "\", which is not there");
            continue;
        }
        int found = -1;
        for (std::size_t c = 0; c < channels_.size(); ++c)
            if (channels_[c].target.get() == target && channels_[c].property == tr.property) found = static_cast<int>(c);
        if (found < 0) {
            Channel ch;
            ch.target = target;
            ch.property = tr.property;
            channels_.push_back(ch);
            found = static_cast<int>(channels_.size() - 1);
        }
        s.channels_[i] = found;
    }
    // Stays true only if every track is a position, rotation or scale and the bound channels
    // strictly rise, so no two tracks share one. Channels 0, 1, -1, 3 pass; 1, 1 or 2, 1 do not.
    s.posesOnly_ = true;
    int previous = -1;
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        const ClipProperty p = tracks[i].property;
        if (p != ClipProperty::Position && p != ClipProperty::Rotation && p != ClipProperty::Scale) s.posesOnly_ = false;
        if (s.channels_[i] < 0) continue;
        if (s.channels_[i] <= previous) s.posesOnly_ = false;
        previous = s.channels_[i];
    }
}

void Animation::startState(AnimationState& s) {
    // A playing state keeps its time and weight, so asking for it again does not restart it.
    if (s.playing_) return;
    // Paths missing at load time may exist now (children added by code); rebind quietly.
    if (std::find(s.channels_.begin(), s.channels_.end(), -1) != s.channels_.end()) bind(s, false);
    s.playing_ = true;
    s.fresh_ = s.time_ == 0.0;
    s.weight_ = 0.f;
    ++s.generation_;
}

bool Animation::play() { return play(clip); }

bool Animation::play(std::string_view name) {
    AnimationState* s = stateOrLog(name);
    if (!s) return false;
    for (auto& o : states_)
        if (o.get() != s && o->playing_) {
            o->playing_ = false;
            o->time_ = 0;
            o->weight_ = 0;
            ++o->generation_;
        }
    startState(*s);
    // Set after startState, which zeroes the weight of a new start and leaves a playing one as it
    // is. This also brings a clip that was fading out straight back to full weight.
    s->weight_ = s->targetWeight_ = 1.f;
    s->fadeRate_ = 0.f;
    return true;
}

bool Animation::crossFade(std::string_view name, float seconds) {
    // Also keeps the division below from meeting zero.
    if (seconds <= 0.f) return play(name);
    AnimationState* s = stateOrLog(name);
    if (!s) return false;
    // Weight per second: a fade of 0.25 s gives 4.
    const float rate = 1.f / seconds;
    for (auto& o : states_)
        if (o.get() != s && o->playing_) {
            // The other clips go on playing while they fade, so their poses can still be blended.
            o->targetWeight_ = 0.f;
            o->fadeRate_ = rate;
        }
    startState(*s);
    // A clip caught while fading out turns round from its present weight, since startState left it
    // untouched.
    s->targetWeight_ = 1.f;
    s->fadeRate_ = rate;
    return true;
}

void Animation::stop() {
    for (auto& s : states_) stop(s->name());
}

// An unknown name is ignored without a log line. Channels are not touched, so nothing is reset on
// the animated objects.
void Animation::stop(std::string_view name) {
    AnimationState* s = findState(name);
    if (!s) return;
    s->playing_ = false;
    s->time_ = 0;
    s->weight_ = s->targetWeight_ = 0.f;
    s->fadeRate_ = 0.f;
    s->fresh_ = true;
    ++s->generation_;
}

bool Animation::isPlaying() const {
    return std::any_of(states_.begin(), states_.end(), [](auto& s) { return s->playing_; });
}

bool Animation::isPlaying(std::string_view name) const {
    const AnimationState* s = findState(name);
    return s && s->playing_;
}

}  // namespace engine
