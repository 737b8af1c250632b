package android.app;

/** Stands in for the phone's activity: the bridge passes it as the last argument of every call. */
public class Activity {
    private final String name;

    public Activity(String name) { this.name = name; }

    @Override
    public String toString() { return "Activity:" + name; }
}
