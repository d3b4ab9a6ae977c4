#include "screens/classic/LevelLayer.h"

#include "engine/platform/Audio.h"
#include "engine/render/SpriteFrameCache.h"
#include "shared/SharedFiles.h"

using namespace engine;

void LevelLayer::PreloadCaching() {
    const SharedFiles& files = *SharedFiles::getInstance();
    for (const char* sheet :
         {files.GetBubblesPlist(), files.GetBlastsPlist(), files.GetLevelsLifePlist(), files.GetEyesightPlist()}) {
        SpriteFrameCache::instance().addSpriteFramesWithFile(sheet);
    }
    for (const char* effect : {files.GetComboSound(), files.GetShootingSound(), files.GetBallApearSound(),
                               files.GetExplodeSound(0), files.GetPageFlipSound(), files.GetClapSound()}) {
        Audio::instance().preloadEffect(effect);
    }
}
