/*
 * Hands out fixed file names for sounds, music, fonts, pictures, sprite sheets, animations and
 * particles. Most getters are inline and return one string literal, while the bubble and blast
 * getters are defined apart because they consult the store first. Nothing is loaded or checked
 * here, so a misspelt name shows up only when a caller tries to use it. The returned pointers
 * refer to literals, which last as long as the program and must not be freed. Sheets and
 * animations are split over several getters, and a caller has to ask for the parts that belong
 * together.
 */
#pragma once

/// The catalogue of asset names, relative to the asset folder. It also makes the one choice between two sets of art:
/// the ordinary bubbles and the colour-blind ones.
class SharedFiles {
public:
    // The class has no data members, so the getters depend on no earlier call and can be used in
    // any order.
    static SharedFiles* getInstance();

    // Sound effects.
    const char* GetLoadBombSound() const { return "sounds_ogg/fuze.ogg"; }
    const char* GetBombExplodeSound() const { return "sounds_ogg/boom.ogg"; }
    // The argument is ignored: GetExplodeSound(0) and GetExplodeSound(3) both give bang.ogg.
    // Adding real variants means choosing the name here, and call sites can stay as they are.
    const char* GetExplodeSound(int /*variant*/) const { return "sounds_ogg/bang.ogg"; }
    const char* GetComboSound() const { return "sounds_ogg/magic_chime.ogg"; }
    const char* GetBallApearSound() const { return "sounds_ogg/connect.ogg"; }
    const char* GetShootingSound() const { return "sounds_ogg/start.ogg"; }
    // Shares its clip with GetMulticolorExplodeSound, so replacing the file changes both effects.
    // To tell them apart, give one of the getters a new name instead.
    const char* GetSuperBombExplodeSound() const { return "sounds_ogg/Explosion.ogg"; }
    const char* GetMulticolorExplodeSound() const { return "sounds_ogg/Explosion.ogg"; }
    // The same clip as GetFireBallSound. A new recording under this name is heard for both.
    const char* GetArmaggedonSound() const { return "sounds_ogg/FirePop.ogg"; }
    const char* GetSniperShotSound() const { return "sounds_ogg/snipershot.ogg"; }
    const char* GetFireBallSound() const { return "sounds_ogg/FirePop.ogg"; }
    const char* GetMineApearSound() const { return "sounds_ogg/mine_hit.ogg"; }
    // The same clip as GetPowerupBombSound, so the two power-ups sound alike.
    const char* GetPowerupFireBallSound() const { return "sounds_ogg/newbomb.ogg"; }
    const char* GetRopeStrechSound() const { return "sounds_ogg/RopeStrech.ogg"; }
    const char* GetPaperSound() const { return "sounds_ogg/Paper.ogg"; }
    // The space belongs to the file name. Scripts that copy or convert the sounds have to quote
    // it, and the literal must keep it.
    const char* GetStarSound() const { return "sounds_ogg/Star appearing.ogg"; }
    const char* Get5SecLeftSound() const { return "sounds_ogg/TikTok5s.ogg"; }
    const char* GetPowerupBombSound() const { return "sounds_ogg/newbomb.ogg"; }
    const char* GetMenuButtonSound() const { return "sounds_ogg/button.ogg"; }
    const char* GetPageFlipSound() const { return "sounds_ogg/page-flip-20.ogg"; }
    const char* GetClapSound() const { return "sounds_ogg/claps.ogg"; }

    // Music.
    const char* GetMainBackgroundMusic() const { return "sounds_ogg/loop3.ogg"; }
    // PlayMusic and StartMusic leave a track that is already playing alone. To move from the
    // level's track to this one, call StopMusic first, or the request has no effect.
    const char* GetWinningBackgroundMusic() const { return "sounds_ogg/WinWithTheme110514.ogg"; }
    const char* GetLosingBackgroundMusic() const { return "sounds_ogg/LostLoopWithTheme110514.ogg"; }
    const char* GetLevelBackgroundMusic() const { return "sounds_ogg/BubblesLevelNoMelody110514.ogg"; }
    const char* GetTimeLevelBackgroundMusic() const { return "sounds_ogg/TimeLevel110514.ogg"; }

