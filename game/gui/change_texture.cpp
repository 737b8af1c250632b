/*
 * Swaps the texture on the object's mesh material to match two states, selected and disabled. Only
 * the disabled state is stored; each change picks one of four authored names and passes it to
 * show, which writes it to the material. Without a mesh renderer nothing is written and
 * shownTexture returns an empty string.
 */
#include "game/gui/change_texture.h"

#include "engine/render/mesh_renderer.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"

namespace game {

ENGINE_COMPONENT(ChangeTexture);

void ChangeTexture::fields(engine::Fields& f) {
    f("_NormalTexture", _NormalTexture, engine::AssetKind::Texture);
    f("_SelectedTexture", _SelectedTexture, engine::AssetKind::Texture);
    f("_DisabledTexture", _DisabledTexture, engine::AssetKind::Texture);
    f("_DisabledSelectTexture", _DisabledSelectTexture, engine::AssetKind::Texture);
    f("mbDisabled", mbDisabled);
}

void ChangeTexture::awake() { show(mbDisabled ? _DisabledTexture : _NormalTexture); }

void ChangeTexture::setSelected(bool pbSelected) {
    if (mbDisabled) show(pbSelected ? _DisabledSelectTexture : _DisabledTexture);
    else show(pbSelected ? _SelectedTexture : _NormalTexture);
}

void ChangeTexture::setDisabled(bool pbDisabled) {
    // The selection is not remembered, so both cases show an unselected texture; a caller that
    // wants the item selected calls setSelected afterwards.
    mbDisabled = pbDisabled;
    show(pbDisabled ? _DisabledTexture : _NormalTexture);
}

std::string ChangeTexture::shownTexture() const {
    const auto* r = getComponent<engine::MeshRenderer>();
    return r ? r->material().texture : std::string();
}

void ChangeTexture::show(const std::string& texture) {
    if (auto* r = getComponent<engine::MeshRenderer>()) r->material().texture = texture;
}

}  // namespace game
