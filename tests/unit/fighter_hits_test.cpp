// The hit test: what a fighter receives from the other side's boxes and the stage
// items, and what it does to the box that hit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effect_sounds.h"
#include "fighter/hit_effects.h"
#include "plain_fighter.h"

namespace {

// Player 1 at x 0 and player 2 at x 384, their boxes placed where they stand.
class HitBench : public testing::Test {
 protected:
  // Player 1 and player 2 at their starting positions, each with its own list of attached boxes.
  PlainFighter p1{true, false};
  PlainFighter p2{false, false};
  // Stage items fired by Item go here and are tested as the second list of CheckHits.
  AttackBoxList stage;
  AttackBox item;  // a stage item or projectile
  AttackBox probe;  // an attached attack box of player 1's, placed by hand

  // The probe is a light 5-damage box of 47 by 41, so its hit point, its centre, sits 23.5 right
  // and 20.5 below its corner.
  void SetUp() override {
    Place();
    probe.hitCode = HIT_LIGHT;
    probe.damage = 5;
    probe.width = 47;
    probe.height = 41;
  }

  // Moves each fighter's attached boxes to their owner; tests that change x call it again before
  // testing.
  void Place() {
    p1.boxes.UpdateWithOwner(p1.x, p1.y);
    p2.boxes.UpdateWithOwner(p2.x, p2.y);
  }

  // Lists the probe in player 1's list at (x, y).
  void Probe(double x, double y) {
    // Every test calls Place before this, so the hand-set position is what the hit test sees.
    p1.boxes.AddAttached(&probe);
    probe.x = x;
    probe.y = y;
  }

  // Fires a stage item or projectile into `list` standing still at (x, y).
  void Item(AttackBoxList& list, int kind, int code, int damage, double x, double y) {
    // Refires the one item member as a 40 by 40 box at rest, so each call replaces the codes and
    // position of the last; x and y are truncated to int for Fire.
    item.hitCode = code;
    item.damage = damage;
    item.width = 40;
    item.height = 40;
    list.Fire(static_cast<int>(x), static_cast<int>(y), 0, 0, kind, &item, false);
  }

  // By address, as the hit test removes the very box that hit.
  bool Listed(const AttackBoxList& list, const AttackBox& box) {
    for (const AttackBox* b : list.boxes) {
      if (b == &box) return true;
    }
    return false;
  }
};

// Player 2's upper body box spans x 464..534, y 259..329.
TEST_F(HitBench, BoxesTouchOnlyWhenTheyOverlap) {
  // Boxes sharing only an edge do not touch: a probe ending at x 464 misses, half a pixel further
  // it hits light and is taken out of player 1's list.
  struct Case {
    double x, y;
    bool touch;
  };
  const Case cases[] = {
      {464 - 47, 280, false}, {464 - 47 + 0.5, 280, true},  // left edge
      {534, 280, false},      {533.5, 280, true},           // right edge
      {480, 259 - 41, false}, {480, 259 - 41 + 0.5, true},  // top edge
      {480, 329, false},      {480, 328.5, true},           // bottom edge
  };
  // Only the upper body is listed for player 2, so each probe can meet nothing else.
  p2.boxes.Clear();
  p2.boxes.AddAttached(&p2.boxUpperBody);
  Place();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    // Cleared each case because a probe that missed stays listed and would otherwise be listed
    // twice.
    p1.boxes.Clear();
    Probe(c.x, c.y);
    p2.CheckHits(&p1.boxes, &stage);
    EXPECT_EQ(p2.hitCode, c.touch ? HIT_LIGHT : HIT_NONE);
    EXPECT_EQ(Listed(p1.boxes, probe), !c.touch);
    if (c.touch) {
      // The hit point is the probe's centre, truncated: the left-edge hit at 417.5 gives 417.5 +
      // 23.5 = 441.
      EXPECT_EQ(p2.hitX, static_cast<int>(c.x + 23.5));
      EXPECT_EQ(p2.hitY, static_cast<int>(c.y + 20.5));
      EXPECT_FALSE(p2.hitLowerBody);
    }
  }
}