    // Fonts and bitmap-font images.
    const char* GetBubbleScoreFont() const { return "Monotype Corsiva.ttf"; }
    // Seven getters in this group return this same TrueType file. Changing the look of one kind of
    // text means editing its getter, while replacing the file changes all seven.
    const char* GetScoreFont() const { return "Monotype Corsiva.ttf"; }
    // An image of glyphs, not a TrueType file, although the getter is named like its neighbours. A
    // caller must draw it with a bitmap-font label, as a TrueType loader cannot read a PNG.
    const char* GetMovesFont() const { return "gamescreen_font.png"; }
    const char* GetTimerFont() const { return "Monotype Corsiva.ttf"; }
    // The one font given with a folder. Its extension is in capitals, which matters wherever file
    // names are case-sensitive.
    const char* GetComboFont() const { return "fonts/Arial Rounded MT Bold.TTF"; }
    const char* GetLifeCountFont() const { return "Monotype Corsiva.ttf"; }
    const char* GetLifeCountTimerFont() const { return "Monotype Corsiva.ttf"; }
    const char* GetMenuButtonFont() const { return "Monotype Corsiva.ttf"; }
    const char* GetBoostsFont() const { return "Monotype Corsiva.ttf"; }
    // Like GetMovesFont, this names a PNG of glyphs and needs a bitmap-font label.
    const char* GetLevelMenuLifeFont() const { return "timer_font_3.png"; }

    // Bubble and blast atlases, chosen by the colour-blind setting at every call.
    const char* GetBubblesImage() const;
    // A name fetched earlier does not follow a later change of the setting. After a change, fetch
    // the image and the plist again together, so that one set's frames are not laid over the other
    // set's picture. With the setting on, this returns the same name as GetBubblesImage.
    const char* GetBlastsImage() const;
    const char* GetBubblesPlist() const;
    const char* GetBlastsPlist() const;

    // Play-screen art.
    const char* GetBubbleAuraImage() const { return "aura.png"; }
    // GetMainBackgroundImage returns this file too, so new art for the levels also changes the
    // main menu.
    const char* GetLevelBackgroundImage() const { return "level-bg.png"; }
    // The same file as GetLevelsGameBGImage. The two getters are interchangeable until one of them
    // is given another name.
    const char* GetOpacityBackgroundImage() const { return "bgofgame.png"; }
    const char* GetCannonImage() const { return "canon.png"; }
    const char* GetTargetImage() const { return "eyesight.png"; }
    const char* GetTargetShadowImage() const { return "eyesight_shadow.png"; }
    const char* GetUserLifeImage() const { return "life_baloon.png"; }
    const char* GetRopesImage() const { return "boost_rope.png"; }
    // One of the two JPEG files in the catalogue, with GetTopBoostsImage. JPEG has no
    // transparency, so the picture covers whatever lies behind its whole rectangle.
    const char* GetLevelsTopImage() const { return "gamescreen_bg_top_bottom.jpg"; }
    const char* GetLevelsInGameBottomImage() const { return "bottom_in_game.png"; }
    const char* GetLevelsCannonBackImage() const { return "cannon_back.png"; }
    const char* GetLevelsCannonFrontImage() const { return "cannon_front.png"; }
    const char* GetLevelsCannonMiddleImage() const { return "cannon_back_middle.png"; }
    // Goes with GetCannonsImage. A plist of this kind records where each frame sits inside the
    // picture, so the two files must be exported and replaced together, or the frames are cut from
    // the wrong places. The same holds for the other pairs of plist and image below.
    const char* GetCannonsPlist() const { return "cannons.plist"; }
    const char* GetCannonsImage() const { return "cannons.png"; }
    // A single picture, separate from the cannons.png sheet and from the back, middle and front
    // pieces above.
    const char* GetLevelsCannonImage() const { return "cannon-hd.png"; }
    const char* GetAvatarsPlist() const { return "teddy_falling_inside.plist"; }
    const char* GetAvatarsImage() const { return "teddy_falling_inside.png"; }
    const char* GetLevelsGameBGImage() const { return "bgofgame.png"; }
    const char* GetLevelsGoldTopImage() const { return "game_bg_top_gold.png"; }
    const char* GetLevelsGoldBottomImage() const { return "game_bg_top_gold.png"; }
    const char* GetLevelsTopVilonImage() const { return "game_bg_top_villon.png"; }
    const char* GetLevelsBeamImage() const { return "beam.png"; }
    const char* GetLevelsBearImage() const { return "bear.png"; }
    const char* GetLevelsLifeImage() const { return "heart.png"; }
    // Belongs to heart.png from GetLevelsLifeImage. The heart of the level map, lives_heart.png,
    // is a different file and has no plist here.
    const char* GetLevelsLifePlist() const { return "heart.plist"; }
    const char* GetBombBoostButtonImage() const { return "bomb.png"; }
    // Six getters return star.png: this one, those for the swap, multicolour, one-life and
    // full-life boosts, and GetStarAchievedBarImage. Editing the picture changes all of them, so
    // give a boost its own icon by changing its getter.
    const char* GetArmaggedonBoostButtonImage() const { return "star.png"; }
    const char* GetFireBallBoostButtonImage() const { return "gamescreen_boosts_fireball.png"; }
    const char* GetSniperBoostButtonImage() const { return "gamescreen_boosts_sniper.png"; }
    const char* GetAddMoovesBoostButtonImage() const { return "gamescreen_boosts_shots.png"; }
    const char* GetAddTimeBoostButtonImage() const { return "gamescreen_boosts_time.png"; }
    const char* GetSwapBoostButtonImage() const { return "star.png"; }
    const char* GetMulticolorBoostButtonImage() const { return "star.png"; }
    // Not the picture of the ordinary bomb boost, which is bomb.png.
    const char* GetSuperBombBoostButtonImage() const { return "boost_bomb.png"; }
    const char* GetAddOneLiveBoostButtonImage() const { return "star.png"; }
    const char* GetAddFullLiveBoostButtonImage() const { return "star.png"; }
    // The filled and the empty bar are two separate pictures. Keep their sizes in step when
    // replacing one, so that the fill still lines up with its background.
    const char* GetFullBarImage() const { return "bar_fill.png"; }
    const char* GetEmptyBarImage() const { return "bar_empty.png"; }
    // The three star marks share one picture, so any difference between them on the bar has to
    // come from the caller, such as their positions. An achieved star uses star.png instead.
    const char* GetStar1BarImage() const { return "star_bar.png"; }
    const char* GetStar2BarImage() const { return "star_bar.png"; }
    const char* GetStar3BarImage() const { return "star_bar.png"; }
    const char* GetStarAchievedBarImage() const { return "star.png"; }
    const char* GetTopBoostsImage() const { return "top_boosts.jpg"; }
    const char* GetLargeBackBoostImage() const { return "boost_large_background.png"; }
    const char* GetSmallBackBoostImage() const { return "boost_background.png"; }
    // Frame data without an image getter beside it. GetTargetImage names eyesight.png, a different
    // base name, so do not assume that the two form a pair.
    const char* GetEyesightPlist() const { return "eyesight_sprite.plist"; }

