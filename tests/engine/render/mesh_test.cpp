// Meshes: built-in shapes are closed, faceted and face outwards; code can edit vertices, normals, uvs and
// triangles, and bad triangle data is refused.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/app/runtime.h"
#include "engine/render/mesh_renderer.h"

using namespace engine;

// Checks each shape at each level against the next finer one, then its bounds, then the direction
// of each triangle. Round shapes must lose triangles at every step down, while the others must
// return the very same mesh object.
TEST(MeshTest, BuiltinShapesFaceOutwardsWithTheirDocumentedSizesAtEveryLevelOfDetail) {
    struct Case {
        BuiltinMesh kind;
        Vec3 size;
        bool round;
    };
    for (const Case& c : {Case{BuiltinMesh::Box, {1, 1, 1}, false}, Case{BuiltinMesh::Sphere, {1, 1, 1}, true},
                          Case{BuiltinMesh::Cylinder, {1, 2, 1}, true}, Case{BuiltinMesh::Capsule, {1, 2, 1}, true},
                          Case{BuiltinMesh::Cone, {1, 1, 1}, false}, Case{BuiltinMesh::Plane, {10, 0, 10}, false},
                          Case{BuiltinMesh::Quad, {1, 1, 0}, false}})
        for (int detail = 0; detail < Mesh::kDetailLevels; ++detail) {
            auto m = Mesh::builtin(c.kind, detail);
            ASSERT_TRUE(m);
            SCOPED_TRACE(m->name() + " at detail " + std::to_string(detail));
            EXPECT_TRUE(m->valid());
            if (detail > 0) {
                auto finer = Mesh::builtin(c.kind, detail - 1);
                if (c.round) EXPECT_LT(m->triangleCount(), finer->triangleCount()) << "fewer facets";
                else EXPECT_EQ(m, finer) << "no fewer to give: the same mesh";
            }
            // Six facets around span a little less than the diameter across their flat sides.
            const Bounds b = m->bounds();
            // A hexagon of diameter 1 measures cos(30 degrees) = 0.866 across its flat sides, a
            // loss of 0.134, hence the 0.14 allowed on coarser levels. The finest level must match
            // the size almost exactly.
            for (int i = 0; i < 3; ++i) EXPECT_NEAR(b.extents[i] * 2, c.size[i], detail ? 0.14f : 1e-4f);
            const auto& v = m->vertices();
            const auto& t = m->triangles();
            for (std::size_t i = 0; i < t.size(); i += 3) {
                const Vec3 a = v[t[i]], bb = v[t[i + 1]], cc = v[t[i + 2]];
                const Vec3 n = glm::cross(bb - a, cc - a);  // clockwise seen from the front
                const Vec3 centre = (a + bb + cc) / 3.f;
                // A flat shape through the origin has centres at right angles to its normal, so
                // the outward test below would give 0; plane and quad are checked against a fixed
                // direction instead. For the solids, which surround the origin, a normal pointing
                // outwards agrees with the direction to the triangle's centre.
                if (c.kind == BuiltinMesh::Plane) EXPECT_GT(n.y, 0);
                else if (c.kind == BuiltinMesh::Quad) EXPECT_LT(n.z, 0) << "faces a default camera";
                else EXPECT_GT(glm::dot(n, centre), 0);
                EXPECT_GT(glm::dot(n, m->normals()[t[i]]), 0) << "flat normals agree with the winding";
            }
        }
    EXPECT_EQ(Mesh::builtin(BuiltinMesh::None), nullptr);
    // A level past the end gives the coarsest mesh rather than null.
    EXPECT_EQ(Mesh::builtin(BuiltinMesh::Sphere, 99), Mesh::builtin(BuiltinMesh::Sphere, Mesh::kDetailLevels - 1));
}