// Player 1 at 280 puts the low jab on player 2's lower body; damage is the box's 5 with the +1 and
// -1 the test spells out, and the hit point is the jab's centre: (483 + 528) / 2 = 505.5 gives
// 505, (342 + 382) / 2 = 362. The jab leaves the list, so a second check finds nothing.
TEST_F(HitBench, AJabHitsOnceAndDealsItsDamageWithBonusAndDefence) {
  p1.boxes.AddAttached(&p1.boxLowJab);
  p1.x = 280;  // the low jab reaches x 483..528, y 342..382: player 2's lower body
  Place();
  p2.hitLowerBody = false;
  p2.CheckHits(&p1.boxes, &stage);
  EXPECT_EQ(p2.hitCode, HIT_LIGHT);
  EXPECT_EQ(p2.damage, 5 + 1 - 1);
  EXPECT_TRUE(p2.hitLowerBody);
  EXPECT_EQ(p2.hitX, 505);
  EXPECT_EQ(p2.hitY, 362);
  EXPECT_FALSE(Listed(p1.boxes, p1.boxLowJab));
  p2.CheckHits(&p1.boxes, &stage);
  EXPECT_EQ(p2.hitCode, HIT_NONE);
}

// A box stopped by a guard deals nothing, reopens the counter window at frame 0 and is disarmed;
// attached boxes leave the list while rocket hands stay, and only the powered rocket hand sparks
// again on the next check.
TEST_F(HitBench, AGuardStopsAnAttackWithASparkAndOpensTheCounterWindow) {
  struct Case {
    const char* name;
    int kind;
    int code;
    bool listedAfter;
    int sparksAfterTwoFrames;
  };
  const Case cases[] = {
      {"jab", BOX_ATTACHED, HIT_LIGHT, false, 1},
      {"guard against guard", BOX_ATTACHED, HIT_GUARD, false, 1},
      {"rocket hand", BOX_ROCKET, HIT_HEAVY, true, 1},
      {"powered rocket hand", BOX_ROCKET_POWERED, HIT_HEAVY, true, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_effects.sparks.clear();
    PlainFighter defender(false, false);
    defender.Enter(STATE_GUARD, 0);
    defender.boxes.UpdateWithOwner(defender.x, defender.y);
    // Starting at 7 shows that the stop resets the count to 0.
    defender.counterFrames = 7;
    AttackBoxList attacker;
    AttackBox box;
    box.hitCode = c.code;
    box.damage = 8;
    box.width = 40;
    box.height = 40;
    // Inside the upper guard box (464..534, 259..329) only.
    if (c.kind == BOX_ATTACHED) {
      attacker.AddAttached(&box);
      box.x = 470;
      box.y = 270;
    } else {
      attacker.Fire(470, 270, 0, 0, c.kind, &box, false);
    }
    defender.CheckHits(&attacker, &stage);
    EXPECT_EQ(defender.hitCode, HIT_NONE);
    EXPECT_TRUE(defender.counterWindow);
    EXPECT_EQ(defender.counterFrames, 0);
    EXPECT_FALSE(box.armed);
    EXPECT_EQ(Listed(attacker, box), c.listedAfter);
    ASSERT_EQ(g_effects.sparks.size(), 1u);
    const Spark& s = g_effects.sparks[0];
    // The 40 by 40 box at 470, 270 centres on 490, 290; the spark's corner lies 64 up and left of
    // that.
    EXPECT_EQ(s.x, 490 - 64);
    EXPECT_EQ(s.y, 290 - 64);
    EXPECT_EQ(s.r, 255);
    EXPECT_EQ(s.g, 127);
    EXPECT_EQ(s.b, 127);
    defender.CheckHits(&attacker, &stage);
    EXPECT_EQ(g_effects.sparks.size(), static_cast<size_t>(c.sparksAfterTwoFrames));
    EXPECT_EQ(defender.hitCode, HIT_NONE);
  }
}

// A guard-stopped rocket hand passes player 2 by and leaves its projectileActive flag set; a
// powered one still hits heavy and clears that flag. The damage checked after the loop is the
// powered hit's.
TEST_F(HitBench, ARocketHandStoppedByAGuardPassesThroughButAPoweredOneHits) {
  struct Case {
    int kind;
    int expected;
  };
  for (const Case& c : {Case{BOX_ROCKET, HIT_NONE}, Case{BOX_ROCKET_POWERED, HIT_HEAVY}}) {
    p2.boxes.projectileActive = true;
    Item(p1.boxes, c.kind, HIT_HEAVY, 8, 480, 280);
    item.armed = false;  // stopped by a guard earlier
    p2.CheckHits(&p1.boxes, &stage);
    EXPECT_EQ(p2.hitCode, c.expected) << c.kind;
    EXPECT_EQ(p2.boxes.projectileActive, c.expected == HIT_NONE);
    // Emptied so the next case fires the item into a clean list.
    p1.boxes.Clear();
  }
  EXPECT_EQ(p2.damage, 8 + 1 - 1);
}

// A car that hits deals its 20 and is disarmed but stays listed, so it cannot hit again on the
// next check.
TEST_F(HitBench, TheCarIsDisarmedAndKeepsCrossing) {
  Item(p1.boxes, BOX_CAR, HIT_HEAVY, 20, 480, 280);
  p2.CheckHits(&p1.boxes, &stage);
  EXPECT_EQ(p2.hitCode, HIT_HEAVY);
  EXPECT_EQ(p2.damage, 20 + 1 - 1);
  EXPECT_TRUE(Listed(p1.boxes, item));
  EXPECT_FALSE(item.armed);
  p2.CheckHits(&p1.boxes, &stage);
  EXPECT_EQ(p2.hitCode, HIT_NONE);
  EXPECT_TRUE(Listed(p1.boxes, item));
}

// Meat adds one to a stock of 0 but leaves a stock of 2 at 2; the pot gives dizziness with 5 - 1
// damage and no +1. Each item is taken off the stage list once received.
TEST_F(HitBench, StageItemsGiveMeatAndDizziness) {
  struct Case {
    const char* name;
    int kind, code, damage, stockBefore, stockAfter, received, damageAfter;
  };
  const Case cases[] = {
      {"meat", BOX_MEAT, HIT_MEAT, 0, 0, 1, HIT_MEAT, 0},
      {"meat at stock 2", BOX_MEAT, HIT_MEAT, 0, 2, 2, HIT_MEAT, 0},
      {"pot", BOX_POT, HIT_DIZZY, 5, 1, 1, HIT_DIZZY, 5 + 0 - 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    p2.stock = c.stockBefore;
    // Preset to 99 to show that each item sets damage, meat to 0.
    p2.damage = 99;
    Item(stage, c.kind, c.code, c.damage, 480, 280);
    p2.CheckHits(&p1.boxes, &stage);
    EXPECT_EQ(p2.hitCode, c.received);
    EXPECT_EQ(p2.stock, c.stockAfter);
    EXPECT_EQ(p2.damage, c.damageAfter);
    EXPECT_FALSE(Listed(stage, item));
  }
}

// One hit per check: the jab is received first, and the pot, still listed and armed, lands on the
// next check.
TEST_F(HitBench, AJabAndAPotInTheSameFrameLeaveThePotForTheNextFrame) {
  p1.boxes.AddAttached(&p1.boxJab);
  p1.x = 280;
  Place();
  Item(stage, BOX_POT, HIT_DIZZY, 5, 480, 280);
  p2.CheckHits(&p1.boxes, &stage);
  EXPECT_EQ(p2.hitCode, HIT_LIGHT);
  EXPECT_TRUE(Listed(stage, item));
  EXPECT_TRUE(item.armed);
  p2.CheckHits(&p1.boxes, &stage);
  EXPECT_EQ(p2.hitCode, HIT_DIZZY);
}

// For each cell count a 12-damage heavy hit is tried at the largest hp it knocks out and at one
// above; at cells 9 and 10 only hp 0 runs, and even that is not knocked out.
TEST_F(HitBench, AHeavyHitKnocksOutByHitPointsAndCells) {
  // advanceCells -> the largest hit points knocked out (-1: none).
  const int largest[] = {49, 39, 29, 19, 9, -1, -1};
  for (int cells = 4; cells <= 10; ++cells) {
    for (int hp : {largest[cells - 4], largest[cells - 4] + 1}) {
      if (hp < 0) continue;
      SCOPED_TRACE(testing::Message() << "cells " << cells << " hp " << hp);
      // g_knockout is global, so it is reset before each try.
      g_knockout = false;
      p2.advanceCells = cells;
      p2.hp = hp;
      probe.hitCode = HIT_HEAVY;
      probe.damage = 12;
      Probe(480, 280);
      p2.CheckHits(&p1.boxes, &stage);
      const bool out = hp == largest[cells - 4];
      EXPECT_EQ(p2.hitCode, out ? HIT_KNOCKOUT : HIT_HEAVY);
      EXPECT_EQ(g_knockout, out);
      EXPECT_EQ(p2.damage, 12);
      // Cleared so the next probe starts from an empty list.
      p1.boxes.Clear();
    }
  }
  // A heavy box without damage never knocks out, deals nothing and leaves a flying
  // rocket hand of the receiver counted.
  g_knockout = false;
  p2.hp = 0;
  p2.advanceCells = 4;
  p2.boxes.projectileActive = true;
  probe.damage = 0;
  Probe(480, 280);
  p2.CheckHits(&p1.boxes, &stage);
  EXPECT_EQ(p2.hitCode, HIT_HEAVY);
  EXPECT_FALSE(g_knockout);
  EXPECT_EQ(p2.damage, 0);
  EXPECT_TRUE(p2.boxes.projectileActive);
}

// The tested fighter is the one pushed, and its damage is cleared: player 1 ends at 469 - 80 - 94
// = 295, then player 2, tested against it, at 394 + 80 - 85 = 389.
TEST_F(HitBench, TouchingBodiesPushTheTestedFighterOut) {
  // Bodies overlap when player 1 stands at x 300: both body pairs touch, the lower
  // pair last.
  p1.x = 300;
  Place();
  p1.damage = 9;
  p1.CheckHits(&p2.boxes, &stage);
  EXPECT_EQ(p1.hitCode, HIT_BODY);
  EXPECT_EQ(p1.damage, 0);
  EXPECT_EQ(p1.x, 469.0 - 80 - 94);  // its lower body's right edge on player 2's left edge
  p2.CheckHits(&p1.boxes, &stage);
  EXPECT_EQ(p2.hitCode, HIT_BODY);
  EXPECT_EQ(p2.x, 394.0 + 80 - 85);  // on the left edge of player 1's lower body
}

// Unlike an attack, a body contact does not end the pass: the meat on player 1's body box is still
// received in the same check and removed from the stage.
TEST_F(HitBench, ABodyContactLeavesTheStageItemsToBeTested) {
  p1.x = 300;  // the bodies touch
  Place();
  Item(stage, BOX_MEAT, HIT_MEAT, 0, 420, 280);  // on player 1's upper body box
  p1.CheckHits(&p2.boxes, &stage);
  EXPECT_EQ(p1.hitCode, HIT_MEAT);
  EXPECT_EQ(p1.stock, 1);
  EXPECT_FALSE(Listed(stage, item));
}

// My box spans 130..180 and theirs starts at 170. Body on body or on guard reports HIT_BODY,
// pushes me to 170 - 50 - 30 = 90 and zeroes damage; my attack or guard on their body reports
// HIT_BODY without a push and keeps damage 9; two attacks trade, giving their heavy with 7 - 1; a
// disarmed box of theirs gives nothing.
TEST_F(HitBench, WhatAContactGivesByTheCodesOfBothBoxes) {
  struct Case {
    const char* name;
    int mine, theirs;
    bool armed;
    int received;
    bool pushed;
    int damage;  // 9 before the test
  };
  const Case cases[] = {
      {"body on body", HIT_BODY, HIT_BODY, true, HIT_BODY, true, 0},
      {"body on guard", HIT_BODY, HIT_GUARD, true, HIT_BODY, true, 0},
      {"attack on body", HIT_LIGHT, HIT_BODY, true, HIT_BODY, false, 9},
      {"guard on body", HIT_GUARD, HIT_BODY, true, HIT_BODY, false, 9},
      {"attacks trade", HIT_LIGHT, HIT_HEAVY, true, HIT_HEAVY, false, 7 + 0 - 1},
      {"disarmed attack", HIT_BODY, HIT_HEAVY, false, HIT_NONE, false, 9},
      {"disarmed body", HIT_BODY, HIT_BODY, false, HIT_NONE, false, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh fighter per case, its list cleared to hold only the test's box.
    PlainFighter me(true, false);
    me.x = 100;
    me.damage = 9;
    me.hitLowerBody = true;
    AttackBox mine, theirs;
    mine.hitCode = c.mine;
    mine.offsetX = 30;
    mine.width = mine.height = theirs.width = theirs.height = 50;
    theirs.hitCode = c.theirs;
    theirs.damage = 7;
    me.boxes.Clear();
    me.boxes.AddAttached(&mine);
    me.boxes.UpdateWithOwner(me.x, me.y);  // mine at x 130..180
    AttackBoxList other;
    other.AddAttached(&theirs);
    theirs.x = 170;
    theirs.y = me.y;
    theirs.armed = c.armed;
    me.CheckHits(&other, &stage);
    EXPECT_EQ(me.hitCode, c.received);
    // Pushed out so that its box ends where theirs begins.
    EXPECT_EQ(me.x, c.pushed ? 170.0 - 50 - 30 : 100.0);
    EXPECT_EQ(me.damage, c.damage);
    // Only the two body boxes say where a contact landed.
    EXPECT_TRUE(me.hitLowerBody);
  }
}

// With 4 cells, hp 49 is knocked out by the 12-damage heavy, adding the knockout sound; meat at
// stock 2, a body contact and that heavy against a guard play nothing; the pot plays two sounds
// and loops the dizzy one.
TEST_F(HitBench, EachReceivedHitPlaysItsEffects) {
  struct Case {
    const char* name;
    int kind, code, damage, stock, hp;
    bool guarding;
    std::vector<int> sounding, looping;
  };
  const Case cases[] = {
      {"light", BOX_ATTACHED, HIT_LIGHT, 5, 0, 100, false, {SOUND_HIT_LIGHT}, {}},
      {"heavy", BOX_ATTACHED, HIT_HEAVY, 12, 0, 100, false, {SOUND_HIT_HEAVY}, {}},
      {"knockout", BOX_ATTACHED, HIT_HEAVY, 12, 0, 49, false, {SOUND_HIT_HEAVY, SOUND_KO}, {}},
      {"meat", BOX_MEAT, HIT_MEAT, 0, 0, 100, false, {SOUND_MEAT}, {}},
      {"meat at stock 2", BOX_MEAT, HIT_MEAT, 0, 2, 100, false, {}, {}},
      {"pot", BOX_POT, HIT_DIZZY, 5, 0, 100, false, {SOUND_FLOWER, SOUND_DIZZY}, {SOUND_DIZZY}},
      {"guarded", BOX_ATTACHED, HIT_HEAVY, 12, 0, 49, true, {}, {}},
      {"body contact", BOX_ATTACHED, HIT_BODY, 0, 0, 100, false, {}, {}},
  };
  EffectSounds sounds;
  ASSERT_TRUE(sounds.Loaded());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Stopped at the start so each case hears only its own sounds.
    sounds.StopAll();
    PlainFighter target(false, false);
    target.advanceCells = 4;
    target.stock = c.stock;
    target.hp = c.hp;
    if (c.guarding) target.Enter(STATE_GUARD, 0);
    target.boxes.UpdateWithOwner(target.x, target.y);
    AttackBoxList other;
    if (c.kind == BOX_ATTACHED) {
      probe.hitCode = c.code;
      probe.damage = c.damage;
      other.AddAttached(&probe);
      probe.x = 480;
      probe.y = 280;
    } else {
      Item(other, c.kind, c.code, c.damage, 480, 280);
    }
    // CheckHitsAgainst is given only the other side's list.
    target.CheckHitsAgainst(&other);
    EXPECT_EQ(sounds.Sounding(), c.sounding);
    EXPECT_EQ(sounds.Looping(), c.looping);
  }
}

// Two sparks in every layout: J and Y are each stopped once, even when J is listed twice, and the
// pass goes on with whatever box follows.
TEST_F(HitBench, AfterAGuardStopThePassGoesOnWithTheBoxThatFollowed) {
  // J touches the guard and is stopped; Z has J's identity but stands elsewhere, so the
  // removal of J takes it too; Y touches the guard after J; X touches nothing.
  struct Case {
    const char* name;
    const char* layout;
    const char* left;
  };
  const Case cases[] = {
      {"J listed twice", "XJJY", "X"},
      {"a twin of J before it", "ZJY", ""},
      {"twin between", "JZY", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_effects.sparks.clear();
    PlainFighter defender(false, false);
    defender.boxes.Clear();
    defender.boxes.AddAttached(&defender.boxUpperGuard);  // the guard tested first
    defender.boxes.AddAttached(&defender.boxLowerBody);
    defender.boxes.UpdateWithOwner(defender.x, defender.y);
    AttackBox j, z, yBox, xBox;
    for (AttackBox* b : {&j, &z, &yBox, &xBox}) {
      b->hitCode = HIT_LIGHT;
      b->damage = 5;
      b->width = 20;
      b->height = 20;
    }
    // Widths 21 and 22 keep Y and X apart from J, while Z matches J in size, code and damage.
    yBox.width = 21;
    xBox.width = 22;
    AttackBoxList attacker;
    for (const char* t = c.layout; *t; ++t) {
      attacker.AddAttached(*t == 'J' ? &j : *t == 'Z' ? &z : *t == 'Y' ? &yBox : &xBox);
    }
    j.x = 470, j.y = 270;
    yBox.x = 500, yBox.y = 280;
    z.x = xBox.x = 10, z.y = xBox.y = 10;
    defender.CheckHits(&attacker, &stage);
    EXPECT_EQ(g_effects.sparks.size(), 2u);
    std::string left;
    // '?' marks any box other than X or Z, so a J or Y left behind shows up in the string.
    for (const AttackBox* b : attacker.boxes) left += b == &xBox ? 'X' : b == &z ? 'Z' : '?';
    EXPECT_EQ(left, c.left);
    EXPECT_EQ(defender.hitCode, HIT_NONE);
  }
}

}  // namespace
