package com.zorvikgames.plexnotification;

import android.app.Activity;
import org.streetcricket.standin.Recorder;

/** Stands in for the app's notification class: records each call. */
public final class PlexNotificationManager {
    private PlexNotificationManager() {}

    public static void SetNotification(int id, long delayMs, String title, String message, String bigMessage, int sound, int vibrate, int lights, String largeIcon, String smallIcon, int color, int executeMode, String activityClass, Activity activity) {
        Recorder.record("SetNotification", "int,long,String,String,String,int,int,int,String,String,int,int,String,Activity", id, delayMs, title, message, bigMessage, sound, vibrate, lights, largeIcon, smallIcon, color, executeMode, activityClass, activity);
    }

    public static void SetRepeatingNotification(int id, long delayMs, String title, String message, String bigMessage, long intervalMs, int sound, int vibrate, int lights, String largeIcon, String smallIcon, int color, String activityClass, Activity activity) {
        Recorder.record("SetRepeatingNotification", "int,long,String,String,String,long,int,int,int,String,String,int,String,Activity", id, delayMs, title, message, bigMessage, intervalMs, sound, vibrate, lights, largeIcon, smallIcon, color, activityClass, activity);
    }

    public static void CancelNotification(int id) {
        Recorder.record("CancelNotification", "int", id);
    }
}
