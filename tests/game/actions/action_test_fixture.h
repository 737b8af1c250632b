#pragma once
// A headless runtime with one holder object, stepped at a chosen frame rate.
#include <gtest/gtest.h>

#include "engine/app/runtime.h"

namespace game::test {

struct ActionsTest : ::testing::Test {
    engine::Runtime rt{engine::RuntimeConfig{}};
    engine::SceneObject* holder = &rt.scene().createObject("Holder");
    double dt = 1.0 / 60;

    template <class T>
    T& add() {
        return holder->addComponent<T>();
    }
    engine::SceneObject& object(const char* name) { return rt.scene().createObject(name); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) rt.frame(dt);
    }
    /// Steps until `done` holds (at most `limit` frames); returns the number of frames stepped, -1 if never.
    template <class Pred>
    int framesUntil(Pred done, int limit = 1000) {
        for (int i = 1; i <= limit; ++i) {
            rt.frame(dt);
            if (done()) return i;
        }
        return -1;
    }
};

}  // namespace game::test