    // Main-menu art.
    const char* GetMainBackgroundImage() const { return "level-bg.png"; }
    const char* GetMenuPlayButtonImage() const { return "continue.png"; }
    const char* GetMenuConnectToFacebookButtonImage() const { return "facebook_login_button.png"; }
    const char* GetMenuSkyImage() const { return "sky.png"; }
    const char* GetMenuSkyCloudsImage() const { return "sky_clouds.png"; }
    const char* GetMenuGreyImage() const { return "gray_bg.png"; }
    const char* GetMenuButtomImage() const { return "bottom_e.png"; }
    const char* GetMenuMiddleImage() const { return "middle.png"; }
    const char* GetMenuBloonImage() const { return "baloon.png"; }
    const char* GetMenuSpin1Image() const { return "spin_1.png"; }
    const char* GetMenuSpin2Image() const { return "spin_2.png"; }

    // Level-map art.
    const char* GetLevelButtonPlist() const { return "level_buttons.plist"; }
    const char* GetLevelStarImage() const { return "level_button_star.png"; }
    const char* GetLevelLockImage() const { return "lock.png"; }
    const char* GetHatImage() const { return "hat.png"; }
    const char* GetBearInHatImage() const { return "hat_teddy.png"; }
    const char* GetHatGlowImage() const { return "hat_glow.png"; }
    const char* GetRunningBoyImage() const { return "boy_map.png"; }
    const char* GetHitemBubblesSignImage() const { return "hit_em_sign.png"; }
    const char* GetShopersDelightSignImage() const { return "shoppers_sign.png"; }
    const char* GetAnimalShowSignImage() const { return "animal_sign.png"; }
    const char* GetLevelMapCloudsImage() const { return "clouds_for_airballon.png"; }
    // This plist, like those of the level buttons and the level star, has no image getter here
    // that shares its base name.
    const char* GetWorldEndPlist() const { return "end_world_buttons.plist"; }
    const char* GetLevelMenuLifeImage() const { return "lives_heart.png"; }
    const char* GetLevelMenuTimerImage() const { return "timer_btn.png"; }
    const char* GetLevelMenuTimerDotImage() const { return "timer_font_dot.png"; }
    // The map's pair of sound pictures. The in-game menu has its own pair, sound_on1.png and
    // sound_off1.png, so a change to one screen's icons does not reach the other.
    const char* GetInMapSoundOnImage() const { return "sound_on.png"; }
    const char* GetInMapSoundOffImage() const { return "sound_off.png"; }
    const char* GetLevelStarPlist() const { return "star_life.plist"; }

