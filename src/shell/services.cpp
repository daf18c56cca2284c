// The global service objects: they live for the whole run; their constructors only
// build members, and each is started and stopped through Init and Release.
#include "audio/music_player.h"
#include "audio/sound_player.h"
#include "fighter/hit_effects.h"
#include "game/game.h"
#include "graphics/graphics.h"
#include "input/joystick.h"

SoundPlayer g_sound;
Graphics g_graphics;
Input g_input;
MusicPlayer g_music;
Game g_game;
HitEffects g_effects;
