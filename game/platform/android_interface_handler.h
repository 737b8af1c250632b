#pragma once
// The request hub on a phone: every request becomes a call of a static method of the app's Java bridge class
// (the activity always last), with the analytics event of the request sent first; local notifications go to the
// Java notification class. Results come back from Java as status strings to Receiver, by name, as on every host.
// Texts that must carry numbers are read strictly: a request whose numbers do not read makes no call and says
// so in one log line (video ads and the offer wall fall back to 1, as they always have).
#include <optional>
#include <string>
#include <vector>

#include "engine/host/host_bridge.h"
#include "engine/render/image.h"
#include "game/platform/external_interface_handler.h"

namespace game {

class AndroidInterfaceHandler : public ExternalInterfaceHandler {
public:
    static constexpr const char* javaClass = "com.zorvikgames.plexandroid.JarClass";
    static constexpr const char* fullClassName = "com.zorvikgames.plexnotification.PlexNotificationManager";

    bool SendRequest(eEXTERNAL_REQ_TYPE eRequestType, const std::string& strData = "",
                     ReceivedCallBack pCallback = {}) override;
    void SendNotification(int id, double delay, const std::string& title, const std::string& message,
                          engine::Color bgColor, bool sound, bool vibrate, bool lights, const std::string& bigIcon,
                          NotificationExecuteMode executeMode) override;
    void SendRepeatingNotification(int id, double delay, double timeout, const std::string& title,
                                   const std::string& message, engine::Color bgColor, bool sound, bool vibrate,
                                   bool lights, const std::string& bigIcon) override;
    void CancelNotification(int id) override;
    void CancelAllNotification() override {}
    /// At the end of the frame the screen is written as PNG to the host's screenshot path, and 0.2 s later
    /// "shareScreen" is asked for, so that Java finds the file written.
    void CaptureScreenShot() override;
    /// The second half of the screenshot: writes `image` and schedules the share. A write refused for want of
    /// permission still shares (the host may share what it has); any other failure ends it with a log line.
    void SaveAndShareScreenShot(const engine::Image& image);

    /// A score text: "score" (board 1) or "board_score"; the score is an int when it reads as one, else a float.
    struct BoardScore {
        int board = 1;
        engine::HostArg score;
    };
    static std::optional<BoardScore> ParseBoardScore(const std::string& text);
    /// A pop-up text "title_message"; anything that does not split in exactly two gives the first part and
    /// "Content is missing".
    static std::pair<std::string, std::string> ParseTitleMessage(const std::string& text);
    /// The notification colour as Java takes it: r * 65536 + g * 256 + b, each 0..255 (alpha dropped).
    static int NotificationColor(engine::Color c);

private:
    /// One call of the bridge class with the activity last; false (logged) when it could not be made.
    bool CallBridge(const std::string& method, std::vector<engine::HostArg> args);
    bool CallNotifications(const std::string& method, std::vector<engine::HostArg> args, bool withActivity);
    void FullScreenAd(const std::string& text);
};

}  // namespace game
