package fennick.quillet;

public class BubbleActivity {
    private native void callBackAdFinished();

    static void showAdPopup() { TestApp.record(); }
    static void hideAdPopup() { TestApp.record(); }
    static void removeAds() { TestApp.record(); }
    static void loadFullScreenAdPopup() { TestApp.record(); }
    static void rateUsClicked() { TestApp.record(); }
    static void moreGamesClicked() { TestApp.record(); }
    static void submitScore(int score) { TestApp.record(score); }
    static void submitLevel(int level) { TestApp.record(level); }
    static void submitScoreForAchieve(int value) { TestApp.record(value); }
    static void showLeaderBoard() { TestApp.record(); }
    static void showAchievements() { TestApp.record(); }
    static void openMarket(String link) { TestApp.record(link); }

    static int getBannerHeight() { return 50; }
    static boolean HasInternetConnection() { return true; }
    static boolean isInstallFromUpdate() { return true; }

    static void showFullScreenAdPopup() { TestApp.onAnotherThread(new BubbleActivity()::callBackAdFinished); }
}
