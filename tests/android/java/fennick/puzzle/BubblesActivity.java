package fennick.puzzle;

import fennick.quillet.TestApp;

public class BubblesActivity {
    private native void keyPressed(int type, int value);

    static void pressKey(int type, int value) {
        TestApp.onAnotherThread(() -> new BubblesActivity().keyPressed(type, value));
    }
}
