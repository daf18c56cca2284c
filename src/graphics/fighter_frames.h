// The fighter frame groups of the texture table. Each group holds player 1's frames
// followed by player 2's, so both players may be the same character.
#pragma once

#include "graphics/texture_slot.h"

enum FrameGroup : int {
  GROUP_STAND,
  GROUP_WALK,
  GROUP_DASH,
  GROUP_BACKDASH,
  GROUP_SUWE,
  GROUP_DUCKING,
  GROUP_DAMAGE,
  GROUP_PIYO,
  GROUP_DOWN,
  GROUP_UEJAB,
  GROUP_SITAJAB,
  GROUP_UESTRAIGHT,
  GROUP_SITASTRAIGHT,
  GROUP_UPPER,
  GROUP_SPECIAL_A,
  GROUP_SPECIAL_B,
  GROUP_SPECIAL_C,
  GROUP_SPECIAL_D,
  GROUP_SPECIAL_E,
  FRAME_GROUP_COUNT
};

// The first slot of each group.
inline constexpr TextureSlot FRAME_GROUP_SLOT[FRAME_GROUP_COUNT] = {
    TEX_STAND,     TEX_WALK,         TEX_DASH,      TEX_BACKDASH,  TEX_SUWE,
    TEX_DUCKING,   TEX_DAMAGE,       TEX_PIYO,      TEX_DOWN,      TEX_UEJAB,
    TEX_SITAJAB,   TEX_UESTRAIGHT,   TEX_SITASTRAIGHT, TEX_UPPER,  TEX_SPECIAL_A,
    TEX_SPECIAL_B, TEX_SPECIAL_C,    TEX_SPECIAL_D, TEX_SPECIAL_E};

// How many frames one player has in each group.
inline constexpr int FRAMES_PER_PLAYER[FRAME_GROUP_COUNT] = {3, 2, 2, 2, 2, 2, 2, 2, 2, 2,
                                                            2, 4, 4, 4, 4, 4, 4, 5, 11};

// The common groups (stand .. upper) take their files from the group's word.
constexpr int COMMON_GROUP_COUNT = GROUP_UPPER + 1;
inline constexpr const char* FRAME_GROUP_WORD[COMMON_GROUP_COUNT] = {
    "stand", "walk",    "dash",  "backdash", "suwe",       "ducking",      "damage",
    "piyo",  "down",    "uejab", "sitajab",  "uestraight", "sitastraight", "upper"};

constexpr int FIRST_FRAME_SLOT = TEX_STAND;
constexpr int LAST_FRAME_SLOT = 133;

// The slot of frame `frame` (from 0) of a group for one player.
constexpr int FrameSlot(FrameGroup group, bool isPlayer1, int frame) {
  return FRAME_GROUP_SLOT[group] + (isPlayer1 ? 0 : FRAMES_PER_PLAYER[group]) + frame;
}

static_assert(FrameSlot(GROUP_SPECIAL_E, false, FRAMES_PER_PLAYER[GROUP_SPECIAL_E] - 1) ==
                  LAST_FRAME_SLOT,
              "the frame groups fill their slots exactly");
