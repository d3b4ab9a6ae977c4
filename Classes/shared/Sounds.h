#pragma once

#include <string>

// Sound and music, as the player's settings allow them.

/// Plays an effect once, when sound is on.
void PlayEffect(const std::string& file);

/// Loops a track, when music is on and none is playing.
void PlayMusic(const std::string& file);

/// Loops a track unless one is playing, whatever the settings say.
void StartMusic(const std::string& file);
void StopMusic();