    // Animation exports and their sprite sheets.
    const char* GetBearArmatureJson() const { return "CanonTeddyAnimation.ExportJson"; }
    // An animation takes three files: the ExportJson describes the bones and movements, while the
    // plist and the PNG supply the pieces that they move. Load all three parts of the same
    // animation, here GetLampsPlist, GetLampsImage and GetLampsJson.
    const char* GetLampsPlist() const { return "top_glow.plist"; }
    const char* GetLampsImage() const { return "top_glow.png"; }
    const char* GetLampsJson() const { return "top_glow.ExportJson"; }
    // The sheet's base name is that of the export with a sheet number added: CanonLeoAnimation
    // gives CanonLeoAnimation0. The getter says Girrafe where the file says Leo, so search for
    // both words when tracing a use.
    const char* GetLevelsGirrafeImage() const { return "CanonLeoAnimation0.png"; }
    const char* GetLevelsGirrafeJson() const { return "CanonLeoAnimation.ExportJson"; }
    const char* GetLevelsGirrafePlist() const { return "CanonLeoAnimation0.plist"; }
    const char* GetBearArmatureImage() const { return "CanonTeddyAnimation0.png"; }
    // The sheet has a shortened name that does not match its export's, LeoBlinkingAnimation. Most
    // animations below follow this pattern, so the parts are matched by the getters' names and not
    // by the files'.
    const char* GetLeoBlinkingImage() const { return "LEOBLI~10.png"; }
    const char* GetLeoBlinkingPlist() const { return "LEOBLI~10.plist"; }
    const char* GetLeoBlinkingJson() const { return "LeoBlinkingAnimation.ExportJson"; }
    // Here the 0 is the sheet number after the export's own name, NewProject2. It is not project
    // 20.
    const char* GetRunningBearImage() const { return "NewProject20.png"; }
    const char* GetRunningBearPlist() const { return "NewProject20.plist"; }
    const char* GetRunningBearJson() const { return "NewProject2.ExportJson"; }
    const char* GetShootingDucks1Image() const { return "SHOOTI~10.png"; }
    const char* GetShootingDucks1Plist() const { return "SHOOTI~10.plist"; }
    const char* GetShootingDucksJson() const { return "ShootingDucksAnimation.ExportJson"; }
    const char* GetToyBoothImage() const { return "TOYBOO~10.png"; }
    const char* GetToyBoothPlist() const { return "TOYBOO~10.plist"; }
    const char* GetToyBoothJson() const { return "ToyBoothAnimation.ExportJson"; }
    const char* GetLanternImage() const { return "LANTER~10.png"; }
    const char* GetLanternPlist() const { return "LANTER~10.plist"; }
    const char* GetLanternJson() const { return "LanternAnimation.ExportJson"; }
    const char* GetBullAttractionImage() const { return "BULLAT~10.png"; }
    const char* GetBullAttractionPlist() const { return "BULLAT~10.plist"; }
    const char* GetBullAttractionJson() const { return "BullAttractionAnimation.ExportJson"; }
    // One export with two sheets, both needed for the whole figure. The getters count from 1 and
    // the files' last digit from 0: GetClown1Image gives CLOWNA~10.png and GetClown2Image gives
    // CLOWNA~11.png. The hammer and the circus are split the same way.
    const char* GetClown1Image() const { return "CLOWNA~10.png"; }
    const char* GetClown1Plist() const { return "CLOWNA~10.plist"; }
    const char* GetClown2Image() const { return "CLOWNA~11.png"; }
    const char* GetClown2Plist() const { return "CLOWNA~11.plist"; }
    const char* GetClownJson() const { return "ClownAnimation.ExportJson"; }
    const char* GetHammer1Image() const { return "HAMMER~10.png"; }
    const char* GetHammer1Plist() const { return "HAMMER~10.plist"; }
    const char* GetHammer2Image() const { return "HAMMER~11.png"; }
    const char* GetHammer2Plist() const { return "HAMMER~11.plist"; }
    const char* GetHammerJson() const { return "HammerAttractionAnimation.ExportJson"; }
    const char* GetCandyStallImage() const { return "CANDYS~10.png"; }
    const char* GetCandyStallPlist() const { return "CANDYS~10.plist"; }
    const char* GetCandyStallJson() const { return "CandyStallAnimation.ExportJson"; }
    const char* GetJugglerImage() const { return "JUGGLE~10.png"; }
    const char* GetJugglerPlist() const { return "JUGGLE~10.plist"; }
    const char* GetJugglerJson() const { return "JugglerAnimation.ExportJson"; }
    // Load both circus sheets, each image with the plist of the same number, before playing the
    // animation from GetCircusJson.
    const char* GetCircus1Image() const { return "CIRCUS~10.png"; }
    const char* GetCircus1Plist() const { return "CIRCUS~10.plist"; }
    const char* GetCircus2Image() const { return "CIRCUS~11.png"; }
    const char* GetCircus2Plist() const { return "CIRCUS~11.plist"; }
    const char* GetCircusJson() const { return "CircusAnimation.ExportJson"; }
    const char* GetHotAirBaloonImage() const { return "HOTAIR~10.png"; }
    const char* GetHotAirBaloonPlist() const { return "HOTAIR~10.plist"; }
    // The file is spelt Balloon and the getter Baloon. Correcting the getter is a matter of its
    // callers, but the literal has to match the file.
    const char* GetHotAirBaloonJson() const { return "HotAirBalloonAnimation.ExportJson"; }
    const char* GetElephantImage() const { return "ELEPHA~10.png"; }
    const char* GetElephantPlist() const { return "ELEPHA~10.plist"; }
    const char* GetElephantJson() const { return "ElephantAnimation.ExportJson"; }
    const char* GetSealImage() const { return "SEALAN~10.png"; }
    const char* GetSealPlist() const { return "SEALAN~10.plist"; }
    const char* GetSealJson() const { return "SealAnimation.ExportJson"; }
    // The third part of the bear's animation. Its export and its picture are named further up, by
    // GetBearArmatureJson and GetBearArmatureImage.
    const char* GetBearArmaturePlist() const { return "CanonTeddyAnimation0.plist"; }

