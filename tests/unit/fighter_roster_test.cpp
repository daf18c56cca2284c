// The five boxer classes: what construction and the round reset give each of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "fighters/blue_fighter.h"
#include "fighters/green_fighter.h"
#include "fighters/pink_fighter.h"
#include "fighters/red_fighter.h"
#include "fighters/yellow_fighter.h"
#include "replay.h"

namespace {

struct ClassCase {
  const char* name;
  // A freshly built fighter of the class, seen through its base.
  std::shared_ptr<Fighter> (*make)(bool player1);
  float rotationX2;
  double walk, dash;
  int speedLevel;
  int attackBonus;
  int defence;
  float spark[3];
};

template <class F>
std::shared_ptr<Fighter> Make(bool player1) {
  return std::make_shared<F>(player1, false);
}

void PrintTo(const ClassCase& c, std::ostream* os) { *os << c.name; }

const ClassCase kClasses[] = {
    {"red", Make<RedFighter>, 72, 3, 9, 0, 1, 1, {255, 127, 127}},
    {"blue", Make<BlueFighter>, 110, 4, 10, -1, 0, 0, {127, 127, 255}},
    {"green", Make<GreenFighter>, 72, 3, 9, 0, 2, 0, {127, 255, 127}},
    {"yellow", Make<YellowFighter>, 110, 2, 8, 1, 2, 2, {255, 255, 127}},
    {"pink", Make<PinkFighter>, 110, 3, 9, 0, 1, 1, {255, 192, 192}},
};

class Construction : public testing::TestWithParam<ClassCase> {};

TEST_P(Construction, StartsEveryRoundAtItsEdgeWithItsOwnNumbers) {
  const ClassCase& c = GetParam();
  for (bool player1 : {true, false}) {
    SCOPED_TRACE(player1 ? "player 1" : "player 2");
    std::shared_ptr<Fighter> f = c.make(player1);
    EXPECT_EQ(f->x, player1 ? 0.0 : 384.0);
    EXPECT_EQ(f->y, 224.0);
    EXPECT_EQ(f->hp, 100);
    EXPECT_EQ(f->stock, 0);
    EXPECT_EQ(f->vx, 0.0);
    EXPECT_EQ(f->state, STATE_STAND);
    EXPECT_EQ(f->walkSpeed, c.walk);
    EXPECT_EQ(f->dashSpeed, c.dash);
    EXPECT_EQ(f->speedLevel, c.speedLevel);
    EXPECT_EQ(f->boxes.attackBonus, c.attackBonus);
    EXPECT_EQ(f->defence, c.defence);
    EXPECT_EQ(f->sparkColour.r, c.spark[0]);
    EXPECT_EQ(f->sparkColour.g, c.spark[1]);
    EXPECT_EQ(f->sparkColour.b, c.spark[2]);
    EXPECT_EQ(f->sparkColour.a, 255.0f);
    EXPECT_EQ(f->rotationCentre.x, player1 ? -110.0f : c.rotationX2);
    EXPECT_EQ(f->rotationCentre.y, 136.0f);
    EXPECT_EQ(f->scaling.x, player1 ? -1.0f : 1.0f);
    EXPECT_EQ(f->keys, g_input.keys[player1 ? 0 : 1]);
    EXPECT_EQ(f->hitCode, HIT_NONE);
    ASSERT_EQ(f->boxes.boxes.size(), 2u);
    EXPECT_EQ(f->boxes.boxes[0], &f->boxUpperBody);
    EXPECT_EQ(f->boxes.boxes[1], &f->boxLowerBody);
    // The first picture is stand picture 1 of the fighter's own side.
    EXPECT_EQ(f->currentFrame, f->framesStand[0]);
  }
}

INSTANTIATE_TEST_SUITE_P(Classes, Construction, testing::ValuesIn(kClasses),
                         [](const auto& info) { return std::string(info.param.name); });

// The game keeps fighters by value and copies them in; a copy's list still points at
// the boxes of the fighter it was copied from until its round reset rebuilds it. The
// reset must neither read nor change those boxes: the fighter copied from may be gone
// (a temporary, or a vector's old storage), or still fighting with them.
TEST(RoundReset, ACopyResetsWithoutReachingIntoTheFighterItWasCopiedFrom) {
  GreenFighter original(true, false);
  original.boxes.AddAttached(&original.boxFjab);  // its fjab's fist is out
  GreenFighter copy = original;
  copy.ResetRound();
  original.StepBoxes();
  EXPECT_EQ(std::count(original.boxes.boxes.begin(), original.boxes.boxes.end(), &original.boxFjab),
            1);
  ASSERT_EQ(copy.boxes.boxes.size(), 2u);
  EXPECT_EQ(copy.boxes.boxes[0], &copy.boxUpperBody);
  EXPECT_EQ(copy.boxes.boxes[1], &copy.boxLowerBody);

  // A mirror match builds both fighters into one vector; the second moves the first.
  std::vector<GreenFighter> both;
  both.push_back(GreenFighter(true, false));
  both.push_back(GreenFighter(false, false));
  for (GreenFighter& f : both) {
    f.ResetRound();
    ASSERT_EQ(f.boxes.boxes.size(), 2u);
    EXPECT_EQ(f.boxes.boxes[0], &f.boxUpperBody);
  }
}

// Upper body box on screen for both sides, with the common rows of the table.
TEST(BoxTable, UpperBodyStandsWhereTheTableSaysForBothSides) {
  replay::Duel<RedFighter, GreenFighter> duel;
  duel.Step();
  EXPECT_EQ(duel.p2.boxUpperBody.x, 464.0);
  EXPECT_EQ(duel.p2.boxUpperBody.y, 259.0);
  EXPECT_EQ(duel.p2.boxUpperBody.x + duel.p2.boxUpperBody.width, 534.0);
  EXPECT_EQ(duel.p1.boxUpperBody.x, 106.0);
  EXPECT_EQ(duel.p1.boxUpperBody.x + duel.p1.boxUpperBody.width, 176.0);
}

}  // namespace
