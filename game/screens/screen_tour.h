#pragma once
// ScreenTour: the look check's guide (--tour DIR). It explores the game's screens the way a curious player
// would, by tapping: on the screen in front it taps every button it has not tried yet (the table's buttons
// that move play on after the others, and those that leave play for the menu last), comes back to a screen by
// a button known to lead there while that screen still has buttons to try, plays on through the table's
// choice, and goes back (the back key) from a screen with nothing left. A paged list's buttons on its other
// pages are brought into view by a short drag across the list, page by page, as a player browses. Every screen that settles for the
// first time is photographed as DIR/<screen>-<width>x<height>.png (pop-ups with what is behind them), and
// DIR/tour.json lists the screens reached, in order, each with the tap that reached it and the path of taps
// from the first screen. After a won round the next one is lost on purpose, so the failure screen is seen.
// The tour ends back on the main menu with nothing left to try there (or, without a menu, where the back
// key leads nowhere, or after a long while without anything new). Screens added later join by themselves
// once a button reaches them. Made by the interface controller when the run asks for a tour.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/scene/ref.h"

namespace game {

class GUIItemsManager;
class ScreenAutoplay;
struct AutoplayRow;

class ScreenTour : public engine::Component {
public:
    float mfSettleTime = 0.5f;   ///< seconds a settled screen is left to finish its motion before its picture
    float mfAnswerTime = 2.5f;   ///< seconds after a tap (or the back key) before the screen is taken to stay
    float mfIdleLimit = 240.f;   ///< seconds without a new screen or a new tap before the tour gives up
    int miRepeatLimit = 24;      ///< taps in a row tried before (a walk going round in circles) before it ends

    /// One screen reached: its name, the screen and button of the tap that reached it, and every tap from
    /// the first screen along the way it was first reached ("Screen/Button"; "Screen/Back" for the back key).
    struct Reached {
        std::string screen, from, tap;
        std::vector<std::string> path;
    };

    /// The screens photographed so far, by name.
    const std::set<std::string>& shots() const { return walk().shots_; }
    const std::vector<Reached>& reached() const { return walk().reached_; }
    /// Whether the tour has ended.
    bool finished() const { return walk().done_; }

    void update() override;
    void fields(engine::Fields& f) override;

private:
    struct Node {
        std::set<std::string> tried;                 // buttons tapped at least once
        std::map<std::string, std::string> leadsTo;  // button -> the screen in front after it
        std::vector<std::string> buttons;            // tappable when last looked at
        const AutoplayRow* row = nullptr;            // the screen's autoplay row, if any
        bool unfinished() const;
    };
    struct Watched {
        engine::Ref<engine::SceneObject> object;
        double since = 0;  // settled since
    };

    void photograph(const std::string& name);
    GUIItemsManager* selectionBehind(GUIItemsManager& front, const std::string& name);
    void note(const std::string& name);
    void steer(GUIItemsManager& screen, const std::string& name, ScreenAutoplay& autoplay, bool behindList = false);
    /// The next button to tap on `screen`, or "" for none.
    std::string choose(GUIItemsManager& screen, const std::string& name, const AutoplayRow* row, ScreenAutoplay& autoplay);
    void tapped(const std::string& name, const std::string& button);
    /// Drags a paged list one page towards a button not tried yet that lies out of view; false when none.
    bool browse(GUIItemsManager& screen, const Node& node, ScreenAutoplay& autoplay) const;
    void finish(const std::string& why);
    void writeList(const std::string& why) const;
    std::vector<std::string> buttonsOf(GUIItemsManager& screen, ScreenAutoplay& autoplay) const;

    /// What the tour has learned: kept across a reload of the game scene (the time game's menu button), which
    /// makes a new tour component.
    struct Walk {
        std::set<std::string> shots_;
        std::vector<Watched> watched_;
        std::map<std::string, Node> nodes_;
        std::vector<Reached> reached_;
        std::set<std::string> seen_;  // screens reached (photographed or not)
        // The last tap (or back key) and what it is waiting for.
        std::string lastFrom_, lastTap_;
        engine::Ref<GUIItemsManager> tappedOn_;
        double tappedAt_ = -100;
        bool awaiting_ = false;
        int stays_ = 0;  // taps in a row the screen in front did not answer by leaving
        double lastNews_ = 0;
        int tapsSinceNews_ = 0;  // taps in a row that tried nothing new and reached no new screen
        long keyReleaseFrame_ = -1;  // the back key goes up this frame
        double quietUntil_ = -1;     // a list's page is turning: no look before then
        bool losing_ = false, done_ = false;
    };
    Walk& walk() const;
};

}  // namespace game
