package fennick.quillet;

import java.lang.ref.WeakReference;
import java.util.ArrayList;
import java.util.List;
import java.util.StringJoiner;

/** What the stand-ins for the app's classes share, and what the native tests ask them. */
public final class TestApp {
    private static final StringBuilder calls = new StringBuilder();
    private static final List<WeakReference<Object>> watched = new ArrayList<>();

    /** Notes a call of the calling method. */
    public static void record(Object... arguments) {
        String method = new Throwable().getStackTrace()[1].getMethodName();
        StringJoiner call = new StringJoiner(", ", method + "(", ")\n");
        for (Object argument : arguments) {
            call.add(String.valueOf(argument));
            if (argument instanceof String) watch(argument);
        }
        calls.append(call);
    }

    /** Marks an object that has crossed the bridge, and that nothing should hold once the call is over. */
    public static <T> T watch(T object) {
        watched.add(new WeakReference<>(object));
        return object;
    }

    public static void onAnotherThread(Runnable answer) {
        new Thread(answer).start();
    }

    static String takeCalls() {
        String text = calls.toString();
        calls.setLength(0);
        return text;
    }

    static int countHeldObjects() {
        System.gc();
        watched.removeIf(reference -> reference.get() == null);
        return watched.size();
    }

    static void loadLibrary(String path) {
        System.load(path);
    }
}
