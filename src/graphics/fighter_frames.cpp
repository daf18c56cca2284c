// The five characters' frame files and the loaders that put them into their slots.
#include <string>
#include <vector>

#include "graphics/fighter_frames.h"
#include "graphics/graphics.h"

namespace {

// `count` frames of a group from `firstFrame` on, from the files numbered
// `firstNumber` on with the given word.
struct FrameRun {
  FrameGroup group;
  int firstFrame;
  const char* word;
  int firstNumber;
  int count;
};

constexpr FrameGroup COMMON_ORDER[COMMON_GROUP_COUNT] = {
    GROUP_STAND,   GROUP_WALK,  GROUP_DASH,  GROUP_BACKDASH, GROUP_SUWE,
    GROUP_DUCKING, GROUP_DAMAGE, GROUP_PIYO, GROUP_DOWN,     GROUP_UEJAB,
    GROUP_SITAJAB, GROUP_UESTRAIGHT, GROUP_SITASTRAIGHT, GROUP_UPPER};
// Yellow's files come in a different order; the slots are the same.
constexpr FrameGroup YELLOW_COMMON_ORDER[COMMON_GROUP_COUNT] = {
    GROUP_STAND,   GROUP_WALK, GROUP_DASH,  GROUP_BACKDASH, GROUP_SUWE,
    GROUP_DUCKING, GROUP_DOWN, GROUP_PIYO,  GROUP_DAMAGE,   GROUP_UEJAB,
    GROUP_SITAJAB, GROUP_UESTRAIGHT, GROUP_SITASTRAIGHT, GROUP_UPPER};

constexpr FrameRun RED_SPECIALS[] = {
    {GROUP_SPECIAL_A, 0, "jump", 1, 3},
    {GROUP_SPECIAL_C, 0, "spin", 1, 4},
    {GROUP_SPECIAL_D, 0, "orosi", 1, 5},
    // The combo reuses common pictures, each as a texture of its own.
    {GROUP_SPECIAL_E, 0, "stand", 1, 1},
    {GROUP_SPECIAL_E, 1, "uejab", 1, 2},
    {GROUP_SPECIAL_E, 3, "sitastraight", 1, 4},
    {GROUP_SPECIAL_E, 7, "upper", 1, 4},
};
constexpr FrameRun BLUE_SPECIALS[] = {
    {GROUP_SPECIAL_A, 0, "yoga", 1, 3},
    {GROUP_SPECIAL_B, 0, "jyo", 1, 2},
};
constexpr FrameRun GREEN_SPECIALS[] = {
    {GROUP_SPECIAL_D, 0, "fjab", 1, 2},
    // Pictures 4 and 3 are frames 2 and 3.
    {GROUP_SPECIAL_D, 2, "fjab", 4, 1},
    {GROUP_SPECIAL_D, 3, "fjab", 3, 1},
    {GROUP_SPECIAL_D, 4, "fjab", 5, 1},
    {GROUP_SPECIAL_E, 0, "tornado", 1, 3},
    {GROUP_SPECIAL_A, 0, "push", 1, 3},
};
constexpr FrameRun YELLOW_SPECIALS[] = {
    {GROUP_SPECIAL_A, 0, "moudash", 1, 2},
    {GROUP_SPECIAL_B, 0, "double", 1, 3},
    {GROUP_SPECIAL_C, 0, "turn", 1, 4},
    {GROUP_SPECIAL_E, 0, "kyouda", 1, 9},
    {GROUP_SPECIAL_E, 9, "uestraight", 1, 1},
};
constexpr FrameRun PINK_SPECIALS[] = {
    {GROUP_SPECIAL_A, 0, "megane", 1, 4},
    {GROUP_SPECIAL_B, 0, "regent", 1, 3},
    {GROUP_SPECIAL_C, 0, "mist", 1, 3},
    {GROUP_SPECIAL_E, 0, "rocket", 1, 5},
};

// The files and slots of a character's frames, in loading order.
struct FrameList {
  std::vector<std::string> files;
  std::vector<int> slots;
};

void AddRun(FrameList* list, const std::string& colour, const FrameRun& run, bool isPlayer1) {
  for (int i = 0; i < run.count; ++i) {
    list->files.push_back(colour + "_" + run.word + std::to_string(run.firstNumber + i) + ".png");
    list->slots.push_back(FrameSlot(run.group, isPlayer1, run.firstFrame + i));
  }
}

// Loaded as a whole; a file that fails leaves its slot and every later one untouched.
template <std::size_t N>
bool LoadCharacter(Graphics& graphics, const char* colour, const FrameGroup* commonOrder,
                   const FrameRun (&specials)[N], bool isPlayer1) {
  FrameList list;
  for (int i = 0; i < COMMON_GROUP_COUNT; ++i) {
    FrameGroup group = commonOrder[i];
    AddRun(&list, colour, FrameRun{group, 0, FRAME_GROUP_WORD[group], 1, FRAMES_PER_PLAYER[group]},
           isPlayer1);
  }
  for (const FrameRun& run : specials) AddRun(&list, colour, run, isPlayer1);
  std::vector<platform::Texture*> made = platform::CreateTexturesFromFiles(graphics.device, list.files);
  for (std::size_t i = 0; i < made.size(); ++i) graphics.textures[list.slots[i]] = made[i];
  return made.size() == list.files.size();
}

}  // namespace

bool Graphics::LoadFighterFrames(int character, bool isPlayer1) {
  switch (character) {
    case 1:
      return LoadRedFrames(isPlayer1);
    case 2:
      return LoadBlueFrames(isPlayer1);
    case 3:
      return LoadGreenFrames(isPlayer1);
    case 4:
      return LoadYellowFrames(isPlayer1);
    case 5:
      return LoadPinkFrames(isPlayer1);
    default:
      return true;
  }
}

void Graphics::ReleaseFighterFrames() {
  for (int slot = FIRST_FRAME_SLOT; slot <= LAST_FRAME_SLOT; ++slot) {
    if (textures[slot]) platform::ReleaseTexture(textures[slot]);
    textures[slot] = nullptr;
  }
}

bool Graphics::LoadRedFrames(bool isPlayer1) {
  return LoadCharacter(*this, "red", COMMON_ORDER, RED_SPECIALS, isPlayer1);
}

bool Graphics::LoadBlueFrames(bool isPlayer1) {
  return LoadCharacter(*this, "blue", COMMON_ORDER, BLUE_SPECIALS, isPlayer1);
}

bool Graphics::LoadGreenFrames(bool isPlayer1) {
  return LoadCharacter(*this, "green", COMMON_ORDER, GREEN_SPECIALS, isPlayer1);
}

bool Graphics::LoadYellowFrames(bool isPlayer1) {
  return LoadCharacter(*this, "yellow", YELLOW_COMMON_ORDER, YELLOW_SPECIALS, isPlayer1);
}

bool Graphics::LoadPinkFrames(bool isPlayer1) {
  return LoadCharacter(*this, "pink", COMMON_ORDER, PINK_SPECIALS, isPlayer1);
}
