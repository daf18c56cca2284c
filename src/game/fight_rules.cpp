// The fight scene's rules, one update per frame: the round intro, the knockout
// caption, the keys, the car and the falling items, both fighters with their hit
// tests, and the ends of a round, a match and a demonstration.
#include "audio/sound_player.h"
#include "fighter/hit_effects.h"
#include "fighter/round_flags.h"
#include "game/game.h"
#include "input/joystick.h"
#include "shell/random.h"

namespace {

constexpr int CAPTION_STEP = 20;
constexpr int CAPTION_CENTRE = 320;
constexpr int CAPTION_OFF = -256;

// Items start with their top 512 pixels above the screen and fall 5 pixels a frame.
constexpr int ITEM_START_Y = -512;
constexpr int ITEM_SPEED = 5;
constexpr int ITEM_ANGLE = 90;

int CarTime() { return Random(1000) + 1500; }
int ItemTime() { return Random(400) + 400; }

}  // namespace

void Game::UpdateFight() {
  if (demo) {
    isComputer[0] = isComputer[1] = true;
    g_input.Update();
    if (g_input.keys[0][INPUT_A] == KEY_PUSH || g_input.keys[0][INPUT_B] == KEY_PUSH) {
      StartTransition(SCENE_TITLE);
    }
  }

  if (!g_roundStarted) {
    if (captionX < CAPTION_CENTRE && readyAlpha >= 32) {
      captionX += CAPTION_STEP;
    } else {
      readyAlpha = readyAlpha > 20 ? readyAlpha - 20 : 0;
      if (readyAlpha <= 32) {
        if (fightAlpha < 235) {
          fightAlpha += 20;
          captionX = CAPTION_CENTRE;
        } else {
          fightAlpha = 255;
          captionX -= CAPTION_STEP;
          if (captionX < CAPTION_OFF) g_roundStarted = true;
        }
      }
    }
  }

  if (g_knockout) captionX = captionX < CAPTION_CENTRE ? captionX + CAPTION_STEP : CAPTION_CENTRE;

  if (!g_effects.dimActive) {
    if (g_knockout || !g_roundStarted) {
      g_input.ClearKeys();
    } else {
      g_input.Update(isComputer[0], isComputer[1]);
    }

    if (car->moving) {
      // Both boxers walk back to their own edges while the car crosses.
      g_input.ClearKeys();
      g_input.keys[0][INPUT_LEFT] = KEY_HOLD;
      g_input.keys[1][INPUT_RIGHT] = KEY_HOLD;
    } else {
      g_sound.Stop(SOUND_CAR);
      if (!g_knockout) {
        carTimer -= 1;
        meatTimer -= 1;
        potTimer -= 1;
      }
      if (carTimer < 0) {
        car->Restart();
        carTimer = CarTime();
        g_input.keys[0][INPUT_LEFT] = KEY_PUSH;
        g_input.keys[1][INPUT_RIGHT] = KEY_PUSH;
        g_sound.PlayLoop(SOUND_CAR);
      }
      if (meatTimer < 0) {
        g_sound.PlayLoop(SOUND_FALL_MEAT);
        stageItems->Fire(Random(576), ITEM_START_Y, ITEM_SPEED, ITEM_ANGLE, BOX_MEAT, &meatBox,
                         true);
        meatTimer = ItemTime();
      }
      if (potTimer < 0) {
        g_sound.PlayLoop(SOUND_FALL_POT);
        stageItems->Fire(Random(512), ITEM_START_Y, ITEM_SPEED, ITEM_ANGLE, BOX_POT, &potBox,
                         true);
        potTimer = ItemTime();
      }
    }

    WithFighter(0, [&](auto& f) {
      f.Update(&viewOfP2);
      f.CheckHits(fighterBoxes[1], stageItems);
    });
    WithFighter(1, [&](auto& f) {
      f.Update(&viewOfP1);
      f.CheckHits(fighterBoxes[0], stageItems);
    });
    car->Update();
  }

  stageItems->Update();
  g_effects.Update();

  if ((*down[0] || *down[1]) && captionX >= CAPTION_CENTRE) {
    if (demo) {
      StartTransition(SCENE_TITLE);
    } else if (*roundsLost[0] > 1 || *roundsLost[1] > 1) {
      winnerIsP2 = *roundsLost[0] > *roundsLost[1];
      StartTransition(SCENE_RESULT);
    } else {
      StartTransition(SCENE_FIGHT);
    }
  }
}
