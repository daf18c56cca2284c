// Fighter frame sets: which file lands in which slot, the stop at the first missing
// file, and the release. Each frame file is a one-pixel picture of its own colour; the
// slots are drawn one pixel each and read back to tell which file each one holds.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "graphics_support.h"

namespace {

struct Word {
  const char* word;
  int count;
};

constexpr Word COMMON[] = {{"stand", 3},   {"walk", 2},    {"dash", 2},       {"backdash", 2},
                           {"suwe", 2},    {"ducking", 2}, {"damage", 2},     {"piyo", 2},
                           {"down", 2},    {"uejab", 2},   {"sitajab", 2},    {"uestraight", 4},
                           {"sitastraight", 4}, {"upper", 4}};

constexpr int SPECIAL_GROUP_COUNT = 5;

struct Character {
  const char* colour;
  std::vector<Word> specials;  // the files of its own, besides the common ones
  // The pictures of special groups A to E, frame by frame; later frames stay empty.
  const char* specialFrames[SPECIAL_GROUP_COUNT];
  // The order its files are loaded in: the common groups (by their index in COMMON), then
  // the special groups named by letter, each group frame by frame.
  const char* specialOrder;
  std::vector<int> commonOrder = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
};

const std::map<int, Character>& Characters() {
  static const std::map<int, Character> characters = {
      {1,
       {"red",
        {{"jump", 3}, {"spin", 4}, {"orosi", 5}},
        {"jump1 jump2 jump3", "", "spin1 spin2 spin3 spin4", "orosi1 orosi2 orosi3 orosi4 orosi5",
         "stand1 uejab1 uejab2 sitastraight1 sitastraight2 sitastraight3 sitastraight4 upper1 "
         "upper2 upper3 upper4"},
        "ACDE"}},
      {2,
       {"blue", {{"yoga", 3}, {"jyo", 2}}, {"yoga1 yoga2 yoga3", "jyo1 jyo2", "", "", ""},
        "AB"}},
      {3,
       {"green",
        {{"fjab", 5}, {"tornado", 3}, {"push", 3}},
        {"push1 push2 push3", "", "", "fjab1 fjab2 fjab4 fjab3 fjab5", "tornado1 tornado2 tornado3"},
        "DEA"}},
      {4,
       {"yellow",
        {{"moudash", 2}, {"double", 3}, {"turn", 4}, {"kyouda", 9}},
        {"moudash1 moudash2", "double1 double2 double3", "turn1 turn2 turn3 turn4", "",
         "kyouda1 kyouda2 kyouda3 kyouda4 kyouda5 kyouda6 kyouda7 kyouda8 kyouda9 uestraight1"},
        "ABCE",
        // Ducking, down, piyo, damage.
        {0, 1, 2, 3, 4, 5, 8, 7, 6, 9, 10, 11, 12, 13}}},
      {5,
       {"pink",
        {{"megane", 4}, {"regent", 3}, {"mist", 3}, {"rocket", 5}},
        {"megane1 megane2 megane3 megane4", "regent1 regent2 regent3", "mist1 mist2 mist3", "",
         "rocket1 rocket2 rocket3 rocket4 rocket5"},
        "ABCE"}},
  };
  return characters;
}

// The file expected in each frame of a special group ("" where none is loaded).
std::vector<std::string> SpecialFiles(const Character& c, int special) {
  std::vector<std::string> files;
  std::istringstream names(c.specialFrames[special]);
  for (std::string name; names >> name;) files.push_back(std::string(c.colour) + "_" + name + ".png");
  files.resize(static_cast<std::size_t>(FRAMES_PER_PLAYER[GROUP_SPECIAL_A + special]));
  return files;
}

// The character's (slot, file) pairs in the order they are loaded.
std::vector<std::pair<int, std::string>> LoadOrder(const Character& c, bool isPlayer1) {
  std::vector<std::pair<int, std::string>> order;
  for (int group : c.commonOrder) {
    for (int f = 0; f < COMMON[group].count; ++f) {
      order.emplace_back(FrameSlot(static_cast<FrameGroup>(group), isPlayer1, f),
                         std::string(c.colour) + "_" + COMMON[group].word + std::to_string(f + 1) + ".png");
    }
  }
  for (const char* letter = c.specialOrder; *letter; ++letter) {
    int special = *letter - 'A';
    std::vector<std::string> files = SpecialFiles(c, special);
    for (std::size_t f = 0; f < files.size() && !files[f].empty(); ++f) {
      order.emplace_back(FrameSlot(static_cast<FrameGroup>(GROUP_SPECIAL_A + special), isPlayer1, static_cast<int>(f)),
                         files[f]);
    }
  }
  return order;
}

// Every frame file of every character, each with a colour of its own.
const std::vector<std::string>& AllFrameFiles() {
  static const std::vector<std::string> files = [] {
    std::vector<std::string> all;
    for (const auto& [id, c] : Characters()) {
      for (const Word& w : COMMON) {
        for (int n = 1; n <= w.count; ++n) all.push_back(std::string(c.colour) + "_" + w.word + std::to_string(n) + ".png");
      }
      for (const Word& w : c.specials) {
        for (int n = 1; n <= w.count; ++n) all.push_back(std::string(c.colour) + "_" + w.word + std::to_string(n) + ".png");
      }
    }
    return all;
  }();
  return files;
}

std::string FileOf(std::uint32_t pixel) {
  int k = testpics::IndexOfColour(pixel);
  if (k < 0) return "";
  return static_cast<std::size_t>(k) < AllFrameFiles().size() ? AllFrameFiles()[k] : "?";
}

class FrameSets : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(g.started);
    ASSERT_LT(AllFrameFiles().size(), 256u);
    for (std::size_t k = 0; k < AllFrameFiles().size(); ++k) {
      testpics::WriteSolidPng(AllFrameFiles()[k], 1, 1, testpics::IndexColour(k));
    }
  }

  // The file each of the slots 8..133 holds, "" for an empty slot.
  std::map<int, std::string> Slots() {
    EXPECT_TRUE(g.graphics.BeginFrame());
    g.Fill(0xFF000000);
    for (int slot = FIRST_FRAME_SLOT; slot <= LAST_FRAME_SLOT; ++slot) {
      platform::Vec2 at{static_cast<float>(slot), 10.0f};
      g.graphics.sprite->Draw(g.graphics.textures[slot], nullptr, nullptr, nullptr, 0.0f, &at, 0xFFFFFFFF);
    }
    g.graphics.EndFrame();
    testpics::Pixels screen = g.Screen();
    std::map<int, std::string> files;
    for (int slot = FIRST_FRAME_SLOT; slot <= LAST_FRAME_SLOT; ++slot) {
      files[slot] = FileOf(testpics::At(screen, slot, 10));
      EXPECT_EQ(files[slot].empty(), g.graphics.textures[slot] == nullptr) << slot;
    }
    return files;
  }

  int Filled(bool isPlayer1) {
    int n = 0;
    for (int group = 0; group < FRAME_GROUP_COUNT; ++group) {
      for (int f = 0; f < FRAMES_PER_PLAYER[group]; ++f) {
        n += g.graphics.textures[FrameSlot(static_cast<FrameGroup>(group), isPlayer1, f)] != nullptr;
      }
    }
    return n;
  }

  testpics::StartedGraphics g;
};

