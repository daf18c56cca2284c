/*
 * Checks attack boxes and the list that moves and sweeps them. Fire aims a box from a point with a
 * speed and an angle in degrees, resets its life and animation, and raises the list's projectile
 * flag only for rocket hands. AddAttached instead pins a box to its owner, and UpdateWithOwner
 * adds the owner's position to each attached box's offsets. A box dies once it moves past the
 * left, right or bottom edge, and an update erases dead entries. Remove drops every listed box
 * that matches the given one in offsets, size, hit code and kind.
 */
#include "fighter/attack_box.h"

#include <gtest/gtest.h>

#include <vector>

#include "graphics/graphics.h"
#include "sprite_recorder.h"

namespace {

// Received codes of the boxes used here (the fighter's HitCode values).
constexpr int CODE_LIGHT = 0;
constexpr int CODE_BODY = 2;
constexpr int CODE_GUARD = 3;

// Sets only the fields Remove compares, apart from kind; everything else keeps a fresh AttackBox's
// default.
AttackBox Box(double offsetX, double offsetY, double width, double height, int code) {
  AttackBox b;
  b.offsetX = offsetX;
  b.offsetY = offsetY;
  b.width = width;
  b.height = height;
  b.hitCode = code;
  return b;
}

struct FireCase {
  int kind;
  int x;
  bool facing;
  int speed;
  int angleDeg;
  double expectX;
  double expectVx;
  double expectVy;
  int expectAnimFrame;
  bool expectProjectile;
};

TEST(AttackBoxList, FirePlacesTheBoxAndFlagsRocketHands) {
  // The expected velocities are speed times the cosine and sine of the angle, taken as degrees
  // times 3.14/180: 20·cos 3.14 ≈ -19.99997 and 20·sin 3.14 ≈ 0.03185. A rocket hand facing true
  // starts 54 to the right of x, but a car facing the same way does not. Only the powered hand
  // starts on picture 2.
  const FireCase cases[] = {
      {BOX_ROCKET, 100, true, 20, 0, 154, 20, 0, 0, true},
      {BOX_ROCKET, 100, false, 20, 0, 100, 20, 0, 0, true},
      {BOX_ROCKET_POWERED, 100, true, 20, 180, 154, -19.99997463455079, 0.03185305832972768, 2,
       true},
      {BOX_CAR, 100, true, 20, 180, 100, -19.99997463455079, 0.03185305832972768, 0, false},
      {BOX_POT, 300, false, 3, 90, 300, 0.002388980132199124, 2.999999048795504, 0, false},
  };
  for (const FireCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " facing " << c.facing);
    AttackBoxList list;
    AttackBox box;
    // Leftovers from an earlier life, which Fire has to reset.
    box.dead = true;
    box.armed = false;
    box.blinkCounter = 7;
    box.animDelay = 9;
    box.animFrame = 3;
    list.Fire(c.x, 50, c.speed, c.angleDeg, c.kind, &box, c.facing);
    ASSERT_EQ(list.boxes, std::vector<AttackBox*>{&box});
    EXPECT_EQ(box.x, c.expectX);
    EXPECT_EQ(box.y, 50);
    EXPECT_DOUBLE_EQ(box.vx, c.expectVx);
    EXPECT_DOUBLE_EQ(box.vy, c.expectVy);
    EXPECT_EQ(box.kind, c.kind);
    EXPECT_EQ(box.facing, c.facing);
    EXPECT_FALSE(box.dead);
    EXPECT_TRUE(box.armed);
    EXPECT_TRUE(box.blinkOn);
    EXPECT_EQ(box.blinkCounter, 0);
    EXPECT_EQ(box.animDelay, 0);
    EXPECT_EQ(box.animFrame, c.expectAnimFrame);
    EXPECT_EQ(list.projectileActive, c.expectProjectile);
  }
}

TEST(AttackBoxList, FireAtAngleZeroIsExactlyRightwards) {
  AttackBoxList list;
  AttackBox box;
  // At zero the cosine and sine are exactly 1 and 0, so no rounding shows.
  list.Fire(0, 0, 20, 0, BOX_ROCKET, &box, false);
  EXPECT_EQ(box.vx, 20.0);
  EXPECT_EQ(box.vy, 0.0);
}

