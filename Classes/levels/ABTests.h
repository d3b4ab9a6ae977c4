#pragma once

/// Says which test group the player is in. No test is running, so everyone is in group 0.
class ABTests {
public:
    static int getLevelsTestGroup() { return 0; }
};