struct LoadCase {
  int character;
  int files;
};
void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.character; }

class FrameSetsPerCharacter : public FrameSets, public testing::WithParamInterface<LoadCase> {};

TEST_P(FrameSetsPerCharacter, FillOnlyTheirHalfByTheSlotRule) {
  const Character& c = Characters().at(GetParam().character);
  for (bool isPlayer1 : {true, false}) {
    g.graphics.ReleaseFighterFrames();
    ASSERT_TRUE(g.graphics.LoadFighterFrames(GetParam().character, isPlayer1));
    EXPECT_EQ(Filled(isPlayer1), GetParam().files);
    EXPECT_EQ(Filled(!isPlayer1), 0);
    std::map<int, std::string> slots = Slots();
    for (int group = 0; group < COMMON_GROUP_COUNT; ++group) {
      for (int f = 0; f < FRAMES_PER_PLAYER[group]; ++f) {
        EXPECT_EQ(slots[FrameSlot(static_cast<FrameGroup>(group), isPlayer1, f)],
                  std::string(c.colour) + "_" + COMMON[group].word + std::to_string(f + 1) + ".png");
      }
    }
    for (int special = 0; special < SPECIAL_GROUP_COUNT; ++special) {
      std::vector<std::string> files = SpecialFiles(c, special);
      for (std::size_t f = 0; f < files.size(); ++f) {
        int slot = FrameSlot(static_cast<FrameGroup>(GROUP_SPECIAL_A + special), isPlayer1, static_cast<int>(f));
        EXPECT_EQ(slots[slot], files[f]) << "special " << special << " frame " << f;
      }
    }
  }
}

