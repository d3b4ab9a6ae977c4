package com.brenmor.crosspromotion;

import java.util.Base64;

/** An offer with a full picture of one pixel, and with nulls for its link and its button. */
public class PromotionalAd {
    String promoName = "Kites";
    String link;
    String ad = "kites";
    byte[] ad_image_arr = Base64.getDecoder().decode(
        "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNkYPhfDwAChwGA60e6kgAAAABJRU5ErkJggg==");
    String button;
    byte[] button_image_arr;
}
