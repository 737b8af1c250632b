#pragma once
// The look and value of one bonus kind, as the street's bonus creator holds it (one record per kind).
#include <string>

#include "engine/render/mesh.h"
#include "engine/scene/fields.h"

namespace game {

struct BONUSELEMENTS {
    int BonusItemScore = 0;        ///< points the bonus object awards when hit
    std::string BonusItemTexture;  ///< main texture of the bonus object's material
    /// Replaces the bonus object's mesh when not None.
    engine::BuiltinMesh ObjMesh = engine::BuiltinMesh::None;
    engine::TemplateRef ParticleForDestroy;   ///< hit effect; replaces the object's own when set
    engine::TemplateRef ParticleForCreating;  ///< appearance effect of a level bonus; the creator's default when unset

    void fields(engine::Fields& f) {
        f("BonusItemScore", BonusItemScore);
        f("BonusItemTexture", BonusItemTexture, engine::AssetKind::Texture);
        f("ObjMesh", ObjMesh);
        f("ParticleForDestroy", ParticleForDestroy);
        f("ParticleForCreating", ParticleForCreating);
    }
};

}  // namespace game