TEST(AttackBox, RocketHandPicturesAlternateAfterFiveSteps) {
  struct Case {
    int kind;
    std::vector<int> frames;  // after steps 1, 2, ...
  };
  const Case cases[] = {
      {BOX_ROCKET, {0, 0, 0, 0, 0, 1, 0, 1, 0, 1}},
      {BOX_ROCKET_POWERED, {2, 2, 2, 2, 2, 3, 2, 3, 2, 3}},
  };
  for (const Case& c : cases) {
    AttackBoxList list;
    AttackBox box;
    box.width = 10;
    // At speed zero the box stays at (100, 100), so each step changes only its picture.
    list.Fire(100, 100, 0, 0, c.kind, &box, false);
    std::vector<int> seen;
    for (size_t i = 0; i < c.frames.size(); ++i) {
      box.Move();
      seen.push_back(box.animFrame);
    }
    EXPECT_EQ(seen, c.frames) << "kind " << c.kind;
  }
}

TEST(AttackBox, LeavesTheScreenOnlyPastItsEdges) {
  struct Case {
    double x, y, width;
    bool dead;
  };
  // A box dies when x passes 640, when its right edge x + width passes 0, or when y passes 480.
  // There is no top edge.
  const Case cases[] = {
      {640.0, 100, 10, false}, {640.5, 100, 10, true},  {-10.0, 100, 10, false},
      {-10.5, 100, 10, true},  {100, 480.0, 10, false}, {100, 480.5, 10, true},
      {100, -5000, 10, false},  // above the screen: falling items start there
  };
  for (const Case& c : cases) {
    AttackBox box;
    box.kind = BOX_POT;
    box.x = c.x;
    box.y = c.y;
    box.width = c.width;
    box.height = 10;
    box.Move();
    EXPECT_EQ(box.dead, c.dead) << "x " << c.x << " y " << c.y;
  }
}

TEST(AttackBoxList, AddAttachedResetsTheLifeAndFollowsTheOwner) {
  AttackBoxList list;
  AttackBox box = Box(30, 40, 50, 60, CODE_LIGHT);
  box.dead = true;
  box.armed = false;
  box.kind = BOX_ROCKET;
  box.vx = 5;
  box.vy = 6;
  list.AddAttached(&box);
  EXPECT_FALSE(box.dead);
  EXPECT_TRUE(box.armed);
  EXPECT_EQ(box.kind, BOX_ATTACHED);
  EXPECT_EQ(box.vx, 0);
  EXPECT_EQ(box.vy, 0);
  // Owner (100.5, 224) plus offsets (30, 40) gives (130.5, 264).
  list.UpdateWithOwner(100.5, 224);
  EXPECT_EQ(box.x, 130.5);
  EXPECT_EQ(box.y, 264);
  // An attached box never leaves by moving, wherever its owner stands.
  list.UpdateWithOwner(5000, 5000);
  EXPECT_EQ(list.boxes.size(), 1u);
}

class RemoveTest : public testing::Test {
 protected:
  AttackBoxList list;
  // upperBody and upperGuard share their geometry and differ only in hit code.
  AttackBox upperBody = Box(90, 40, 60, 80, CODE_BODY);
  AttackBox lowerBody = Box(90, 120, 60, 100, CODE_BODY);
  AttackBox upperGuard = Box(90, 40, 60, 80, CODE_GUARD);
  AttackBox jab = Box(150, 60, 50, 20, CODE_LIGHT);
};

TEST_F(RemoveTest, ComparesIdentityNotAddressAndSweepsEveryMatch) {
  list.AddAttached(&upperBody);
  list.AddAttached(&upperGuard);
  list.AddAttached(&jab);
  list.AddAttached(&lowerBody);
  list.AddAttached(&jab);  // listed twice

  list.Remove(upperGuard);  // same geometry as the upper body, other code
  EXPECT_EQ(list.boxes, (std::vector<AttackBox*>{&upperBody, &jab, &lowerBody, &jab}));
  EXPECT_FALSE(upperBody.dead);

  AttackBox twin = jab;  // another object with the same identity
  // Both listed entries for jab go and nothing else does. The box marked dead is the listed jab,
  // not the twin passed in.
  list.Remove(twin);
  EXPECT_EQ(list.boxes, (std::vector<AttackBox*>{&upperBody, &lowerBody}));
  EXPECT_TRUE(jab.dead);  // stays marked until added again

  list.Remove(upperGuard);  // not listed: nothing changes
  EXPECT_EQ(list.boxes, (std::vector<AttackBox*>{&upperBody, &lowerBody}));

  list.AddAttached(&jab);
  EXPECT_FALSE(jab.dead);
}

