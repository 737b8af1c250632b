package org.streetcricket.standin;

import android.app.Activity;

/** The host runtime's player class: it keeps the current activity where the bridge looks for it. */
public final class Player {
    private Player() {}

    public static Activity currentActivity = new Activity("Main");
}
