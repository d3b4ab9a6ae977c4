#pragma once

class Trial;

constexpr int kInputsPerMonkey = 500;

/// Throws random input at every screen, and lets the bot help it to the ends of games. Progress may never go down, what
/// is drawn must be somewhere, a game must go on when the monkey lets go of it, and the menu must be within reach.
void RunMonkey(Trial& trial);
