// The Moves table of README.md, played. Each row's keys are entered the way the README
// tells a player to, for player 1 and for player 2 (forward and back mirrored), both
// briskly and spread out to the time the row allows; they must start that row's move in
// the frame of the last key and not before. A super move starts only with meat in stock
// and spends one; the other moves start with or without meat.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "fighter/hit_effects.h"
#include "fighters/blue_fighter.h"
#include "fighters/green_fighter.h"
#include "fighters/pink_fighter.h"
#include "fighters/red_fighter.h"
#include "fighters/yellow_fighter.h"
#include "replay.h"

namespace {

// Toward and away from the opponent, whichever side the player fights from.
constexpr int FORWARD = -1;
constexpr int BACK = -2;
// Blue's super has no state of its own: the power-up is the move.
constexpr int POWER_UP = -1;
// The game's 8 ms pace.
constexpr int FRAMES_PER_SECOND = 125;
// Keys entered briskly: one every 6 frames (48 ms), each tap down for 2.
constexpr int BRISK_GAP = 6;
constexpr int TAP_FRAMES = 2;
// A key let go for a single frame and pressed again is not pushed again: it reads as
// let go until it has been seen up twice.
constexpr int UP_FRAMES = 2;

// What the README's move names are in the game.
struct Move {
  const char* boxer;
  const char* name;
  int substate;
  bool super;
};
constexpr Move MOVES[] = {
    {"red", "Hop", RED_JUMP, false},
    {"red", "Step-back rush", RED_RUSH, false},
    {"red", "Whirlwind", RED_SPIN, false},
    {"red", "Hammer", RED_OROSI, false},
    {"red", "Combination (super)", RED_COMBO, true},
    {"blue", "Ducking lunge", BLUE_LUNGE, false},
    {"blue", "Jab flurry", BLUE_RAPID_JAB, false},
    {"blue", "Counter stance", BLUE_JYO, false},
    {"blue", "Guarded slide", BLUE_YOGA, false},
    {"blue", "Power-up (super)", POWER_UP, true},
    {"green", "Spring-back straight", GREEN_LOW_STRAIGHT, false},
    {"green", "Stepping straight", GREEN_HIGH_STRAIGHT, false},
    {"green", "Long jab", GREEN_FJAB, false},
    {"green", "Shove", GREEN_PUSH, false},
    {"green", "Tornado (super)", GREEN_TORNADO, true},
    {"yellow", "Wind-up straight", YELLOW_RAPID_STRAIGHT, false},
    {"yellow", "Double blow", YELLOW_DOUBLE, false},
    {"yellow", "Turning charge", YELLOW_TURN, false},
    {"yellow", "Guarded dash", YELLOW_MOUDASH, false},
    {"yellow", "Flurry (super)", YELLOW_KYOUDA, true},
    {"pink", "Close punch", PINK_REGENT, false},
    {"pink", "Rocket hand", PINK_ROCKET, false},
    {"pink", "Glow", PINK_MIST, false},
    {"pink", "Charge", PINK_MEGANE, false},
    {"pink", "Car (super)", PINK_CAR_SUPER, true},
};

const Move* FindMove(const std::string& boxer, const std::string& name) {
  for (const Move& m : MOVES) {
    if (boxer == m.boxer && name == m.name) return &m;
  }
  return nullptr;
}

// ---------------------------------------------------------------------------------
// The README's table.

struct Row {
  int line;
  std::string boxer;  // an empty cell keeps the boxer of the row above
  std::string move;
  std::vector<std::string> commands;  // each `...` of the keys cell
  std::string time;
};

std::string Trim(const std::string& s) {
  const auto first = s.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

std::vector<std::string> Cells(const std::string& line) {
  std::vector<std::string> cells;
  std::stringstream in(line.substr(1));  // past the leading |
  for (std::string cell; std::getline(in, cell, '|');) cells.push_back(Trim(cell));
  return cells;
}

// The rows of the table under "## Moves", past its header and rule.
std::vector<Row> MovesTable() {
  std::ifstream in(ZENDRY_SOURCE_DIR "/README.md");
  std::vector<Row> rows;
  bool inSection = false;
  int tableLines = 0;
  std::string boxer;
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    if (line.rfind("## ", 0) == 0) inSection = line == "## Moves";
    if (!inSection || line.empty() || line[0] != '|' || ++tableLines <= 2) continue;
    const std::vector<std::string> c = Cells(line);
    if (c.size() != 5) {
      ADD_FAILURE() << "README line " << number << " has " << c.size() << " cells";
      continue;
    }
    if (!c[0].empty()) boxer = c[0];
    Row row{number, boxer, c[1], {}, c[3]};
    static const std::regex code("`([^`]*)`");
    for (std::sregex_iterator m(c[2].begin(), c[2].end(), code), end; m != end; ++m) {
      row.commands.push_back((*m)[1]);
    }
    rows.push_back(row);
  }
  return rows;
}

int Frames(double seconds) {
  return static_cast<int>(std::ceil(seconds * FRAMES_PER_SECOND - 1e-9));
}

// ---------------------------------------------------------------------------------
// A command as a player enters it: "down, down, C", "hold down for 0.5 s, up, B",
// "down+back+B".

struct Step {
  std::vector<int> controls;  // down together
  bool hold = false;          // kept down until the command is done or names it again
  int holdFrames = 0;         // "for T s": the next key comes after that time
};

int Control(const std::string& word) {
  static const std::pair<const char*, int> WORDS[] = {
      {"up", INPUT_UP},     {"down", INPUT_DOWN}, {"left", INPUT_LEFT}, {"right", INPUT_RIGHT},
      {"forward", FORWARD}, {"back", BACK},       {"A", INPUT_A},       {"B", INPUT_B},
      {"C", INPUT_C},       {"D", INPUT_D}};
  for (auto [w, control] : WORDS) {
    if (word == w) return control;
  }
  ADD_FAILURE() << "no key named \"" << word << "\"";
  return INPUT_D;
}

std::vector<Step> Steps(const std::string& command) {
  static const std::regex step(R"((hold )?([^ ]+)(?: for ([0-9.]+) s)?)");
  std::vector<Step> steps;
  std::stringstream in(command);
  for (std::string text; std::getline(in, text, ',');) {
    std::smatch m;
    text = Trim(text);
    if (!std::regex_match(text, m, step)) {
      ADD_FAILURE() << "cannot read the step \"" << text << "\"";
      continue;
    }
    Step s;
    s.hold = m[1].matched;
    if (m[3].matched) s.holdFrames = Frames(std::stod(m[3]));
    std::stringstream keys(m[2]);
    for (std::string key; std::getline(keys, key, '+');) s.controls.push_back(Control(key));
    steps.push_back(s);
  }
  return steps;
}

// ---------------------------------------------------------------------------------
// When the keys come.

struct Pace {
  const char* name;
  enum Kind { BRISK, WITHIN, EACH_WITHIN, NO_HURRY } kind;
  int frames = 0;  // WITHIN: first to last key at most; EACH_WITHIN: between two keys
};

// The brisk pace, and the pace the row's time allows: "no hurry" (a second between
// keys), "each key within T s of the one before", "within T s" (first to last key), each
// of the last two taken just under T ("within 0.2 s" is 24 frames of 8 ms, not 25).
// Other times ("as fast as you can") have only the brisk pace.
std::vector<Pace> Paces(const std::string& time) {
  std::vector<Pace> paces = {{"brisk", Pace::BRISK}};
  static const std::regex each(R"(^each key within ([0-9.]+) s)");
  static const std::regex within(R"(^within ([0-9.]+) s)");
  std::smatch m;
  if (time.find("no hurry") != std::string::npos) {
    paces.push_back({"a second between keys", Pace::NO_HURRY, FRAMES_PER_SECOND});
  } else if (std::regex_search(time, m, each)) {
    paces.push_back(
        {"each key at the last moment", Pace::EACH_WITHIN, Frames(std::stod(m[1])) - 1});
  } else if (std::regex_search(time, m, within)) {
    paces.push_back({"spread over the time", Pace::WITHIN, Frames(std::stod(m[1])) - 1});
  }
  return paces;
}

// The frame in which each step's keys go down, the first in frame 0.
std::vector<int> Starts(const std::vector<Step>& steps, const Pace& pace) {
  int timed = 0, untimed = 0;
  for (std::size_t i = 0; i + 1 < steps.size(); ++i) {
    if (steps[i].holdFrames > 0) {
      timed += steps[i].holdFrames;
    } else {
      ++untimed;
    }
  }
  std::vector<int> starts = {0};
  int k = 0;  // untimed gaps so far
  for (std::size_t i = 0; i + 1 < steps.size(); ++i) {
    int gap = BRISK_GAP;
    if (pace.kind == Pace::NO_HURRY || pace.kind == Pace::EACH_WITHIN) gap = pace.frames;
    if (pace.kind == Pace::WITHIN && untimed > 0) {
      // The untimed gaps share what the timed holds leave of the time.
      const int budget = pace.frames - timed;
      gap = budget * (k + 1) / untimed - budget * k / untimed;
    }
    if (steps[i].holdFrames > 0) {
      gap = steps[i].holdFrames + (pace.kind == Pace::NO_HURRY ? pace.frames : 0);
    } else {
      ++k;
    }
    EXPECT_GE(gap, TAP_FRAMES + UP_FRAMES) << "keys too close to let go in between";
    starts.push_back(starts.back() + gap);
  }
  return starts;
}

// The controls down in each frame; the last frame is the one of the last key.
std::vector<std::vector<int>> Script(const std::vector<Step>& steps, const Pace& pace) {
  const std::vector<int> starts = Starts(steps, pace);
  std::vector<std::vector<int>> frames(starts.back() + 1);
  for (std::size_t i = 0; i < steps.size(); ++i) {
    for (int control : steps[i].controls) {
      int end = starts[i] + TAP_FRAMES;
      if (steps[i].hold) {
        // Down until the command is done, or let go in time to press it again.
        end = static_cast<int>(frames.size());
        for (std::size_t j = i + 1; j < steps.size(); ++j) {
          const std::vector<int>& later = steps[j].controls;
          if (std::find(later.begin(), later.end(), control) != later.end()) {
            end = starts[j] - UP_FRAMES;
            break;
          }
        }
      }
      for (int f = starts[i]; f < end && f < static_cast<int>(frames.size()); ++f) {
        frames[f].push_back(control);
      }
    }
  }
  return frames;
}

// ---------------------------------------------------------------------------------
// The keys in a duel of two boxers of the row's class.

struct Outcome {
  bool before = false;   // the move ran before the last key
  bool started = false;  // it runs after the last key's frame
  int state = 0, substate = 0;
  int stockAfter = 0;  // once the move has had time to run
};

template <class F>
bool Running(const F& f, int substate) {
  if constexpr (std::is_same_v<F, BlueFighter>) {
    if (substate == POWER_UP) return f.poweredUp;
  }
  return f.state == STATE_SPECIAL && f.substate == substate;
}

template <class F>
Outcome Enter(int player, int stock, int substate, const std::vector<std::vector<int>>& script) {
  g_effects = HitEffects{};
  replay::Duel<F, F> duel;
  F& f = player == 0 ? duel.p1 : duel.p2;
  f.stock = stock;
  Outcome o;
  for (const std::vector<int>& held : script) {
    o.before = o.before || Running(f, substate);
    duel.controls.ReleaseAll(player);
    for (int c : held)
      duel.controls.Set(player, {c == FORWARD ? f.ForwardKey() : c == BACK ? f.BackKey() : c});
    duel.Step();
  }
  o.started = Running(f, substate);
  o.state = f.state;
  o.substate = f.substate;
  duel.controls.ReleaseAll(player);
  duel.Run(2 * FRAMES_PER_SECOND);
  o.stockAfter = f.stock;
  g_effects = HitEffects{};
  return o;
}

Outcome EnterFor(const std::string& boxer, int player, int stock, int substate,
                 const std::vector<std::vector<int>>& script) {
  if (boxer == "red") return Enter<RedFighter>(player, stock, substate, script);
  if (boxer == "blue") return Enter<BlueFighter>(player, stock, substate, script);
  if (boxer == "green") return Enter<GreenFighter>(player, stock, substate, script);
  if (boxer == "yellow") return Enter<YellowFighter>(player, stock, substate, script);
  return Enter<PinkFighter>(player, stock, substate, script);
}

// Every boxer's five moves are rows of the table, each once, with keys to enter and the
// last of them the super.
TEST(ReadmeMoves, TheTableHasEveryBoxersFiveMoves) {
  const std::vector<Row> rows = MovesTable();
  ASSERT_EQ(rows.size(), std::size(MOVES));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE("README line " + std::to_string(rows[i].line));
    EXPECT_EQ(rows[i].boxer, MOVES[i].boxer);
    EXPECT_EQ(rows[i].move, MOVES[i].name);
    EXPECT_FALSE(rows[i].commands.empty());
  }
}

