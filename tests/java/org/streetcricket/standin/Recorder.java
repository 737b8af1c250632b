package org.streetcricket.standin;

import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;
import org.streetcricket.host.HostMessages;

/** Records every call of the stand-in bridge classes and answers calls with the status strings it was given. */
public final class Recorder {
    private Recorder() {}

    private static final List<String> calls = new ArrayList<>();
    private static final Map<String, String> answers = new HashMap<>();

    /** One call: "method(types) values", the values separated by "|". */
    public static synchronized void record(String method, String types, Object... values) {
        StringBuilder line = new StringBuilder(method).append('(').append(types).append(')');
        for (int i = 0; i < values.length; ++i) line.append(i == 0 ? " " : "|").append(values[i]);
        calls.add(line.toString());
        String answer = answers.get(method);
        if (answer != null) send("ExternalInterfaceHandler", "Receiver", answer);
    }

    /** The calls so far, oldest first; the list is emptied. */
    public static synchronized String[] takeCalls() {
        String[] out = calls.toArray(new String[0]);
        calls.clear();
        return out;
    }

    /** From now on, a call of `method` is answered with `status`; null stops answering it. */
    public static synchronized void answerWith(String method, String status) {
        if (status == null) answers.remove(method); else answers.put(method, status);
    }

    /** A host method that fails, as a broken phone service would. */
    public static void fail(String why, android.app.Activity activity) {
        throw new IllegalStateException(why);
    }

    public static void send(String objectName, String method, String text) {
        HostMessages.sendMessage(objectName, method, text);
    }

    /** Sends from a Java thread of its own, as the phone's services do, and waits for it. */
    public static void sendFromOtherThread(String objectName, String method, String text) throws InterruptedException {
        Thread t = new Thread(() -> send(objectName, method, text));
        t.start();
        t.join();
    }
}