    // In-game menu buttons.
    const char* GetInGameMenuBackImage() const { return "menu_back.png"; }
    const char* GetInGameSettingsImage() const { return "menu_settings.png"; }
    const char* GetInGameMenuCloseImage() const { return "menu_close.png"; }
    const char* GetInGameMenuOpenImage() const { return "menu_open.png"; }
    const char* GetInGameMenuInfoImage() const { return "menu_info.png"; }
    // The music button comes as a plist and two picture names, one for each state. The sound
    // button below is arranged in the same way.
    const char* GetInGameMusicPlist() const { return "menu_music.plist"; }
    const char* GetInGameMusicOnImage() const { return "music_on_btn.png"; }
    const char* GetInGameMusicOffImage() const { return "music_off_btn.png"; }
    const char* GetInGameSoundPlist() const { return "menu_sound.plist"; }
    const char* GetInGameSoundOnImage() const { return "sound_on1.png"; }
    const char* GetInGameSoundOffImage() const { return "sound_off1.png"; }

    // Particle files.
    const char* GetStarsMovingParticle() const { return "moving_magic.plist"; }
    // The plists in this group hold the settings of particle emitters, not the frames of a sheet.
    // The extension is the same, so only the getter's name tells which loader a file is meant for.
    const char* GetBurningParticle() const { return "burn_anim.plist"; }
    const char* GetCircStarParticle() const { return "circ_stars.plist"; }
    const char* GetStarsMagicParticle() const { return "new_star_spark.plist"; }
    const char* GetRegCannonParticle() const { return "reg_cannon.plist"; }
    const char* GetBombShootParticle() const { return "cannon_blow.plist"; }
    const char* GetHeartParticle() const { return "hearts_change_needfix.plist"; }
    const char* GetCannonChangeParticle() const { return "cannon_change.plist"; }
    const char* GetWaterSplashParticle() const { return "water_splash.plist"; }
};
