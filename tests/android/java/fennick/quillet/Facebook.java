package fennick.quillet;

public class Facebook {
    private static final Facebook instance = new Facebook();

    private native void callBackFBLoginSuccess(long unused);
    private native void callBackFBLoginFail(long unused);
    private native void publishPermissionSuccess(long unused);
    private native void callBackFBRequestSuccess(String requestId, String[] recipientIds);
    private native void callBackFBRequestFail(long unused);

    static boolean Logout() { return true; }
    static boolean IsLoggedIn() { return true; }
    static String GetAccessToken() { return TestApp.watch(new String("é😀")); }
    static String GetAppId() { return null; }
    static String GetOpenedRequestIds() { return "17,42"; }

    /** The permissions choose the outcome. */
    static void Login(String permissions) {
        switch (permissions) {
            case "grant" -> TestApp.onAnotherThread(() -> instance.callBackFBLoginSuccess(0));
            case "refuse" -> TestApp.onAnotherThread(() -> instance.callBackFBLoginFail(0));
            default -> throw new IllegalStateException("no such permission: " + permissions);
        }
    }

    static void CheckPublishPermissions() { TestApp.onAnotherThread(() -> instance.publishPermissionSuccess(0)); }

    static void ShareOnFacebook(String text) { TestApp.record(text); }

    static void ShareOnFacebook(String text, String description, String picture, String action, String objectType,
                                String namespace) {
        TestApp.record(text, description, picture, action, objectType, namespace);
    }

    /** The title chooses the outcome. */
    static void SendRequest(String title, String message, String data, String type, String objectId, String filter,
                            String firstFriends, String secondFriends) {
        TestApp.record(title, message, data, type, objectId, filter, firstFriends, secondFriends);
        TestApp.onAnotherThread(switch (title) {
            case "sent" -> () -> instance.callBackFBRequestSuccess("7", new String[] {"11", null, "12"});
            case "nulls" -> () -> instance.callBackFBRequestSuccess(null, null);
            default -> () -> instance.callBackFBRequestFail(0);
        });
    }
}
