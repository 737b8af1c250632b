/*
 * Shows one app's picture and turns taps, the back key and pauses into opening its page or
 * closing. The picture is set both when the app's data arrives and at start, so either may come
 * first. The ways of closing meet in OnClose(), which hands control back through the stored
 * call-back and then destroys the object.
 */
#include "game/promo/app_promotion_screen.h"

#include <algorithm>

#include "engine/host/open_web_address.h"
#include "engine/input/input.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "engine/ui/screen_image.h"

namespace game {

ENGINE_COMPONENT(AppPromotionScreen);

void AppPromotionScreen::fields(engine::Fields& f) {
    GUIItemsManager::fields(f);
    f("mPopUpImage", mPopUpImage);
}

void AppPromotionScreen::awake() {
    onTap("PlayButton", [this] { OnPlayApp(); });
    onTap("CloseButton", [this] { OnClose(); });
}

void AppPromotionScreen::SetAppInfo(const AppInfo& pAppInfo, CrossPromotionCallBack pCallback) {
    mAppInfo = pAppInfo;
    mCallback = std::move(pCallback);
    ShowPicture();
}

void AppPromotionScreen::start() {
    Init();
    ShowPicture();
}

// Without the picture item, its image component or a loaded texture this changes nothing.
void AppPromotionScreen::ShowPicture() {
    engine::SceneObject* holder = mPopUpImage.get();
    auto* image = holder ? holder->getComponent<engine::ScreenImage>() : nullptr;
    if (!image || !mAppInfo._FeatureGraphics.loaded()) return;
    image->setTexture(mAppInfo._FeatureGraphics.texture);
}

void AppPromotionScreen::update() {
    // The back key closes the pop-up at any time, as its close button does once it has settled.
    if (context().input && context().input->keyUp("Escape")) OnClose();
}

void AppPromotionScreen::onApplicationPause(bool) { OnClose(); }

void AppPromotionScreen::OnPlayApp() { engine::openWebAddress(context(), mAppInfo._GameURL); }

void AppPromotionScreen::OnClose() {
    if (mbClosed) return;
    // Set before the call-back runs, so a second close, even from within the call-back, returns at
    // once.
    mbClosed = true;
    CrossPromotionCallBack callBack = std::move(mCallback);
    mCallback = nullptr;
    if (callBack) callBack();
    scene().destroy(object());
}

}  // namespace game
