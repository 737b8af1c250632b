#pragma once
// Position, rotation and scale of a scene object relative to its parent, with the world pose cached.
#include "engine/scene/math.h"

namespace engine {

class SceneObject;

enum class Space { Self, World };

/// Every SceneObject has exactly one Transform; it is not a component and cannot be removed.
class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& object() const { return owner_; }
    Transform* parent() const;

    // Local pose (relative to the parent).
    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p);
    Quat localRotation() const { return localRotation_; }
    void setLocalRotation(Quat q);
    Vec3 localEulerAngles() const { return eulerFromQuat(localRotation_); }
    void setLocalEulerAngles(Vec3 degrees) { setLocalRotation(quatFromEuler(degrees)); }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s);

    // World pose.
    Vec3 position() const { return Vec3(localToWorld()[3]); }
    void setPosition(Vec3 p);
    Quat rotation() const;
    void setRotation(Quat q);
    Vec3 eulerAngles() const { return eulerFromQuat(rotation()); }
    void setEulerAngles(Vec3 degrees) { setRotation(quatFromEuler(degrees)); }
    /// World scale, ignoring shear.
    Vec3 lossyScale() const;
    void setPositionAndRotation(Vec3 p, Quat q);

    Vec3 forward() const { return rotation() * kForward; }
    Vec3 right() const { return rotation() * kRight; }
    Vec3 up() const { return rotation() * kUp; }

    /// Turns so forward points at `target` (world), keeping `worldUp` as close to up as possible.
    void lookAt(Vec3 target, Vec3 worldUp = kUp);
    void translate(Vec3 delta, Space space = Space::Self);
    void rotate(Vec3 eulerDegrees, Space space = Space::Self);
    void rotateAround(Vec3 point, Vec3 axis, float degrees);

    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;
    Vec3 transformDirection(Vec3 local) const;
    Vec3 inverseTransformDirection(Vec3 world) const;

    const Mat4& localToWorld() const { return dirty_ ? recomputeWorld() : world_; }
    Mat4 worldToLocal() const;
    /// Changes whenever this transform's world pose may have changed (renderers and physics compare it).
    unsigned version() const {
        if (dirty_ && rotationDirty_ && !versionSeen_) noteVersionSeen();
        return version_;
    }

    /// Keeps the world pose as it stands at the start of simulation frame `frame` (the renderer asks this of
    /// what it draws, so a display frame can be drawn between two simulation frames).
    void rememberDrawPose(long frame) const;
    /// The world matrix to draw: `t` (0..1) of the way from the pose remembered at the start of `frame` to the
    /// current one. The current one when nothing was remembered for that frame (a new object) or the object
    /// jumped too far to have moved there (a ball put back in the bowler's hand).
    Mat4 drawMatrix(float t, long frame) const;

private:
    friend class SceneObject;
    void invalidate();
    /// Dirty in both caches and its version not read since: a move above it needs no walk of its subtree.
    bool settledDirty() const { return dirty_ && rotationDirty_ && !versionSeen_; }
    void noteVersionSeen() const;
    const Mat4& recomputeWorld() const;

    SceneObject& owner_;
    Vec3 localPosition_{0.f};
    Quat localRotation_{1.f, 0.f, 0.f, 0.f};
    Vec3 localScale_{1.f};
    mutable Mat4 world_{1.f};
    mutable bool dirty_ = true;
    mutable Quat rotation_{1.f, 0.f, 0.f, 0.f};
    mutable bool rotationDirty_ = true;
    unsigned version_ = 0;
    // Whether version() was read while the caches were dirty (a later move above must then bump it again).
    mutable bool versionSeen_ = false;
    mutable Mat4 drawPose_{1.f};
    mutable long drawPoseFrame_ = -2;
};

}  // namespace engine