// Each row's keys start its move in the frame of the last key, for either player, brisk
// or at the time the row allows; a super only with meat, spending one.
TEST(ReadmeMoves, EachRowsKeysStartItsMove) {
  for (const Row& row : MovesTable()) {
    const Move* move = FindMove(row.boxer, row.move);
    if (!move) {
      ADD_FAILURE() << "README line " << row.line << ": no move " << row.boxer << " \"" << row.move
                    << "\"";
      continue;
    }
    for (const std::string& command : row.commands) {
      const std::vector<Step> steps = Steps(command);
      for (const Pace& pace : Paces(row.time)) {
        const std::vector<std::vector<int>> script = Script(steps, pace);
        for (int player : {0, 1}) {
          for (int stock : move->super ? std::vector<int>{1, 0} : std::vector<int>{0, 2}) {
            std::ostringstream where;
            where << "README line " << row.line << ", " << row.boxer << " " << row.move << ": `"
                  << command << "`, " << pace.name << ", player " << player + 1 << ", stock "
                  << stock;
            SCOPED_TRACE(where.str());
            const Outcome o = EnterFor(row.boxer, player, stock, move->substate, script);
            EXPECT_FALSE(o.before);
            if (move->super && stock == 0) {
              EXPECT_FALSE(o.started) << "a super without meat";
              continue;
            }
            EXPECT_TRUE(o.started) << "state " << o.state << "/" << o.substate;
            EXPECT_EQ(o.stockAfter, move->super ? stock - 1 : stock);
          }
        }
      }
    }
  }
}

}  // namespace