// Each file in turn is missing: exactly the slots loaded before it are filled, so the
// files go in the order given and a file reused later (red's combo, yellow's last
// special frame) fails where it first comes.
TEST_P(FrameSetsPerCharacter, StopAtEachMissingFileAfterTheFilesBeforeIt) {
  const std::vector<std::pair<int, std::string>> order = LoadOrder(Characters().at(GetParam().character), false);
  ASSERT_EQ(order.size(), static_cast<std::size_t>(GetParam().files));
  std::set<std::string> tried;
  for (std::size_t k = 0; k < order.size(); ++k) {
    const std::string& missing = order[k].second;
    if (!tried.insert(missing).second) continue;
    g.graphics.ReleaseFighterFrames();
    ASSERT_EQ(std::rename(missing.c_str(), "aside.png"), 0);
    EXPECT_FALSE(g.graphics.LoadFighterFrames(GetParam().character, false)) << missing;
    std::set<int> expected, filled;
    for (std::size_t j = 0; j < k; ++j) expected.insert(order[j].first);
    for (int slot = FIRST_FRAME_SLOT; slot <= LAST_FRAME_SLOT; ++slot) {
      if (g.graphics.textures[slot]) filled.insert(slot);
    }
    EXPECT_EQ(filled, expected) << missing;
    ASSERT_EQ(std::rename("aside.png", missing.c_str()), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Characters, FrameSetsPerCharacter,
                         testing::Values(LoadCase{1, 58}, LoadCase{2, 40}, LoadCase{3, 46},
                                         LoadCase{4, 54}, LoadCase{5, 50}),
                         [](const auto& info) { return std::to_string(info.param.character); });

TEST_F(FrameSets, SpecialFramesComeFromTheirOwnFiles) {
  struct Case {
    int character;
    bool isPlayer1;
    int slot;
    const char* file;  // "" for a slot that stays empty
  };
  const Case cases[] = {
      {1, true, 8, "red_stand1.png"},       {1, true, 112, "red_stand1.png"},
      {1, false, 11, "red_stand1.png"},     {1, false, 123, "red_stand1.png"},
      {1, true, 113, "red_uejab1.png"},     {1, true, 122, "red_upper4.png"},
      {1, true, 86, ""},                    {2, true, 94, ""},
      {3, false, 107, "green_fjab1.png"},   {3, false, 109, "green_fjab4.png"},
      {3, false, 110, "green_fjab3.png"},   {3, false, 90, ""},
      {4, true, 54, "yellow_uestraight1.png"}, {4, true, 121, "yellow_uestraight1.png"},
      {4, true, 122, ""},                   {4, true, 102, ""},
      {5, false, 131, ""},                  {5, false, 127, "pink_rocket5.png"},
  };
  for (const Case& c : cases) {
    g.graphics.ReleaseFighterFrames();
    ASSERT_TRUE(g.graphics.LoadFighterFrames(c.character, c.isPlayer1));
    EXPECT_EQ(Slots()[c.slot], c.file) << c.character << " slot " << c.slot;
  }
}

TEST_F(FrameSets, StopAtTheFirstMissingFile) {
  struct Case {
    int character;
    const char* missing;
    int loaded;
    int loadedSlot;  // -1: none to check
    int emptySlot;
  };
  const Case cases[] = {
      {1, "red_stand1.png", 0, -1, 8},
      // Yellow takes down before piyo and damage.
      {4, "yellow_down1.png", 13, 30, 34},
      {4, "yellow_piyo1.png", 15, 42, 34},
      {3, "green_fjab3.png", 38, 104, 105},
      {2, "blue_jyo2.png", 39, 86, 87},
  };
  for (const Case& c : cases) {
    g.graphics.ReleaseFighterFrames();
    ASSERT_EQ(std::rename(c.missing, "aside.png"), 0);
    EXPECT_FALSE(g.graphics.LoadFighterFrames(c.character, true)) << c.missing;
    EXPECT_EQ(Filled(true), c.loaded) << c.missing;
    if (c.loadedSlot >= 0) {
      EXPECT_NE(g.graphics.textures[c.loadedSlot], nullptr) << c.missing;
    }
    EXPECT_EQ(g.graphics.textures[c.emptySlot], nullptr) << c.missing;
    ASSERT_EQ(std::rename("aside.png", c.missing), 0);
  }
}

// The caller releases before it loads: a load over filled slots replaces the textures of
// the files it gets to, keeps the rest, and gives none of the old ones back.
TEST_F(FrameSets, LoadOverFilledSlotsGivesNothingBack) {
  ASSERT_TRUE(g.graphics.LoadFighterFrames(1, true));
  const std::map<int, std::string> first = Slots();
  const std::vector<platform::Texture*> before(g.graphics.textures, g.graphics.textures + TEXTURE_SLOT_COUNT);
  // A file that the combo reuses: the common groups before it load again.
  ASSERT_EQ(std::rename("red_upper1.png", "aside.png"), 0);
  EXPECT_FALSE(g.graphics.LoadFighterFrames(1, true));
  ASSERT_EQ(std::rename("aside.png", "red_upper1.png"), 0);
  EXPECT_EQ(Slots(), first);
  std::set<int> expected, replaced;
  for (int group = 0; group < GROUP_UPPER; ++group) {
    for (int f = 0; f < FRAMES_PER_PLAYER[group]; ++f) expected.insert(FrameSlot(static_cast<FrameGroup>(group), true, f));
  }
  for (int slot = 0; slot < TEXTURE_SLOT_COUNT; ++slot) {
    if (g.graphics.textures[slot] != before[slot]) replaced.insert(slot);
  }
  EXPECT_EQ(replaced, expected);
  // The replaced textures are still whole: put back, they show their pictures again.
  std::vector<platform::Texture*> made;
  for (int slot : replaced) {
    made.push_back(g.graphics.textures[slot]);
    g.graphics.textures[slot] = before[slot];
  }
  EXPECT_EQ(Slots(), first);
  for (platform::Texture* t : made) platform::ReleaseTexture(t);
}

TEST_F(FrameSets, OtherCharacterValuesLoadNothingAndSucceed) {
  for (int character : {0, 6, -1}) {
    EXPECT_TRUE(g.graphics.LoadFighterFrames(character, true));
    EXPECT_TRUE(g.graphics.LoadFighterFrames(character, false));
  }
  EXPECT_EQ(Filled(true) + Filled(false), 0);
}

TEST_F(FrameSets, BothHalvesAreIndependentAndReleaseEmptiesThem) {
  ASSERT_TRUE(g.graphics.LoadFighterFrames(1, true));
  std::vector<platform::Texture*> firstHalf(g.graphics.textures, g.graphics.textures + TEXTURE_SLOT_COUNT);
  ASSERT_TRUE(g.graphics.LoadFighterFrames(1, false));
  for (int group = 0; group < FRAME_GROUP_COUNT; ++group) {
    for (int f = 0; f < FRAMES_PER_PLAYER[group]; ++f) {
      int slot = FrameSlot(static_cast<FrameGroup>(group), true, f);
      EXPECT_EQ(g.graphics.textures[slot], firstHalf[slot]);
    }
  }
  EXPECT_EQ(Filled(true) + Filled(false), 116);
  std::map<int, std::string> slots = Slots();
  EXPECT_EQ(slots[8], slots[11]);
  EXPECT_NE(g.graphics.textures[8], g.graphics.textures[112]);

  for (int pass = 0; pass < 2; ++pass) {
    g.graphics.ReleaseFighterFrames();
    for (int slot = FIRST_FRAME_SLOT; slot <= LAST_FRAME_SLOT; ++slot) EXPECT_EQ(g.graphics.textures[slot], nullptr);
    EXPECT_NE(g.graphics.textures[TEX_MEAT], nullptr);
    EXPECT_NE(g.graphics.textures[TEX_EFFECT_3], nullptr);
  }
}

}  // namespace
