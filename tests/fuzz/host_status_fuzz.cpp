// Status strings from the host platform, as its bridge delivers them: the first byte picks the request that
// waits for an answer, the rest is the text sent back (to the result receiver and to the setting receivers).
// No string may crash the hub, and one answer pays out at most once.
#include <cstdlib>
#include <memory>

#include "engine/app/log.h"
#include "engine/app/runtime.h"
#include "engine/host/host_desktop.h"
#include "engine/scene/scene.h"
#include "fuzz_input.h"
#include "game/platform/external_interface_handler.h"

using Kind = game::eEXTERNAL_REQ_TYPE;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    static engine::LogCapture log(false);
    static std::unique_ptr<engine::Runtime> rt;
    static int runs = 0;
    // A fresh game now and then: the desktop host and the run report keep every request they saw.
    if (!rt || ++runs % 5000 == 0) {
        rt.reset();
        rt = std::make_unique<engine::Runtime>(engine::RuntimeConfig{});
        engine::HostDesktop::install(*rt);
        game::ExternalInterfaceHandler::Instance(rt->scene());
        rt->frame();
    }
    static const Kind awaited[] = {Kind::InAppConsumable, Kind::InAppNonConsumable, Kind::InAppNonConsumableRestore,
                                   Kind::Show_Video_Ads,  Kind::SignIn,             Kind::MicStatus,
                                   Kind::ShowOfferWall};
    rt->frame();  // what the desktop host answered last time arrives (and finds nothing waiting)
    auto& hub = game::ExternalInterfaceHandler::Instance(rt->scene());
    int answers = 0;
    hub.SendRequest(awaited[data[0] % std::size(awaited)], "coins_pack_1",
                    [&answers](Kind, const std::string&, const std::string&) { ++answers; });
    const std::string text = fuzz::text(data + 1, size - 1);
    rt->scene().sendMessage(game::ExternalInterfaceHandler::kObjectName, "Receiver", text);
    const int afterFirst = answers;
    rt->scene().sendMessage(game::ExternalInterfaceHandler::kObjectName, "Receiver", text);  // the same, twice
    for (const char* setting : {"SetExternalPreferences", "SetDefaultCurrency", "SetMicStatus", "ScreenShotPath"})
        rt->scene().sendMessage(game::ExternalInterfaceHandler::kObjectName, setting, text);
    // A restore names several products; anything else is one answer, and a repeat finds nothing waiting.
    if (afterFirst != answers) std::abort();
    log.clear();
    return 0;
}
