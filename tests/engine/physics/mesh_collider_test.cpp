// Mesh colliders: triangle meshes for static ground, convex hulls for bodies, and missing meshes as errors.
#include <filesystem>
#include <fstream>

#include "engine/assets/asset_checks.h"
#include "engine/physics/mesh_collider.h"
#include "engine/scene/load_error.h"
#include "engine/scene/scene_loader.h"
#include "physics_fixture.h"

using namespace engine;
using physics_test::PhysicsTest;

namespace {
// A collider that asks for a hull but names no mesh; the loader test and the asset checker test
// both use it.
const char* kNoMeshScene = R"({"objects": [{"name": "Rock", "components": [{"type": "MeshCollider", "convex": true}]}]})";
}

TEST_F(PhysicsTest, BallRestsOnAStaticMeshPlane) {
    auto& plane = scene().createObject("Floor");
    auto& mc = plane.addComponent<MeshCollider>();
    // The floor gets no rigidbody, so its triangles stay static. The ball of radius 0.25 must come
    // to rest with its centre 0.25 above them and without sliding in x.
    mc.builtIn = MeshShape::Plane;
    auto& b = ball("Ball", {1, 1, 2}, 0.25f);
    step(100);
    EXPECT_NEAR(b.transform().position().y, 0.25f, 0.02f);
    EXPECT_NEAR(b.transform().position().x, 1.f, 1e-3f);
}

TEST_F(PhysicsTest, ConvexHullBodyLandsOnItsFlatFace) {
    ground();
    auto& rock = scene().createObject("Rock");
    rock.transform().setPosition({0, 2, 0});
    auto& mc = rock.addComponent<MeshCollider>();
    std::vector<Vec3> cube;
    // The three low bits of i pick the sign of x, y and z: i = 5 has bits 0 and 2 set and gives
    // (0.5, -0.5, 0.5). The eight values give the eight corners of a unit cube.
    for (int i = 0; i < 8; ++i) cube.push_back({i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f});
    mc.setMesh(cube, {0, 1, 2, 1, 3, 2});  // a hull needs only the points
    rock.addComponent<Rigidbody>();
    // Set after the mesh and the body are in place, so the change must still reach the hull. Half
    // the cube's height grows from 0.5 to 1, which is the resting height expected below.
    rock.transform().setLocalScale(Vec3(2.f));  // scale applies to the mesh
    step(150);
    EXPECT_NEAR(rock.transform().position().y, 1.f, 0.03f);
    // The cube has points 0 to 7, so index 9 points at none of them and the mesh is refused.
    EXPECT_THROW(mc.setMesh(cube, {0, 1, 9}), std::invalid_argument);
}

TEST_F(PhysicsTest, MeshColliderWithoutAMeshIsALoadError) {
    try {
        SceneLoader::loadSceneData(scene(), nlohmann::json::parse(kNoMeshScene), "rock.json");
        FAIL() << "expected a load error";
    } catch (const LoadError& e) {
        // The message must name the object, the component type and the cause, so that the faulty
        // entry can be found from the text alone.
        EXPECT_NE(std::string(e.what()).find("/Rock"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("MeshCollider"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("no mesh"), std::string::npos) << e.what();
    }
}

TEST(MeshColliderCheck, AssetCheckerNamesTheFileAndComponent) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("mesh_check_" + std::to_string(::getpid()));
    fs::create_directories(dir / "scenes");
    // The stream is a temporary that closes at the end of this line, so the scene file is complete
    // before the checker reads it.
    std::ofstream(dir / "scenes" / "rocks.json") << kNoMeshScene;
    AssetLibrary assets(dir, dir / "content");
    const AssetProblems problems = AssetChecks::instance().runAll(assets);
    fs::remove_all(dir);
    bool found = false;
    // Looks for the one problem by its text, since the run covers all registered checks and may
    // report others for so bare a folder.
    for (auto& p : problems)
        if (p.problem.find("MeshCollider has no mesh") != std::string::npos) {
            found = true;
            EXPECT_NE(p.file.find("rocks.json"), std::string::npos);
            // The path counts from 0: the first component of the first object.
            EXPECT_EQ(p.path, "/objects/0/components/0");
        }
    EXPECT_TRUE(found);
}
