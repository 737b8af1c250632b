/*
 * Lists a material's values under their data names; the texture is marked as a Texture asset.
 */
#include "engine/render/material.h"

#include "engine/scene/fields.h"

namespace engine {

void Material::fields(Fields& f) {
    f("color", color);
    f("texture", texture, AssetKind::Texture);
    f("textureOffset", textureOffset);
    f("textureScale", textureScale);
    f("lit", lit);
    f("transparent", transparent);
    f("doubleSided", doubleSided);
}

}  // namespace engine
