// The phone's request hub against a real JVM: the test starts a JVM in its own process with the Java stand-ins
// (tests/java), and checks each request against the Java calls the stand-ins recorded (method, Java parameter
// types and values, the activity last), that status strings sent from Java reach the right call-back once, and
// that missing classes, methods and activities, and Java exceptions, cost one log line and no call.
#include <gtest/gtest.h>
#include <jni.h>

#include <cstdio>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/app/log.h"
#include "engine/app/runtime.h"
#include "engine/host/host_jni.h"
#include "engine/render/image.h"
#include "game/platform/android_interface_handler.h"

using namespace game;
using Kind = eEXTERNAL_REQ_TYPE;
using Result = std::tuple<Kind, std::string, std::string>;

namespace {

// One JVM for the process (a process may create only one), made on first use and kept to the end.
JavaVM* embeddedJvm() {
    // The lambda runs on the first call only. If the JVM cannot be made, the null is kept too:
    // later calls do not try again, and PhoneRun leaves its runtime unset.
    static JavaVM* vm = [] {
        // Must stay alive until JNI_CreateJavaVM returns, because the first option points into
        // this string.
        std::string classPath = std::string("-Djava.class.path=") + STREET_JAVA_STANDINS_DIR;
        // The option strings are declared as plain char*, hence the casts. -Xrs makes the JVM use
        // fewer operating system signals, which matters as it shares the process with the test
        // runner.
        JavaVMOption options[] = {{classPath.data(), nullptr}, {const_cast<char*>("-Xrs"), nullptr},
                                  {const_cast<char*>("-XX:-UsePerfData"), nullptr},
                                  {const_cast<char*>("-Xshare:auto"), nullptr}};
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = sizeof options / sizeof options[0];
        args.options = options;
        // An option the JVM does not know makes the creation fail instead of being passed over
        // silently.
        args.ignoreUnrecognized = JNI_FALSE;
        JavaVM* made = nullptr;
        void* env = nullptr;
        if (JNI_CreateJavaVM(&made, &env, &args) != JNI_OK) return static_cast<JavaVM*>(nullptr);
        return made;
    }();
    return vm;
}

JNIEnv* jniEnv() {
    void* env = nullptr;
    // Attaching a thread that is already attached only hands back its environment, so this can be
    // called each time. An environment is valid on its own thread only and must not be kept for
    // another.
    embeddedJvm()->AttachCurrentThread(&env, nullptr);
    return static_cast<JNIEnv*>(env);
}

jstring jstr(JNIEnv* env, const std::string& s) { return env->NewStringUTF(s.c_str()); }

// Calls a static method of the stand-ins' Recorder from the test.
void recorderCall(const char* method, const char* signature, std::vector<std::string> texts) {
    JNIEnv* env = jniEnv();
    jclass cls = env->FindClass("org/streetcricket/standin/Recorder");
    // A fatal assertion returns from this helper only, not from the test that called it, and it
    // can only be used in a function returning void.
    ASSERT_NE(cls, nullptr);
    jmethodID m = env->GetStaticMethodID(cls, method, signature);
    ASSERT_NE(m, nullptr) << method;
    std::vector<jvalue> values;
    for (const std::string& t : texts) {
        jvalue v{};
        // A list of strings cannot hold a null, so the text "<null>" stands for a Java null.
        v.l = t == "<null>" ? nullptr : jstr(env, t);
        values.push_back(v);
    }
    // The variant taking an array of values lets one helper serve methods with different numbers
    // of parameters: answerWith has two, send three.
    env->CallStaticVoidMethodA(cls, m, values.data());
    // With an exception pending, most JNI calls are not allowed, so this is checked before
    // anything else is called.
    ASSERT_FALSE(env->ExceptionCheck());
}

// Returns the calls recorded since the last take, in order. Tests use it both to check calls and
// to drop those they don't care about, so a take in between changes what the next one sees.
std::vector<std::string> takeCalls() {
    JNIEnv* env = jniEnv();
    jclass cls = env->FindClass("org/streetcricket/standin/Recorder");
    jmethodID m = env->GetStaticMethodID(cls, "takeCalls", "()[Ljava/lang/String;");
    auto array = static_cast<jobjectArray>(env->CallStaticObjectMethod(cls, m));
    std::vector<std::string> out;
    for (jsize i = 0; i < env->GetArrayLength(array); ++i) {
        auto s = static_cast<jstring>(env->GetObjectArrayElement(array, i));
        const char* chars = env->GetStringUTFChars(s, nullptr);
        // The text is copied here, before the characters are given back to the JVM on the next
        // line.
        out.emplace_back(chars);
        env->ReleaseStringUTFChars(s, chars);
    }
    return out;
}

void answerWith(const std::string& method, const std::string& status) {
    recorderCall("answerWith", "(Ljava/lang/String;Ljava/lang/String;)V", {method, status});
}
// Sends a message as the Java side would, addressed to the hub's object. With otherThread it comes
// from a Java thread instead of the test's own; in both cases the tests run a frame before they
// look for its effect.
void sendFromJava(const std::string& method, const std::string& text, bool otherThread = false) {
    recorderCall(otherThread ? "sendFromOtherThread" : "send",
                 "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", {"ExternalInterfaceHandler", method, text});
}
void setActivity(bool present) {
    JNIEnv* env = jniEnv();
    jclass player = env->FindClass("org/streetcricket/standin/Player");
    jclass activity = env->FindClass("android/app/Activity");
    jfieldID field = env->GetStaticFieldID(player, "currentActivity", "Landroid/app/Activity;");
    // Stays null when no activity is wanted, and the field is then overwritten with null.
    jobject value = nullptr;
    if (present)
        value = env->NewObject(activity, env->GetMethodID(activity, "<init>", "(Ljava/lang/String;)V"), jstr(env, "Main"));
    // The field is static in the JVM and shared by all runs in the process, so each PhoneRun sets
    // it again at its start.
    env->SetStaticObjectField(player, field, value);
}

// One run of the game on the JNI host with the phone's hub.
struct PhoneRun {
    explicit PhoneRun(engine::HostJni::Settings settings = {}) {
        // Without a JVM rt, host and hub stay null; each test asserts on rt before it uses them.
        if (!embeddedJvm()) return;
        setActivity(true);
        engine::RuntimeConfig c;
        c.options.headless = true;
        rt = std::make_unique<engine::Runtime>(c);
        // The host goes in before the hub is first asked for, because the kind of hub depends on
        // the host: here it must be the phone's.
        host = &engine::HostJni::install(
            *rt, embeddedJvm(),
            std::make_unique<engine::StaticFieldActivitySource>("org.streetcricket.standin.Player", "currentActivity",
                                                                "android.app.Activity"),
            settings);
        hub = &ExternalInterfaceHandler::Instance(rt->scene());
        rt->frame(1.0 / 60);
        // Calls made while starting up are thrown away, so a test sees only those it causes
        // itself.
        takeCalls();
    }
    // Clears the answers a test may have set. They live in the JVM, which outlasts this run, and
    // would otherwise answer requests of a later test. As a destructor it also runs when an
    // assertion ends the test early.
    ~PhoneRun() {
        answerWith("purchaseItem", "<null>");
        answerWith("showVideoAds", "<null>");
    }
    void frame() { rt->frame(1.0 / 60); }
    // The call-back writes into this run's results through `this`, so the PhoneRun must outlive
    // any request still waiting for its answer.
    ReceivedCallBack recorder() {
        return [this](Kind k, const std::string& d, const std::string& r) { results.emplace_back(k, d, r); };
    }

