package fennick.quillet;

public class Analytics {
    static void setUser(String user) { TestApp.record(user); }
    static void trackScreen(String screen) { TestApp.record(screen); }
    static void trackEvent(String category, String action, String label) { TestApp.record(category, action, label); }

    static void trackEvent(String category, String action, String label, int value) {
        TestApp.record(category, action, label, value);
    }
}
