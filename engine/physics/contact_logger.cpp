/*
 * Turns each collision or trigger call-back into one counter increment and at most one log line.
 * Collision handlers go through one formatter and trigger handlers through another, while both
 * kinds add to the same three counters. Enter and exit are logged each time, whereas stay is
 * logged only on request, since it can repeat for as long as two colliders touch.
 */
#include "engine/physics/contact_logger.h"

#include "engine/app/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene_object.h"

namespace engine {

namespace {
void logCollision(const Component& self, const char* what, const Collision& c) {
    // An exit brings no points, and front() on an empty vector is undefined, so only the names are
    // logged.
    if (c.contacts.empty()) {
        logf("contact %s: %s / %s", what, self.object().name().c_str(), c.object->name().c_str());
        return;
    }
    const ContactPoint& p = c.contacts.front();
    // The speed is a length and has no sign: parting at 3 m/s prints 3.00 just as approaching
    // does.
    logf("contact %s: %s / %s at (%.2f, %.2f, %.2f) normal (%.2f, %.2f, %.2f) speed %.2f", what,
         self.object().name().c_str(), c.object->name().c_str(), p.point.x, p.point.y, p.point.z, p.normal.x,
         p.normal.y, p.normal.z, glm::length(c.relativeVelocity));
}
void logTrigger(const Component& self, const char* what, const Collider& other) {
    logf("trigger %s: %s / %s", what, self.object().name().c_str(), other.object().name().c_str());
}
}  // namespace

void ContactLogger::fields(Fields& f) { f("logStay", logStay); }

void ContactLogger::onCollisionEnter(const Collision& c) {
    ++enters;
    logCollision(*this, "enter", c);
}
void ContactLogger::onCollisionStay(const Collision& c) {
    // Counted before the logStay test, so the total is right even when nothing is logged.
    ++stays;
    if (logStay) logCollision(*this, "stay", c);
}
void ContactLogger::onCollisionExit(const Collision& c) {
    ++exits;
    logCollision(*this, "exit", c);
}
void ContactLogger::onTriggerEnter(Collider& other) {
    ++enters;
    logTrigger(*this, "enter", other);
}
void ContactLogger::onTriggerStay(Collider& other) {
    ++stays;
    if (logStay) logTrigger(*this, "stay", other);
}
void ContactLogger::onTriggerExit(Collider& other) {
    ++exits;
    logTrigger(*this, "exit", other);
}

ENGINE_COMPONENT(ContactLogger);

}  // namespace engine