TEST(MeshTest, EditingKeepsDataConsistentAndBumpsTheVersion) {
    Mesh m("Tri");
    m.setVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    m.setTriangles({0, 1, 2});
    const unsigned v0 = m.version();
    m.recalculateNormals();
    EXPECT_GT(m.version(), v0);
    ASSERT_EQ(m.normals().size(), 3u);
    // The edges are (0, 1, 0) and (1, 0, 0), whose cross product is (0, 0, -1), so this winding
    // faces -Z.
    EXPECT_NEAR(m.normals()[0].z, -1.f, 1e-6f);
    m.setUvs({{0, 0}, {0, 1}, {1, 0}});
    EXPECT_TRUE(m.valid());
    m.editVertices()[2] = {2, 0, 0};
    // The vertices now span x from 0 to 2, and extents are half sizes, so 1 is expected where the
    // old triangle had 0.5.
    EXPECT_NEAR(m.bounds().extents.x, 1.f, 1e-6f) << "bounds follow edits";
    // A new vertex count drops normals and uvs that no longer match.
    m.setVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {1, 1, 0}});
    EXPECT_TRUE(m.normals().empty());
    EXPECT_TRUE(m.uvs().empty());
    // Three ways to be refused: a count that is not a multiple of 3, an index past the last of the
    // four vertices, and a negative index. The old list is still legal because its indices 0 to 2
    // exist in the larger vertex set.
    EXPECT_THROW(m.setTriangles({0, 1}), std::invalid_argument);
    EXPECT_THROW(m.setTriangles({0, 1, 4}), std::invalid_argument);
    EXPECT_THROW(m.setTriangles({0, -1, 2}), std::invalid_argument);
    EXPECT_EQ(m.triangles().size(), 3u) << "refused triangles leave the old ones";
}

TEST(MeshTest, RendererEditsItsOwnCopyOfTheBuiltinShape) {
    Runtime rt{RuntimeConfig{}};
    auto& a = rt.scene().createObject("A").addComponent<MeshRenderer>();
    auto& b = rt.scene().createObject("B").addComponent<MeshRenderer>();
    a.setBuiltinMesh(BuiltinMesh::Cone);
    b.setBuiltinMesh(BuiltinMesh::Cone);
    EXPECT_EQ(a.drawnMesh(), b.drawnMesh()) << "built-in shapes are shared";
    EXPECT_TRUE(a.drawsClosedSolid());
    // Asking for the editable mesh gives this renderer its own copy, so from here on A and B draw
    // different meshes. The returned reference stays the drawn mesh, which the later edits rely
    // on.
    Mesh& own = a.mesh();
    EXPECT_NE(a.drawnMesh(), b.drawnMesh());
    // Its own mesh is drawn as it is at any distance, and may be open.
    EXPECT_EQ(a.drawnMeshShared(2).get(), &own);
    EXPECT_FALSE(a.drawsClosedSolid());
    EXPECT_EQ(own.vertices().size(), Mesh::builtin(BuiltinMesh::Cone)->vertices().size());
    own.editVertices()[0].y += 5.f;
    EXPECT_NE(Mesh::builtin(BuiltinMesh::Cone)->vertices()[0].y, own.vertices()[0].y);
    // The collision copy follows the drawn mesh.
    const unsigned rev = a.collisionMeshRevision();
    ASSERT_NE(a.collisionMesh(), nullptr);
    EXPECT_EQ(a.collisionMesh()->vertices[0], own.vertices()[0]);
    own.editVertices()[1].x += 1.f;
    EXPECT_NE(a.collisionMeshRevision(), rev);
    // World bounds follow the transform.
    a.transform().setPosition({10, 0, 0});
    a.transform().setLocalScale({2, 2, 2});
    const Bounds wb = a.worldBounds();
    // A cone 1 wide, scaled by 2 and centred on x = 10, starts at about x = 9. The earlier edit
    // moved one vertex towards +x, which cannot bring the minimum lower, so 8.5 is a loose bound
    // that still fails if the position is ignored.
    EXPECT_GT(wb.min().x, 8.5f);
}
