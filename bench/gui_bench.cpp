// Frame cost of the GUI: a screen of 60 items animating in (waits, eased moves and scales, fades), and the
// per-frame layout of a settled screen while the window is being resized.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/app/log.h"
#include "engine/app/runtime.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/ui/screen_image.h"
#include "game/gui/gui_item_button.h"
#include "game/gui/gui_item_image.h"
#include "game/gui/gui_items_manager.h"
#include "game/gui/menu_item_entry_anim.h"
#include "game/gui/menu_item_exit_anim.h"
#include "game/gui/resizing_viewport.h"

namespace {

constexpr int kItems = 60;

struct GuiScene {
    engine::LogCapture quiet{false};
    engine::Runtime rt{engine::RuntimeConfig{}};

    GuiScene() {
        auto& cam = rt.scene().createObject("Main Camera");
        cam.setTag("MainCamera");
        cam.addComponent<engine::Camera>();
        cam.addComponent<game::ResizingViewport>();
    }

    /// A screen like the game's menus: 60 items in a grid, half buttons, staggered entries of 0.5 s.
    game::GUIItemsManager& makeScreen() {
        auto& root = rt.scene().createObject("BenchScreen");
        auto& mgr = root.addComponent<game::GUIItemsManager>();
        for (int i = 0; i < kItems; ++i) {
            auto& item = rt.scene().createObject("Item" + std::to_string(i), &root);
            const float x = 0.1f + 0.8f * static_cast<float>(i % 10) / 9.f;
            const float y = 0.15f + 0.7f * static_cast<float>(i / 10) / 5.f;
            item.transform().setPosition({x, -0.2f, 1});
            auto& img = item.addComponent<engine::ScreenImage>();
            img.setTexture("gui_button_primary_small");
            img.setPixelInset({-30, -20, 60, 40});
            if (i % 2)
                item.addComponent<game::GUIItemButton>()._texNormalState = "gui_button_primary_small";
            else
                item.addComponent<game::GUIItemImage>();
            auto& in = item.addComponent<game::MenuItemEntryAnim>();
            in._EndPos = {x, y, 0};
            in._StartScale = {0.3f, 0.3f};
            in._InitialStartDelay = 0.01f * static_cast<float>(i % 10);
            in._duration = 0.5f;
            in._actionType = static_cast<game::EaseActionType>(1 + i % 4);
            in._easeType = game::EaseType::EaseOut;
            auto& out = item.addComponent<game::MenuItemExitAnim>();
            out._EndPos = {x, -0.2f, 0};
            out._duration = 0.25f;
        }
        return mgr;
    }
};

// One frame while all 60 items wait, move, scale and fade in; a fresh screen replaces the old one each
// second (outside the timing), so every measured frame is an animating one.
void BM_GuiScreenEntryFrame(benchmark::State& state) {
    GuiScene s;
    game::GUIItemsManager* screen = nullptr;
    int frame = 0;
    for (auto _ : state) {
        if (frame % 50 == 0) {
            state.PauseTiming();
            if (screen) s.rt.scene().destroy(screen->object());
            s.rt.frame(1.0 / 60);
            screen = &s.makeScreen();
            s.rt.frame(1.0 / 60);  // start: Init makes the wait holders
            state.ResumeTiming();
        }
        s.rt.frame(1.0 / 60);
        ++frame;
    }
    state.counters["items"] = kItems;
}
BENCHMARK(BM_GuiScreenEntryFrame)->Unit(benchmark::kMicrosecond);

// One frame of a settled 60-item screen right after the window changed size: every item re-fits its rectangle
// and re-aligns to the new aspect.
void BM_GuiLayoutAfterResize(benchmark::State& state) {
    GuiScene s;
    auto& screen = s.makeScreen();
    for (int i = 0; i < 120 && screen.State() != game::eGUI_ITEMS_MANAGER_STATE::Settled; ++i) s.rt.frame(1.0 / 60);
    bool wide = false;
    for (auto _ : state) {
        wide = !wide;
        s.rt.context().screen.width = wide ? 2340 : 1024;
        s.rt.context().screen.height = wide ? 1080 : 768;
        s.rt.frame(1.0 / 60);
    }
    state.counters["items"] = kItems;
}
BENCHMARK(BM_GuiLayoutAfterResize)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
