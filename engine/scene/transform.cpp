#include "engine/scene/transform.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include "engine/scene/scene_object.h"

namespace engine {

Transform* Transform::parent() const {
    SceneObject* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

// A clip poses a rig bone by bone, parents first: each bone's move would walk the whole limb below it again.
// A child left dirty and unread since its last change needs nothing more: its caches are stale already, no
// one has seen its new version, and (reading a child cleans or marks its parents) the same holds for all of
// its subtree. So the walk stops there, and each transform is visited about once however many move above it.
void Transform::invalidate() {
    ++version_;
    dirty_ = true;
    rotationDirty_ = true;
    versionSeen_ = false;
    for (std::size_t i = 0; i < owner_.childCount(); ++i) {
        Transform& child = owner_.child(i)->transform();
        if (!child.settledDirty()) child.invalidate();
    }
}

// Someone now holds this version: this transform and those above it that were settled must be walked again
// by the next move above them.
void Transform::noteVersionSeen() const {
    for (const Transform* t = this; t && t->settledDirty(); t = t->parent()) t->versionSeen_ = true;
}

void Transform::setLocalPosition(Vec3 p) {
    localPosition_ = p;
    invalidate();
}

void Transform::setLocalRotation(Quat q) {
    localRotation_ = glm::normalize(q);
    invalidate();
}

void Transform::setLocalScale(Vec3 s) {
    localScale_ = s;
    invalidate();
}

const Mat4& Transform::recomputeWorld() const {
    // Translation x rotation x scale, written out: the rotation's axes scaled, the position as the last
    // column (the same numbers the three matrix products give, for a fraction of the work).
    const glm::mat3 r = glm::mat3_cast(localRotation_);
    const Mat4 local(Vec4(r[0] * localScale_.x, 0.f), Vec4(r[1] * localScale_.y, 0.f), Vec4(r[2] * localScale_.z, 0.f),
                     Vec4(localPosition_, 1.f));
    const Transform* p = parent();
    world_ = p ? p->localToWorld() * local : local;
    dirty_ = false;
    return world_;
}

Mat4 Transform::worldToLocal() const { return glm::inverse(localToWorld()); }

void Transform::rememberDrawPose(long frame) const {
    drawPose_ = localToWorld();
    drawPoseFrame_ = frame;
}

Mat4 Transform::drawMatrix(float t, long frame) const {
    const Mat4& now = localToWorld();
    if (drawPoseFrame_ != frame || t >= 1.f) return now;
    // Nothing in the game moves 3 m in one simulation frame (180 m/s): such a change is a jump, not motion.
    constexpr float kJump = 3.f;
    const Vec4 move = now[3] - drawPose_[3];
    if (glm::dot(move, move) > kJump * kJump) return now;
    // Between two frames the rotation is small: blending the axes and restoring their lengths is close enough
    // to a spherical blend, and keeps the scale.
    Mat4 out;
    for (int c = 0; c < 3; ++c) {
        const Vec3 a(drawPose_[c]), b(now[c]);
        const Vec3 v = glm::mix(a, b, t);
        const float len = glm::length(v), want = glm::mix(glm::length(a), glm::length(b), t);
        if (len < 1e-6f * (want + 1e-12f)) return now;  // a half turn in one frame: no sensible blend
        out[c] = Vec4(v * (want / len), 0.f);
    }
    out[3] = glm::mix(drawPose_[3], now[3], t);
    return out;
}


void Transform::setPosition(Vec3 p) {
    const Transform* par = parent();
    setLocalPosition(par ? Vec3(par->worldToLocal() * Vec4(p, 1.f)) : p);
}

Quat Transform::rotation() const {
    // Kept until the pose changes: physics and clips ask it of deep hierarchies many times a step.
    if (rotationDirty_) {
        const Transform* p = parent();
        rotation_ = p ? glm::normalize(p->rotation() * localRotation_) : localRotation_;
        rotationDirty_ = false;
    }
    return rotation_;
}

void Transform::setRotation(Quat q) {
    const Transform* p = parent();
    setLocalRotation(p ? glm::inverse(p->rotation()) * q : q);
}

void Transform::setPositionAndRotation(Vec3 p, Quat q) {
    setPosition(p);
    setRotation(q);
}

Vec3 Transform::lossyScale() const {
    const Transform* p = parent();
    return p ? p->lossyScale() * localScale_ : localScale_;
}

void Transform::lookAt(Vec3 target, Vec3 worldUp) {
    Vec3 dir = target - position();
    if (glm::dot(dir, dir) < 1e-12f) return;
    dir = glm::normalize(dir);
    Vec3 up = worldUp;
    if (std::abs(glm::dot(dir, glm::normalize(up))) > 0.9999f) up = std::abs(dir.y) < 0.9f ? kUp : kForward;
    // Left-handed: right = up x forward.
    const Vec3 right = glm::normalize(glm::cross(up, dir));
    const Vec3 newUp = glm::cross(dir, right);
    glm::mat3 m(right, newUp, dir);
    setRotation(glm::quat_cast(m));
}

void Transform::translate(Vec3 d, Space space) {
    if (space == Space::Self) d = rotation() * d;
    setPosition(position() + d);
}

void Transform::rotate(Vec3 euler, Space space) {
    const Quat q = quatFromEuler(euler);
    if (space == Space::Self) setLocalRotation(localRotation_ * q);
    else setRotation(q * rotation());
}

void Transform::rotateAround(Vec3 point, Vec3 axis, float degrees) {
    const Quat q = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    setPosition(point + q * (position() - point));
    setRotation(q * rotation());
}

Vec3 Transform::transformPoint(Vec3 local) const { return Vec3(localToWorld() * Vec4(local, 1.f)); }
Vec3 Transform::inverseTransformPoint(Vec3 world) const { return Vec3(worldToLocal() * Vec4(world, 1.f)); }
Vec3 Transform::transformDirection(Vec3 local) const { return rotation() * local; }
Vec3 Transform::inverseTransformDirection(Vec3 world) const { return glm::inverse(rotation()) * world; }

}  // namespace engine