TEST_F(RemoveTest, ComparesEveryIdentityField) {
  struct Case {
    const char* name;
    void (*change)(AttackBox&);
  };
  const Case cases[] = {
      {"offsetX", [](AttackBox& b) { b.offsetX += 0.5; }},
      {"offsetY", [](AttackBox& b) { b.offsetY += 0.5; }},
      {"width", [](AttackBox& b) { b.width += 0.5; }},
      {"height", [](AttackBox& b) { b.height += 0.5; }},
      {"hitCode", [](AttackBox& b) { b.hitCode = CODE_BODY; }},
      {"kind", [](AttackBox& b) { b.kind = BOX_CAR; }},
  };
  for (const Case& c : cases) {
    // jab is shared across cases, so AddAttached makes it live again each time. It also gives jab
    // the kind BOX_ATTACHED, which the copies inherit, so BOX_CAR is a real difference.
    AttackBoxList fresh;
    fresh.AddAttached(&jab);
    AttackBox other = jab;
    c.change(other);
    fresh.Remove(other);
    EXPECT_EQ(fresh.boxes.size(), 1u) << c.name;
    // Reset to an exact copy, so only damage and x differ, and Remove ignores both.
    other = jab;
    other.damage = 99;  // not part of the identity
    other.x = -3;
    fresh.Remove(other);
    EXPECT_TRUE(fresh.boxes.empty()) << c.name;
  }
}

TEST(AttackBoxList, SweepErasesAdjacentDeadEntriesInOneStep) {
  AttackBoxList list;
  AttackBox a, b, c, d, body = Box(0, 0, 10, 10, CODE_BODY);
  a.width = b.width = c.width = d.width = 10;
  // a stays put. b moves from -5 to about -15 and c from 635 to about 645, both past their edges.
  // d, listed after the attached body, leaves as well. One update must therefore erase the
  // neighbours b and c together, and the last entry too.
  list.Fire(5, 100, 0, 0, BOX_CAR, &a, false);
  list.Fire(-5, 100, 10, 180, BOX_CAR, &b, false);  // leaves this step
  list.Fire(635, 100, 10, 0, BOX_CAR, &c, false);   // and so does this one, right after it
  list.AddAttached(&body);
  list.Fire(-5, 100, 10, 180, BOX_CAR, &d, false);  // last entry, too
  list.UpdateWithOwner(0, 0);
  EXPECT_EQ(list.boxes, (std::vector<AttackBox*>{&a, &body}));

  AttackBoxList items;
  AttackBox p, q;
  p.width = q.width = 10;
  // Straight down at speed 3 takes y from 478 to about 481, past 480, so the plain Update sweeps
  // both items.
  items.Fire(100, 478, 3, 90, BOX_POT, &p, false);
  items.Fire(200, 478, 3, 90, BOX_MEAT, &q, false);
  items.Update();
  EXPECT_TRUE(items.boxes.empty());
}

TEST(AttackBoxList, ProjectileFlagFollowsRocketHandsButNotClear) {
  AttackBoxList list;
  AttackBox hand;
  hand.width = 40;
  list.Fire(630, 100, 20, 0, BOX_ROCKET, &hand, false);
  // Clear empties the list without touching the projectile flag.
  list.Clear();
  EXPECT_TRUE(list.boxes.empty());
  EXPECT_TRUE(list.projectileActive);

  list.Fire(630, 100, 20, 0, BOX_ROCKET_POWERED, &hand, false);
  // 630 + 20 = 650 is past 640, so the powered hand is swept and the flag drops with it.
  list.UpdateWithOwner(0, 0);  // leaves to the right
  EXPECT_TRUE(list.boxes.empty());
  EXPECT_FALSE(list.projectileActive);

  AttackBox car;
  car.width = 512;
  list.Fire(630, 100, 20, 0, BOX_CAR, &car, false);
  // Set by hand, so that the car's sweep can be seen leaving the flag alone.
  list.projectileActive = true;
  list.UpdateWithOwner(0, 0);  // a swept car says nothing about rocket hands
  EXPECT_TRUE(list.boxes.empty());
  EXPECT_TRUE(list.projectileActive);
}

}  // namespace
