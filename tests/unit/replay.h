// The replay harness: the game is deterministic given the two key blocks of every
// frame and the Random seed, so a multi-frame test feeds scripted controls frame by
// frame, steps without the frame pace, and compares per-frame traces.
//
// Duel runs two fighters the way the fight scene runs them (each update with the
// other's view, each hit test right after its update), without the scene around them.
// GameRun runs the whole game: every service started headless in the generated data
// directory, the controls pressed on the keyboard the input devices read.
#pragma once

#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "fighter/attack_box.h"
#include "fighter/fighter.h"
#include "fighter/hit_effects.h"
#include "fighter/round_flags.h"
#include "fighters/fighter_class.h"
#include "input/joystick.h"
#include "platform/window.h"

namespace replay {

// One frame of a run: what a test compares between two runs of the same script.
struct TraceRow {
  int frame = 0;
  int scene = -1;  // -1 where no scene runs
  int state[2] = {};
  int substate[2] = {};
  double x[2] = {};
  double y[2] = {};
  int hp[2] = {};
  int stock[2] = {};

  bool operator==(const TraceRow&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const TraceRow& r) {
  os << "frame " << r.frame << " scene " << r.scene;
  for (int p = 0; p < 2; ++p) {
    os << " | p" << p + 1 << " state " << r.state[p] << "/" << r.substate[p] << " at (" << r.x[p]
       << ", " << r.y[p] << ") hp " << r.hp[p] << " stock " << r.stock[p];
  }
  return os;
}

// Which controls each player holds down; Step turns them into key states with the
// game's own step rule, leaving a computer player's block to its opponent logic.
class Controls {
 public:
  bool down[2][INPUT_COUNT] = {};
  bool computer[2] = {false, false};

  void Set(int player, std::initializer_list<int> controls, bool isDown = true) {
    for (int c : controls) down[player][c] = isDown;
  }
  void ReleaseAll(int player) {
    for (bool& d : down[player]) d = false;
  }
  void Step() const {
    for (int p = 0; p < 2; ++p) {
      if (computer[p]) continue;
      for (int i = 0; i < INPUT_COUNT; ++i) g_input.keys[p][i] = StepKey(g_input.keys[p][i], down[p][i]);
    }
  }
};

// A class's computer held directions as the program starts them.
template <class F>
void ForgetHeldDirections() {
  F::cpuHoldLeft = false;
  F::cpuHoldRight = false;
}

// Seeds the game's random numbers the way every replay starts.
inline void Seed(unsigned seed) { std::srand(seed); }

template <class P1, class P2>
class Duel {
 public:
  P1 p1;
  P2 p2;
  OpponentView view1{&p1.x, &p1.state, &p1.substate};  // what player 2 sees of player 1
  OpponentView view2{&p2.x, &p2.state, &p2.substate};
  AttackBoxList stageItems;
  Controls controls;
  bool carMoving = false;
  int frame = 0;

  explicit Duel(bool computer1 = false, bool computer2 = false)
      : p1(true, computer1), p2(false, computer2) {
    controls.computer[0] = computer1;
    controls.computer[1] = computer2;
    for (PlayerKeys& block : g_input.keys)
      for (auto& k : block) k = KEY_OFF;
    // The computer's held directions live per class for the whole run; a replay
    // starts from them as the program does.
    ForgetHeldDirections<P1>();
    ForgetHeldDirections<P2>();
    p1.carMoving = &carMoving;
    p2.carMoving = &carMoving;
    p1.ResetRound();
    p2.ResetRound();
    g_knockout = false;
    g_roundStarted = true;
  }

  // One fight frame: keys, both fighters with their hit tests, the effects. Frames in
  // which a super dims the screen pause the fighters, as in the fight.
  void Step() {
    ++frame;
    if (!g_effects.dimActive) {
      controls.Step();
      p1.Update(&view2);
      p1.CheckHits(&p2.boxes, &stageItems);
      p2.Update(&view1);
      p2.CheckHits(&p1.boxes, &stageItems);
    }
    g_effects.Update();
  }

  void Run(int frames) {
    for (int i = 0; i < frames; ++i) Step();
  }

  TraceRow Row() const {
    TraceRow r;
    r.frame = frame;
    const Fighter* f[2] = {&p1, &p2};
    for (int p = 0; p < 2; ++p) {
      r.state[p] = f[p]->state;
      r.substate[p] = f[p]->substate;
      r.x[p] = f[p]->x;
      r.y[p] = f[p]->y;
      r.hp[p] = f[p]->hp;
      r.stock[p] = f[p]->stock;
    }
    return r;
  }

  std::vector<TraceRow> Trace(int frames) {
    std::vector<TraceRow> rows;
    for (int i = 0; i < frames; ++i) {
      Step();
      rows.push_back(Row());
    }
    return rows;
  }
};

// The whole game as the program runs it, minus the frame pace: the services start in
// the shell's order in the generated data directory on a headless window, and each
// Step presses the held controls on the keyboard (by the keys of the key table), reads
// the devices and runs one game frame. The clock that the select entry reseeds from
// stands still, so one seed gives one run. One GameRun at a time. Without `display`
// the graphics device is not started: frames run the game's logic and draw nothing,
// for tests of the rules that need many frames. `dataDir` replaces the generated data
// directory (a damaged copy of it, say).
class GameRun {
 public:
  Controls controls;  // the computer flags are the game's own here and are not read
  int frame = 0;
  // Every frame is updated; only every drawEvery-th is drawn and presented (the long
  // soak lifts the frame pace this way, with the pictures still drawn now and then).
  int drawEvery = 1;
  bool started = false;  // every service started

  explicit GameRun(unsigned seed, bool display = true, const char* dataDir = nullptr);
  ~GameRun();
  GameRun(const GameRun&) = delete;
  GameRun& operator=(const GameRun&) = delete;

  void Step();
  void Run(int frames);
  // Steps until `done` holds after a step; false when `limit` steps did not get there.
  bool RunUntil(const std::function<bool()>& done, int limit);
  // Presses the controls for one step, then lets them go for one.
  void Tap(int player, std::initializer_list<int> controls);
  // The scene and both fighters of the match (zeros before it is built).
  TraceRow Row() const;

 private:
  platform::Window* window_ = nullptr;
  std::string previousDir_;
};

}  // namespace replay
