#pragma once
// ChangeTexture: the three-state texture of a 3D button (normal, selected, disabled, and disabled while
// selected) on the object's material; the main menu marks the chosen country on the tray with it.
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/fields.h"

namespace game {

class ChangeTexture : public engine::Component {
public:
    std::string _NormalTexture, _SelectedTexture, _DisabledTexture, _DisabledSelectTexture;
    bool mbDisabled = false;

    void setSelected(bool pbSelected);
    void setDisabled(bool pbDisabled);
    /// The texture the material shows now.
    std::string shownTexture() const;

    void awake() override;
    void fields(engine::Fields& f) override;

private:
    void show(const std::string& texture);
};

}  // namespace game