    std::unique_ptr<engine::Runtime> rt;
    // Both point to objects reached through rt and must not be used once it is gone.
    engine::HostJni* host = nullptr;
    ExternalInterfaceHandler* hub = nullptr;
    std::vector<Result> results;
};

const std::string kAct = "Activity:Main";

struct RequestCase {
    Kind kind;
    std::string text;
    // Empty when the request must not reach Java at all, as for malformed texts.
    std::vector<std::string> calls;  // recorded Java calls, in order
};

TEST(AndroidInterfaceHandler, EachRequestBecomesItsJavaCallWithTheAnalyticsEventFirst) {
    PhoneRun run;
    ASSERT_NE(run.rt, nullptr) << "no JVM";
    ASSERT_NE(dynamic_cast<AndroidInterfaceHandler*>(run.hub), nullptr) << "the phone host gets the phone's hub";
    ASSERT_TRUE(run.host->receivesMessages());
    const std::string ev = "analyticsEvent(String,Activity) ";
    // The rows are one sequence on a single hub, not independent cases: the second Initialize and
    // the second Show_FullScreen_Ads expect no call only because the row before them made one.
    // Reordering or inserting rows can change the results. In the score rows the text picks the
    // Java overload: "2_100" gives board 2 and an int, "100.05" has no board and gives board 1 and
    // a float.
    const std::vector<RequestCase> cases = {
        {Kind::Initialize, "", {"hideBanner(boolean,Activity) true|" + kAct, "initialize(Activity) " + kAct}},
        {Kind::Initialize, "", {}},  // once a run
        {Kind::InAppConsumable, "3",
         {ev + "Conversion__InAppConsumable 3__Requested|" + kAct, "purchaseItem(boolean,int,Activity) true|3|" + kAct}},
        {Kind::InAppNonConsumable, "2",
         {ev + "Conversion__InAppNonConsumable 2__Requested|" + kAct,
          "purchaseItem(boolean,int,Activity) false|2|" + kAct}},
        {Kind::InAppConsumable, "three", {}},
        {Kind::InAppNonConsumableRestore, "", {"restorePurchaseItem(Activity) " + kAct}},
        {Kind::Show_Banner_Top_Ads, "", {"showBanner(boolean,Activity) true|" + kAct}},
        {Kind::Show_Banner_Bottom_Ads, "", {"showBanner(boolean,Activity) false|" + kAct}},
        {Kind::Hide_Banner_Ads, "", {"hideBanner(boolean,Activity) true|" + kAct}},
        {Kind::Show_FullScreen_Ads, "3",
         {ev + "AdImpressions_Interstetial_3|" + kAct, "showIntrestitial(int,Activity) 3|" + kAct}},
        {Kind::Show_FullScreen_Ads, "3", {}},  // inside the 30 s since the last
        {Kind::Show_DirectFullScreen_Ads, "1",
         {ev + "AdImpressions_Interstetial_1|" + kAct, "showIntrestitial(int,Activity) 1|" + kAct}},
        {Kind::Show_DirectFullScreen_Ads, "one", {}},
        {Kind::Show_Video_Ads, "1",
         {ev + "Conversion__VideoAds 1__Requested|" + kAct, "showVideoAds(int,Activity) 1|" + kAct}},
        {Kind::Show_Video_Ads, "x",
         {ev + "Conversion__VideoAds 1__Requested|" + kAct, "showVideoAds(int,Activity) 1|" + kAct}},
        {Kind::Send_Score, "2_100", {"submitScore(int,int,Activity) 2|100|" + kAct}},
        {Kind::Send_Score, "100.05", {"submitScore(int,float,Activity) 1|100.05|" + kAct}},
        {Kind::Send_Score, "100", {"submitScore(int,int,Activity) 1|100|" + kAct}},
        {Kind::Send_Score, "two_100", {}},
        {Kind::Send_Score, "1_2_3", {}},
        {Kind::Send_Score, "nan", {}},
        {Kind::Send_Achievement, "1_80", {"incrementAchievement(int,int,Activity) 1|80|" + kAct}},
        {Kind::Send_Achievement, "5", {"unlockAchievement(int,Activity) 5|" + kAct}},
        {Kind::Send_Achievement, "5_", {}},
        {Kind::Send_Flurry, "ssss", {"submitFlurryEvent(String,Activity) ssss|" + kAct}},
        {Kind::Show_Score, "", {"showLeaderBoards(Activity) " + kAct}},
        {Kind::Show_Achievement, "", {"showAchievements(Activity) " + kAct}},
        {Kind::DirectRateApplication, "", {"rateApp(boolean,Activity) true|" + kAct}},
        {Kind::ShowPopup, "Hello", {"showPopUp(String,String,Activity) Hello|Content is missing|" + kAct}},
        {Kind::ShowPopup, "Test_Displayed", {"showPopUp(String,String,Activity) Test|Displayed|" + kAct}},
        {Kind::ShowPopup, "a_b_c", {"showPopUp(String,String,Activity) a|Content is missing|" + kAct}},
        {Kind::LikeOnFacebook, "", {"like(Activity) " + kAct}},
        {Kind::FollowOnTwitter, "", {"follow(Activity) " + kAct}},
        {Kind::ShareApp, "", {"shareGame(Activity) " + kAct}},
        {Kind::MoreGames, "", {"moreGames(Activity) " + kAct}},
        {Kind::ApplicationQuit, "Quit_Sure", {"showExitPopUp(Activity) " + kAct}},
        {Kind::ShareScreen, "", {"shareScreen(Activity) " + kAct}},
        {Kind::GoogleAnalyticsScreen, "MainMenu", {"analyticsScreen(String,Activity) MainMenu|" + kAct}},
        {Kind::GoogleAnalyticsEvent, "Session_MainMenu_Success", {ev + "Session_MainMenu_Success|" + kAct}},
        {Kind::ShareScore, "3_7", {"shareScore(int,int,Activity) 3|7|" + kAct}},
        {Kind::ShareScore, "7.5", {"shareScore(int,float,Activity) 1|7.5|" + kAct}},
        {Kind::SignIn, "", {"gameServicesLogin(Activity) " + kAct}},
        {Kind::SignOut, "", {"gameServicesLogout(Activity) " + kAct}},
        {Kind::ShowOfferWall, "",
         {ev + "Conversion__OfferWall 1__Requested|" + kAct, "showOfferwall(int,Activity) 1|" + kAct}},
        {Kind::ShowOfferWall, "4",
         {ev + "Conversion__OfferWall 4__Requested|" + kAct, "showOfferwall(int,Activity) 4|" + kAct}},
        {Kind::MicStatus, "1", {"micStatus(boolean,Activity) true|" + kAct}},
        {Kind::MicStatus, "0", {"micStatus(boolean,Activity) false|" + kAct}},
        {Kind::AlphonsoLink, "", {"AlphonsoLinkShare(Activity) " + kAct}},
        {Kind::GetInAppData, "", {}},
        {Kind::sendLiveTileNotify, "", {}},
        {Kind::InitExternalSDK, "", {}},
        {Kind::StartLoadingScreen, "", {}},
        {Kind::StopLoadingScreen, "", {}},
    };
    for (const RequestCase& c : cases) {
        run.hub->SendRequest(c.kind, c.text);
        // Taken after each request, so a row is compared with its own calls and a stray one shows
        // up at the row that made it.
        EXPECT_EQ(takeCalls(), c.calls) << requestName(c.kind) << " \"" << c.text << "\"";
    }
    // The rate prompt comes at the 5th request of a run, then 10 later.
    std::vector<std::string> rate;
    // Each call is stored with the number of the request that caused it, so the comparison checks
    // when the prompt came and that the other thirteen requests stayed silent.
    for (int i = 1; i <= 15; ++i) {
        run.hub->SendRequest(Kind::RateApplication);
        for (const std::string& call : takeCalls()) rate.push_back(std::to_string(i) + " " + call);
    }
    EXPECT_EQ(rate, (std::vector<std::string>{"5 rateApp(boolean,Activity) false|" + kAct,
                                               "15 rateApp(boolean,Activity) false|" + kAct}));
}

TEST(AndroidInterfaceHandler, NotificationsGoToTheNotificationClass) {
    PhoneRun run;
    ASSERT_NE(run.rt, nullptr) << "no JVM";
    // Both scheduling calls pass this name on as the last parameter before the activity, so it is
    // set first.
    run.hub->SetMainActivityClassName("com.example.MainActivity");
    // Reaches Java as one number, red * 65536 + green * 256 + blue: 255 * 65536 + 68 * 256 + 68 =
    // 16729156. The alpha is not part of it.
    const engine::Color red{1.f, 68 / 255.f, 68 / 255.f, 1.f};
    // The delay of 5 s becomes 5000 ms and the three flags become 1, 0 and 1. The message is
    // passed twice, and Inexact is sent as 0.
    run.hub->SendNotification(1, 5, "Test 5 Sec", "Working Fine", red, true, false, true, "big",
                              NotificationExecuteMode::Inexact);
    // A fractional delay keeps its milliseconds, 1.5 s being 1500, and the interval of 60 s
    // becomes 60000.
    run.hub->SendRepeatingNotification(2, 1.5, 60, "T", "M", red, false, true, false, "");
    run.hub->CancelNotification(1);
    // Adds nothing to the expected list, which ends with the single cancel before it.
    run.hub->CancelAllNotification();
    EXPECT_EQ(takeCalls(),
              (std::vector<std::string>{
                  "SetNotification(int,long,String,String,String,int,int,int,String,String,int,int,String,Activity) "
                  "1|5000|Test 5 Sec|Working Fine|Working Fine|1|0|1|app_icon_l|app_icon_s|16729156|0|"
                  "com.example.MainActivity|" + kAct,
                  "SetRepeatingNotification(int,long,String,String,String,long,int,int,int,String,String,int,String,"
                  "Activity) 2|1500|T|M|M|60000|0|1|0|app_icon_l|app_icon_s|16729156|com.example.MainActivity|" + kAct,
                  "CancelNotification(int) 1"}));
}

TEST(AndroidInterfaceHandler, StatusFromJavaReachesTheWaitingCallBackOnce) {
    PhoneRun run;
    ASSERT_NE(run.rt, nullptr) << "no JVM";
    // The stand-in answers the purchase while it is being made; the answer arrives in the next frame.
    answerWith("purchaseItem", "InApp_Consumable_true");
    // The answer is sent from inside this call, so it arrives before SendRequest returns. It must
    // still be queued for the next frame and not delivered in the middle of the request.
    run.hub->SendRequest(Kind::InAppConsumable, "3", run.recorder());
    EXPECT_TRUE(run.results.empty()) << "answers wait for the frame loop";
    run.frame();
    // The call-back gets the kind and text of the original request, with only "true" coming from
    // the status.
    EXPECT_EQ(run.results, (std::vector<Result>{{Kind::InAppConsumable, "3", "true"}}));
    // The success event is the last call, after the requested event and the purchase itself.
    EXPECT_EQ(takeCalls().back(),
              "analyticsEvent(String,Activity) Conversion_InAppConsumable  3_Success|" + kAct);
    // The same status again, from Java's own thread: nothing is credited twice.
    sendFromJava("Receiver", "InApp_Consumable_true", true);
    run.frame();
    // The first answer used up the waiting call-back, so the repeated status finds none.
    EXPECT_EQ(run.results.size(), 1u);

    // Malformed statuses for a waiting video ad: the first one is delivered (as a failure), the rest dropped.
    run.hub->SendRequest(Kind::Show_Video_Ads, "1", run.recorder());
    // The order matters: "VideoAds" names the request but carries no result, so it is delivered
    // with an empty one and uses up the call-back. The well-formed "VideoAds_true" comes too late
    // and is dropped with the others.
    for (const char* status : {"VideoAds", "_", "", "VideoAds_true", "\xff\xfe_\x01"}) sendFromJava("Receiver", status);
    run.frame();
    ASSERT_EQ(run.results.size(), 2u);
    EXPECT_EQ(run.results[1], (Result{Kind::Show_Video_Ads, "1", ""}));

    // A rewarded video answered from another thread; an unknown method and object are dropped, no crash.
    run.hub->SendRequest(Kind::Show_Video_Ads, "1", run.recorder());
    sendFromJava("NoSuchMethod", "x");
    recorderCall("send", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", {"NoSuchObject", "Receiver", "x"});
    sendFromJava("Receiver", "VideoAds_true", true);
    // One frame handles everything queued: the two messages with no receiver must not keep the
    // good one behind them from arriving.
    run.frame();
    ASSERT_EQ(run.results.size(), 3u);
    EXPECT_EQ(run.results[2], (Result{Kind::Show_Video_Ads, "1", "true"}));

    // Settings the host sends by name.
    sendFromJava("SetExternalPreferences", "3");
    sendFromJava("SetMicStatus", "true");
    run.frame();
    // The text "3" sent above selects this build type.
    EXPECT_EQ(run.hub->BuildType(), eEXTERNAL_Build_Type::CustomWithQuit);
    EXPECT_TRUE(run.hub->IsMicOn());
}

TEST(AndroidInterfaceHandler, AScreenshotIsWrittenToTheHostsPathAndSharedAFifthOfASecondLater) {
    PhoneRun run;
    ASSERT_NE(run.rt, nullptr) << "no JVM";
    auto* phone = dynamic_cast<AndroidInterfaceHandler*>(run.hub);
    const std::string file = "/tmp/wt-host-screenshot-test.png";
    // Removes a file left by an earlier run, so that finding one below proves it was written by
    // this one.
    std::remove(file.c_str());
    sendFromJava("ScreenShotPath", file);
    // The path arrives as a message like any other and takes effect in the frame loop, so a frame
    // must pass before the screenshot is saved.
    run.frame();
    engine::Image screen;
    screen.resize(8, 4);
    phone->SaveAndShareScreenShot(screen);
    int width = 0, height = 0;
    // Checked with no frame in between: the file is written inside SaveAndShareScreenShot, and
    // only the sharing waits.
    EXPECT_TRUE(engine::imageSize(file, width, height));
    EXPECT_EQ(width, 8);
    EXPECT_TRUE(takeCalls().empty()) << "not shared before the file has settled";
    // 15 frames are 0.25 s, just over the fifth of a second, which is 12 frames.
    for (int i = 0; i < 15; ++i) run.frame();
    EXPECT_EQ(takeCalls(), (std::vector<std::string>{"shareScreen(Activity) " + kAct}));
    // A path that cannot be written (no such folder) shares nothing.
    sendFromJava("ScreenShotPath", "/nonexistent-folder/x.png");
    run.frame();
    phone->SaveAndShareScreenShot(screen);
    // The same wait as before; checking at once would pass even if a share were still to come.
    for (int i = 0; i < 15; ++i) run.frame();
    EXPECT_TRUE(takeCalls().empty());
}

TEST(AndroidInterfaceHandler, MissingClassesMethodsActivitiesAndJavaExceptionsCostALogLineAndNoCall) {
    // Created before the run so that messages from the host's installation are captured as well.
    engine::LogCapture log(false);
    PhoneRun run;
    ASSERT_NE(run.rt, nullptr) << "no JVM";
    EXPECT_FALSE(run.host->callStaticWithActivity("com.nowhere.Missing", "initialize"));
    EXPECT_TRUE(log.contains("no Java class com/nowhere/Missing"));
    // The method exists, but not with these parameter types.
    EXPECT_FALSE(run.host->callStaticWithActivity(AndroidInterfaceHandler::javaClass, "showBanner", std::string("top")));
    EXPECT_TRUE(log.contains("no static method com/zorvikgames/plexandroid/JarClass.showBanner"
                             "(Ljava/lang/String;Landroid/app/Activity;)V"));
    // This method exists and is called, but throws. The exception has to be cleared and turned
    // into a log line and a false result, or it would stay pending for the next JNI call.
    EXPECT_FALSE(run.host->callStaticWithActivity("org.streetcricket.standin.Recorder", "fail", std::string("broken")));
    EXPECT_TRUE(log.contains("threw java.lang.IllegalStateException: broken"));
    // No activity: no call.
    setActivity(false);
    run.hub->SendRequest(Kind::Show_Banner_Top_Ads);
    EXPECT_TRUE(takeCalls().empty());
    EXPECT_TRUE(log.contains("no current activity"));
    setActivity(true);
    // The same request again with the activity back: the earlier failure must not have switched
    // the calls off.
    run.hub->SendRequest(Kind::Show_Banner_Top_Ads);
    EXPECT_EQ(takeCalls().size(), 1u);
    run.frame();
}

TEST(AndroidInterfaceHandler, WithoutTheMessageClassCallsStillGoOut) {
    engine::LogCapture log(false);
    engine::HostJni::Settings settings;
    // Names a class that does not exist, so the host cannot set up the way in from Java.
    settings.messageClass = "org.nowhere.Messages";
    PhoneRun run(settings);
    ASSERT_NE(run.rt, nullptr) << "no JVM";
    EXPECT_FALSE(run.host->receivesMessages());
    EXPECT_TRUE(log.contains("no Java class org/nowhere/Messages"));
    run.hub->SendRequest(Kind::Show_Score);
    // Calls to Java use another class than messages from it, so losing one direction leaves the
    // other working.
    EXPECT_EQ(takeCalls(), (std::vector<std::string>{"showLeaderBoards(Activity) " + kAct}));
}

}  // namespace
