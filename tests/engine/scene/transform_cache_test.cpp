// The cached world poses and versions of transforms, under the kind of traffic a rigged batsman makes: bones
// written parents first and children after, poses read in between, versions held by the physics world and
// compared later, objects moved to other parents.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <random>

#include "engine/app/runtime.h"
#include "engine/scene/scene.h"

using namespace engine;

namespace {

// The world matrix from the local poses alone, without any cache.
Mat4 worldFromScratch(const SceneObject& o) {
    const Transform& t = o.transform();
    const Mat4 local = glm::translate(Mat4(1.f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
                       glm::scale(Mat4(1.f), t.localScale());
    return o.parent() ? worldFromScratch(*o.parent()) * local : local;
}

bool close(const Mat4& a, const Mat4& b) {
    for (int c = 0; c < 4; ++c)
        if (glm::length(a[c] - b[c]) > 1e-4f) return false;
    return true;
}

// A version someone took, and the pose it stood for.
struct Held {
    unsigned version;
    Mat4 pose;
};

}  // namespace

TEST(TransformCacheTest, PosesAndVersionsStayTrueUnderAnyOrderOfWritesReadsAndReparenting) {
    Runtime rt{RuntimeConfig{}};
    Scene& scene = rt.scene();
    // Two small rigs: a spine of four bones with two arms of three, and a second root to move bones to.
    std::vector<SceneObject*> all;
    SceneObject& root = scene.createObject("Root");
    all.push_back(&root);
    SceneObject* spine = &root;
    for (int i = 0; i < 4; ++i) all.push_back(spine = &scene.createObject("Spine" + std::to_string(i), spine));
    for (int arm = 0; arm < 2; ++arm) {
        SceneObject* bone = all[2];
        for (int i = 0; i < 3; ++i) all.push_back(bone = &scene.createObject("Arm" + std::to_string(arm * 3 + i), bone));
    }
    SceneObject& other = scene.createObject("Other");
    all.push_back(&other);
    all.push_back(&scene.createObject("OtherChild", &other));

    std::mt19937 rng(7);
    auto pick = [&] { return all[std::uniform_int_distribution<std::size_t>(0, all.size() - 1)(rng)]; };
    auto unit = [&] { return std::uniform_real_distribution<float>(-1.f, 1.f)(rng); };
    std::vector<Held> held(all.size(), Held{~0u, Mat4(0.f)});
    auto indexOf = [&](SceneObject* o) { return std::find(all.begin(), all.end(), o) - all.begin(); };

    for (int step = 0; step < 20000; ++step) {
        SceneObject* o = pick();
        Transform& t = o->transform();
        switch (std::uniform_int_distribution<int>(0, 9)(rng)) {
            case 0: case 1: t.setLocalPosition({unit(), unit(), unit()}); break;
            case 2: case 3: t.setLocalRotation(quatFromEuler({90 * unit(), 90 * unit(), 90 * unit()})); break;
            case 4: t.setLocalScale(Vec3(1.f + 0.5f * unit())); break;
            case 5: {  // read one cache or the other
                if (unit() > 0) (void)t.position();
                else (void)t.rotation();
                break;
            }
            case 6: case 7: {  // an observer compares the version it holds, then takes the new one (a sync)
                Held& h = held[indexOf(o)];
                const Mat4 now = worldFromScratch(*o);
                if (h.version != ~0u && !close(now, h.pose))
                    ASSERT_NE(t.version(), h.version) << o->name() << " moved unseen at step " << step;
                h = {t.version(), now};
                break;
            }
            case 8: {  // a bone writes its own pose back through the world-space setters
                t.setPositionAndRotation(t.position() + Vec3(0.01f, 0, 0), t.rotation());
                break;
            }
            case 9: {  // moved under another object, keeping its world pose or not
                SceneObject* to = pick();
                bool cycle = false;
                for (SceneObject* p = to; p; p = p->parent()) cycle = cycle || p == o;
                if (!cycle && to != o->parent()) o->setParent(to, unit() > 0);
                break;
            }
        }
        // Every cache, whenever read, tells the pose of now.
        if (step % 7 == 0) {
            SceneObject* r = pick();
            const Mat4 want = worldFromScratch(*r);
            ASSERT_TRUE(close(r->transform().localToWorld(), want)) << r->name() << " at step " << step;
            ASSERT_TRUE(glm::length(r->transform().rotation() * kForward - Vec3(glm::normalize(want[2]))) < 1e-3f)
                << r->name() << " at step " << step;
        }
    }
}
