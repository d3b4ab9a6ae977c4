#pragma once

class Trial;

// In these the bot plays on a real data folder until it gets SIGKILL. A fresh process must then find there all that the
// player had been shown as won or saved, and a classic game exactly as it stood on the screen at one save.

constexpr int kKillsPerTrial = 4;

/// One life after another on the same folder. Most kills are aimed at a moment of writing.
void KillWhilePlaying(Trial& trial);
/// Two copies start together on one folder. One that has said that it will not save owes nothing.
void PlayTwoCopies(Trial& trial);
