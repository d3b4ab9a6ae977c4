package com.brenmor.crosspromotion;

import fennick.quillet.TestApp;

public class CrossPromotionBridge {
    private static boolean adsEnabled;

    static boolean hasAdForUnit(String unit) { return unit.equals("starter"); }
    static PromotionalAd gameResumed(boolean flag) { return flag ? new PromotionalAd() : null; }
    static VersionUpdateData getVersionUpdateData() { return TestApp.watch(new VersionUpdateData()); }

    static PromotionalAd adForUnit(String unit, boolean flag) {
        TestApp.record(unit, flag);
        PromotionalAd offer = TestApp.watch(new PromotionalAd());
        TestApp.watch(offer.ad_image_arr);
        return offer;
    }

    static boolean showButtonAd(String name, String unit) {
        TestApp.record(name, unit);
        return true;
    }

    static void openLink(String name, String unit) { TestApp.record(name, unit); }
    static void adShown(String name, String unit) { TestApp.record(name, unit); }
    static void adClicked(String name, String unit) { TestApp.record(name, unit); }
    static void adDissmissed() { TestApp.record(); }
    static void extraDelay() { TestApp.record(); }

    static void setPromotionalAdsEnabled(boolean enabled) { adsEnabled = enabled; }
    static boolean getPromotionalAdsEnabled() { return adsEnabled; }
}
