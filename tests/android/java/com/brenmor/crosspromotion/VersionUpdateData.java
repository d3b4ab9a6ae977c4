package com.brenmor.crosspromotion;

public class VersionUpdateData {
    String description = "More levels";
    String link = "store/quillet";
    boolean force = true;
}
