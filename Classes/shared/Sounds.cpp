/*
 * Checks the player's settings afresh at each request before handing a file to the audio engine.
 */
#include "shared/Sounds.h"

#include "engine/platform/Audio.h"
#include "shared/SharedMembers.h"

using engine::Audio;

void PlayEffect(const std::string& file) {
    if (SharedMembers::getInstance()->GetIfSound()) Audio::instance().playEffect(file);
}

void PlayMusic(const std::string& file) {
    if (SharedMembers::getInstance()->GetIfMusic()) StartMusic(file);
}

void StartMusic(const std::string& file) {
    // A playing track wins, even over a different file; call StopMusic first to change.
    if (!Audio::instance().isMusicPlaying()) Audio::instance().playMusic(file, true);
}

void StopMusic() {
    Audio::instance().stopMusic();
}
