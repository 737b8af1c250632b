// The banner that tells the player their progress cannot be saved: up while the store's saves fail with
// changes waiting, gone once a save works, with the screen's text drawn.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/app/log.h"
#include "engine/app/runtime.h"
#include "engine/scene/scene.h"
#include "engine/storage/store.h"
#include "engine/ui/screen_ui.h"
#include "game/platform/save_failed_notice.h"

namespace fs = std::filesystem;

TEST(SaveFailedNotice, ShowsWhileProgressCannotBeSaved) {
    const fs::path dir = fs::temp_directory_path() / ("street-notice-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    engine::LogCapture log(false);
    {
        engine::RuntimeConfig cfg;
        cfg.dataDir = dir;
        engine::Runtime rt(cfg);
        auto& notice = rt.scene().createObject("SaveFailedNotice").addComponent<game::SaveFailedNotice>();
        rt.frame();
        EXPECT_FALSE(notice.shown());
        rt.store().limitPages(1);
        for (int i = 0; i < 300; ++i) rt.store().setString("Key" + std::to_string(i), std::string(100, 'c'));
        rt.frame();  // the frame's save fails...
        rt.frame();  // ...and the next frame shows it
        EXPECT_TRUE(notice.shown());
        EXPECT_GT(rt.scene().system<engine::ScreenUI>().immediateCount(), 0u);
        rt.store().limitPages(0);
        rt.frame();
        rt.frame();
        EXPECT_FALSE(notice.shown());
    }
    EXPECT_TRUE(log.contains("SaveFailedNotice: shown"));
    fs::remove_all(dir);
}
