package org.streetcricket.host;

/** The game's entry for messages from Java; the game registers the native method when its bridge starts. */
public final class HostMessages {
    private HostMessages() {}

    public static native void sendMessage(String objectName, String method, String text);
}
