#pragma once
// The full-screen pop-up of one promoted app: its large picture, a play button that opens the app's page (the
// game keeps running) and a close button. The back key closes it, and so does the app going to the background
// or coming back (returning from the store page closes it). Closing calls the promotion's call-back once and
// removes the pop-up.
#include "engine/scene/ref.h"
#include "game/gui/gui_items_manager.h"
#include "game/promo/promoted_apps.h"

namespace game {

class AppPromotionScreen : public GUIItemsManager {
public:
    engine::Ref<engine::SceneObject> mPopUpImage;  ///< the picture item
    CrossPromotionCallBack mCallback;
    AppInfo mAppInfo;

    void SetAppInfo(const AppInfo& pAppInfo, CrossPromotionCallBack pCallback);
    void OnPlayApp();
    void OnClose();

    void awake() override;
    void start() override;
    void update() override;
    void onApplicationPause(bool paused) override;
    /// A pop-up of its own, in no slot: it takes taps once settled.
    bool acceptsTaps() const override { return meState == eGUI_ITEMS_MANAGER_STATE::Settled; }
    void fields(engine::Fields& f) override;

private:
    void ShowPicture();
    bool mbClosed = false;
};

}  // namespace game
