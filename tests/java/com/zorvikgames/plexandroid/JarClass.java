package com.zorvikgames.plexandroid;

import android.app.Activity;
import org.streetcricket.standin.Recorder;

/** Stands in for the app's Java bridge: records each call, answers when told to. */
public final class JarClass {
    private JarClass() {}

    public static void initialize(Activity activity) {
        Recorder.record("initialize", "Activity", activity);
    }

    public static void purchaseItem(boolean consumable, int product, Activity activity) {
        Recorder.record("purchaseItem", "boolean,int,Activity", consumable, product, activity);
    }

    public static void restorePurchaseItem(Activity activity) {
        Recorder.record("restorePurchaseItem", "Activity", activity);
    }

    public static void showBanner(boolean top, Activity activity) {
        Recorder.record("showBanner", "boolean,Activity", top, activity);
    }

    public static void hideBanner(boolean hide, Activity activity) {
        Recorder.record("hideBanner", "boolean,Activity", hide, activity);
    }

    public static void showIntrestitial(int type, Activity activity) {
        Recorder.record("showIntrestitial", "int,Activity", type, activity);
    }

    public static void showVideoAds(int type, Activity activity) {
        Recorder.record("showVideoAds", "int,Activity", type, activity);
    }

    public static void submitScore(int board, int score, Activity activity) {
        Recorder.record("submitScore", "int,int,Activity", board, score, activity);
    }

    public static void submitScore(int board, float score, Activity activity) {
        Recorder.record("submitScore", "int,float,Activity", board, score, activity);
    }

    public static void unlockAchievement(int number, Activity activity) {
        Recorder.record("unlockAchievement", "int,Activity", number, activity);
    }

    public static void incrementAchievement(int number, int steps, Activity activity) {
        Recorder.record("incrementAchievement", "int,int,Activity", number, steps, activity);
    }

    public static void submitFlurryEvent(String event, Activity activity) {
        Recorder.record("submitFlurryEvent", "String,Activity", event, activity);
    }

    public static void showLeaderBoards(Activity activity) {
        Recorder.record("showLeaderBoards", "Activity", activity);
    }

    public static void showAchievements(Activity activity) {
        Recorder.record("showAchievements", "Activity", activity);
    }

    public static void rateApp(boolean direct, Activity activity) {
        Recorder.record("rateApp", "boolean,Activity", direct, activity);
    }

    public static void showPopUp(String title, String message, Activity activity) {
        Recorder.record("showPopUp", "String,String,Activity", title, message, activity);
    }

    public static void like(Activity activity) {
        Recorder.record("like", "Activity", activity);
    }

    public static void follow(Activity activity) {
        Recorder.record("follow", "Activity", activity);
    }

    public static void shareGame(Activity activity) {
        Recorder.record("shareGame", "Activity", activity);
    }

    public static void moreGames(Activity activity) {
        Recorder.record("moreGames", "Activity", activity);
    }

    public static void showExitPopUp(Activity activity) {
        Recorder.record("showExitPopUp", "Activity", activity);
    }

    public static void shareScreen(Activity activity) {
        Recorder.record("shareScreen", "Activity", activity);
    }

    public static void analyticsScreen(String screen, Activity activity) {
        Recorder.record("analyticsScreen", "String,Activity", screen, activity);
    }

    public static void analyticsEvent(String event, Activity activity) {
        Recorder.record("analyticsEvent", "String,Activity", event, activity);
    }

    public static void shareScore(int id, int score, Activity activity) {
        Recorder.record("shareScore", "int,int,Activity", id, score, activity);
    }

    public static void shareScore(int id, float score, Activity activity) {
        Recorder.record("shareScore", "int,float,Activity", id, score, activity);
    }

    public static void gameServicesLogin(Activity activity) {
        Recorder.record("gameServicesLogin", "Activity", activity);
    }

    public static void gameServicesLogout(Activity activity) {
        Recorder.record("gameServicesLogout", "Activity", activity);
    }

    public static void showOfferwall(int type, Activity activity) {
        Recorder.record("showOfferwall", "int,Activity", type, activity);
    }

    public static void micStatus(boolean on, Activity activity) {
        Recorder.record("micStatus", "boolean,Activity", on, activity);
    }

    public static void AlphonsoLinkShare(Activity activity) {
        Recorder.record("AlphonsoLinkShare", "Activity", activity);
    }
}
