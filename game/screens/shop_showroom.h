#pragma once
// ShopShowroom: the shop's 3D showroom. While the shop is up a batsman stands on a plinth between its panels,
// seen by a camera of its own far above the street, and turns slowly; he wears the player and holds the bat
// the player is looking at in the shop's lists (the worn ones when no list is up), and steps off while the coin
// packs' wide panel or the spin wheel is up. He goes with the shop.
#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/scene/math.h"
#include "engine/scene/ref.h"

namespace engine {
class Camera;
}

namespace game {

class PlayerAnimControll;

class ShopShowroom : public engine::Component {
public:
    engine::TemplateRef _Figure{"MenuBatsman"};
    engine::TemplateRef _Camera{"ShowroomCamera"};
    engine::TemplateRef _Stage{"ShowroomStage"};
    /// Where the figure's feet stand on screen (viewport units at 4:3, pulled to the centre on wider screens).
    engine::Vec2 mvFeetOnScreen{0.44f, 0.15f};
    float mfDistance = 5.2f;     ///< metres from the camera to the figure
    float mfTurnSpeed = 24.f;    ///< degrees a second the figure turns by
    float mfFigureScale = 0.8f;  ///< the figure's size on the plinth
    engine::Ref<engine::SceneObject> mgFigure, mgCamera, mgStage;

    /// Dresses the figure as catalogue player `player` and with bat `bat` (-1 keeps that part as it is).
    void show(int player, int bat);
    /// Back to the worn player and bat.
    void showWorn();
    /// Removes the figure, its plinth and its camera.
    void close();
    PlayerAnimControll* figure() const;

    void start() override;
    void lateUpdate() override;
    void onDestroy() override { close(); }
    void fields(engine::Fields& f) override;

private:
    void place();
    float turn_ = 150.f;
};

}  // namespace game
