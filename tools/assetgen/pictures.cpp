// Scene pictures: title, select, loading, result, the ring, the HUD overlay,
// captions, shutter panels and the stage items.
#include <cmath>
#include <utility>
#include <vector>

#include "assetgen.h"

namespace assetgen {
namespace {

const Colour kInk = Rgb(28, 22, 30);
const Colour kWhite = Rgb(255, 255, 255);

using Draw = std::function<void(cairo_t*)>;

void AddPng(std::vector<Job>& jobs, const std::string& name, int w, int h, bool alpha, Draw draw) {
  jobs.push_back({name, [=](const std::string& path) {
                    Canvas canvas(w, h, alpha);
                    draw(canvas.cr());
                    return canvas.WritePng(path);
                  }});
}

// ---- the ring -------------------------------------------------------------

void Arena(cairo_t* cr, double floorY) {
  VerticalGradient(cr, 0, 0, 640, floorY, Rgb(20, 14, 40), Rgb(70, 40, 80));
  // crowd: rows of heads fading into the dark
  Noise noise(77);
  for (int row = 0; row < 9; ++row) {
    const double y = 120 + row * 22;
    for (int i = 0; i < 40; ++i) {
      const double x = i * 17 + (row % 2) * 8 + noise.Signed() * 3;
      const double shade = 0.25 + 0.05 * row + noise.Uniform() * 0.15;
      const double hy = y + noise.Signed() * 3;
      Ellipse(cr, x, hy + 13, 11, 8);
      cairo_set_source_rgba(cr, shade * 0.6, shade * 0.45, shade * 0.75, 1);
      cairo_fill(cr);
      Ellipse(cr, x, hy, 7, 8);
      cairo_set_source_rgba(cr, shade * 0.9, shade * 0.7, shade, 1);
      cairo_fill(cr);
    }
  }
  // spotlights
  for (int i = 0; i < 3; ++i) {
    cairo_move_to(cr, 120 + i * 200, 0);
    cairo_line_to(cr, 40 + i * 220, floorY);
    cairo_line_to(cr, 200 + i * 220, floorY);
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, 1, 1, 0.85, 0.07);
    cairo_fill(cr);
  }
}

void RingFloor(cairo_t* cr, double floorY) {
  // apron and canvas in perspective
  VerticalGradient(cr, 0, floorY, 640, 480 - floorY, Rgb(150, 170, 200), Rgb(200, 214, 232));
  cairo_set_line_width(cr, 2);
  for (int i = -8; i <= 8; ++i) {
    cairo_move_to(cr, 320 + i * 40, floorY);
    cairo_line_to(cr, 320 + i * 90, 480);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.15);
    cairo_stroke(cr);
  }
  // posts and ropes behind the fighters
  for (double x : {14.0, 626.0}) {
    RoundedRect(cr, x - 9, floorY - 150, 18, 160, 4);
    FillStroke(cr, Rgb(200, 200, 210), kInk, 2);
  }
  const Colour ropes[] = {Rgb(220, 50, 50), Rgb(245, 245, 245), Rgb(50, 80, 220)};
  for (int i = 0; i < 3; ++i) {
    const double y = floorY - 130 + i * 42;
    cairo_move_to(cr, 14, y);
    cairo_curve_to(cr, 200, y + 8, 440, y + 8, 626, y);
    SetColour(cr, kInk);
    cairo_set_line_width(cr, 8);
    cairo_stroke_preserve(cr);
    SetColour(cr, ropes[i]);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
  }
}

void Background(cairo_t* cr) {
  Arena(cr, 370);
  RingFloor(cr, 370);
}

// ---- the head-up display -----------------------------------------------------

// Where the fight display writes over the gauge (screen pixels; the picture is drawn
// at its own size at the origin). Player 1's side; player 2's is its mirror image.
// Names: 30-pixel lines from y 15, centred on x 81 and up to 210 wide, so the longest
// run from past the screen's edge to x 187. Hit points: 50-pixel lines from y 47 in x
// 47..152. The frame rate: a 72-pixel line centred at the top, three digits wide.
constexpr double kNameTop = 6, kNameBottom = 46, kNameEnd = 212, kNameSlant = 14;
constexpr double kPercentLeft = 36, kPercentRight = 164, kPercentBottom = 97;
constexpr double kFigureLeft = 246, kFigureRight = 394, kFigureBottom = 74;

// A player's half of the HUD, drawn for player 1 (mirror it for player 2). The name
// plate is near black, the one ground on which all five name colours read, pure blue
// too; the hit-point plate below it is light for the black digits.
void GaugeSide(cairo_t* cr, const Colour& accent) {
  // the places of the two meat icons (x 145..261), under the plates
  for (int i = 0; i < 2; ++i) {
    Ellipse(cr, 177 + i * 52, 55, 22, 22);
    FillStroke(cr, Rgb(0, 0, 0, 0.35), Rgb(255, 255, 255, 0.25), 1.5);
  }
  // hit points: a light card hanging below the name, its top hidden under it
  RoundedRect(cr, kPercentLeft, kNameBottom - 10, kPercentRight - kPercentLeft,
              kPercentBottom - (kNameBottom - 10), 10);
  FillStroke(cr, Rgb(248, 244, 232), kInk, 3);
  // name: a slanted bar from beyond the screen's edge, edged in the player's colour
  const double foot = kNameEnd - kNameSlant;
  auto topAndSlant = [&] {
    cairo_move_to(cr, -8, kNameTop);
    cairo_line_to(cr, kNameEnd, kNameTop);
    cairo_line_to(cr, foot, kNameBottom);
  };
  cairo_new_path(cr);
  topAndSlant();
  cairo_line_to(cr, -8, kNameBottom);
  cairo_close_path(cr);
  SetColour(cr, Rgb(12, 10, 18));
  cairo_fill(cr);
  topAndSlant();
  SetColour(cr, accent);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  // a thinner seam along the bottom, within the two rows between the name's line and
  // the hit points' line
  cairo_move_to(cr, -8, kNameBottom);
  cairo_line_to(cr, foot, kNameBottom);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
}

void Gauge(cairo_t* cr) {
  VerticalGradient(cr, 0, 0, 640, 96, Rgb(30, 30, 50, 0.85), Rgb(30, 30, 50, 0.0));
  const Colour p1 = Rgb(220, 40, 40), p2 = Rgb(40, 90, 230);
  GaugeSide(cr, p1);
  cairo_save(cr);
  cairo_translate(cr, 640, 0);
  cairo_scale(cr, -1, 1);
  GaugeSide(cr, p2);
  cairo_restore(cr);
  // player tags beside the hit-point cards
  const struct {
    const char* text;
    double x;
    Colour colour;
  } tags[] = {{"1P", 18, p1}, {"2P", 622, p2}};
  for (const auto& tag : tags) {
    RoundedRect(cr, tag.x - 15, 56, 30, 20, 5);
    FillStroke(cr, tag.colour, kInk, 2);
    Text(cr, tag.text, tag.x, 72, 15, kWhite, Align::Centre, 0, kInk, true);
  }
  // the frame rate's plate: plain and light, hanging from the top like a round timer
  RoundedRect(cr, kFigureLeft, -20, kFigureRight - kFigureLeft, kFigureBottom + 20, 12);
  FillStroke(cr, Rgb(248, 244, 232), kInk, 3);
  cairo_move_to(cr, kFigureLeft + 14, kFigureBottom - 3);
  cairo_line_to(cr, kFigureRight - 14, kFigureBottom - 3);
  SetColour(cr, Rgb(250, 200, 40));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  // the VS mark on a tab below it (the picture's rows from 100 down stay clear)
  RoundedRect(cr, 296, kFigureBottom - 2, 48, 24, 8);
  FillStroke(cr, Rgb(250, 200, 40), kInk, 2.5);
  Text(cr, "VS", 320, kFigureBottom + 16, 18, kWhite, Align::Centre, 2, kInk, true);
}

// ---- captions ---------------------------------------------------------------

void Caption(cairo_t* cr, const std::string& text, const Colour& colour, bool leftHalf) {
  cairo_rectangle(cr, leftHalf ? 0 : 256, 0, 256, 128);
  cairo_clip(cr);
  Text(cr, text, 256, 100, 100, kWhite, Align::Centre, 6, colour, true);
  cairo_reset_clip(cr);
}

// ---- shutter ---------------------------------------------------------------

// The four panels together make one picture; each file holds its quarter in its
// top-left 320x240, the rest transparent.
void ShutterQuarter(cairo_t* cr, int quarter) {
  cairo_rectangle(cr, 0, 0, 320, 240);
  cairo_clip(cr);
  cairo_translate(cr, -(quarter % 2) * 320.0, -(quarter / 2) * 240.0);
  VerticalGradient(cr, 0, 0, 640, 480, Rgb(120, 20, 30), Rgb(40, 10, 30));
  for (int i = -20; i < 40; ++i) {
    cairo_move_to(cr, i * 32, 0);
    cairo_line_to(cr, i * 32 + 480, 480);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.05);
    cairo_set_line_width(cr, 10);
    cairo_stroke(cr);
  }
  Ellipse(cr, 320, 240, 150, 150);
  FillStroke(cr, Rgb(250, 200, 40), kInk, 8);
  Ellipse(cr, 320, 240, 124, 124);
  FillStroke(cr, Rgb(40, 20, 40), Rgb(250, 240, 200), 3);
  Text(cr, "zendry", 320, 262, 64, kWhite, Align::Centre, 3, Rgb(200, 30, 40), true);
  cairo_rectangle(cr, 0, 0, 640, 480);
  SetColour(cr, kInk);
  cairo_set_line_width(cr, 6);
  cairo_stroke(cr);
  cairo_move_to(cr, 320, 0);
  cairo_line_to(cr, 320, 480);
  cairo_move_to(cr, 0, 240);
  cairo_line_to(cr, 640, 240);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
}

// ---- full-screen scenes -------------------------------------------------------

void Title(cairo_t* cr) {
  Arena(cr, 380);
  RingFloor(cr, 380);
  const auto& cast = Characters();
  DrawBoxer(cr, cast[0], 0, -10, 150, 1.3, true);
  DrawBoxer(cr, cast[2], 0, 330, 150, 1.3, false);
  // the name
  RoundedRect(cr, 110, 40, 420, 150, 24);
  FillStroke(cr, Rgb(20, 10, 30, 0.8), Rgb(250, 200, 40), 5);
  Text(cr, "zendry", 320, 150, 120, Rgb(255, 230, 90), Align::Centre, 6, Rgb(190, 20, 30), true);
  Text(cr, "BOXING", 320, 180, 26, kWhite, Align::Centre, 2, kInk, true);
}

void TitlePrompt(cairo_t* cr) {
  RoundedRect(cr, 8, 8, 240, 48, 20);
  FillStroke(cr, Rgb(0, 0, 0, 0.55), Rgb(255, 230, 90), 3);
  Text(cr, "PUSH START", 128, 44, 30, kWhite, Align::Centre, 2, Rgb(190, 20, 30), true);
}

void SelectScreen(cairo_t* cr) {
  VerticalGradient(cr, 0, 0, 640, 480, Rgb(30, 40, 90), Rgb(90, 30, 80));
  for (int i = 0; i < 16; ++i) {
    cairo_move_to(cr, i * 48 - 100, 480);
    cairo_line_to(cr, i * 48 + 60, 0);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.04);
    cairo_set_line_width(cr, 18);
    cairo_stroke(cr);
  }
  Text(cr, "CHARACTER SELECT", 320, 58, 40, kWhite, Align::Centre, 3, kInk, true);
  for (int side = 0; side < 2; ++side) {
    const double x = side == 0 ? 40 : 360;
    RoundedRect(cr, x - 4, 86, 264, 264, 14);
    FillStroke(cr, Rgb(255, 255, 255, 0.12), Rgb(250, 200, 40), 3);
    Text(cr, side == 0 ? "1P" : "2P", x + 14, 120, 28,
         side == 0 ? Rgb(255, 90, 90) : Rgb(110, 150, 255), Align::Left, 2, kInk, true);
  }
  Text(cr, "VS", 320, 230, 44, Rgb(255, 230, 90), Align::Centre, 3, kInk, true);
  // the bar the icon strip sits on
  RoundedRect(cr, 56, 362, 528, 80, 16);
  SetColour(cr, Rgb(0, 0, 0, 0.35));
  cairo_fill(cr);
}

void SelectIcons(cairo_t* cr) {
  // five heads, centred under the cursor places (x 202, 261, 320, 379, 437 on screen)
  const double centres[] = {138, 197, 256, 315, 373};
  const auto& cast = Characters();
  for (int i = 0; i < 5; ++i) {
    const double cx = centres[i];
    RoundedRect(cr, cx - 27, 4, 54, 56, 8);
    FillStroke(cr, cast[i].colour, kInk, 3);
    cairo_save(cr);
    RoundedRect(cr, cx - 25, 6, 50, 52, 7);
    cairo_clip(cr);
    DrawBoxer(cr, cast[i], 0, cx - 118 * 1.1 + 2, 36 - 67 * 1.1, 1.1, false);
    cairo_restore(cr);
  }
}

void Cursor(cairo_t* cr, bool second) {
  // drawn at y 338 over the icon strip at y 370: a label and arrow above, and a frame
  // around the whole icon (rows 32..96)
  const Colour c = second ? Rgb(70, 120, 255) : Rgb(255, 70, 70);
  RoundedRect(cr, 3, 33, 58, 62, 8);
  SetColour(cr, kInk);
  cairo_set_line_width(cr, 8);
  cairo_stroke_preserve(cr);
  SetColour(cr, c);
  cairo_set_line_width(cr, 4.5);
  cairo_stroke(cr);
  cairo_move_to(cr, 22, 20);
  cairo_line_to(cr, 42, 20);
  cairo_line_to(cr, 32, 31);
  cairo_close_path(cr);
  FillStroke(cr, c, kInk, 2);
  Text(cr, second ? "2P" : "1P", 32, 18, 18, kWhite, Align::Centre, 2.5, kInk, true);
}

void Portrait(cairo_t* cr, const Character& who) {
  RoundedRect(cr, 4, 4, 248, 248, 16);
  cairo_pattern_t* p = cairo_pattern_create_radial(128, 110, 20, 128, 128, 180);
  cairo_pattern_add_color_stop_rgba(p, 0, who.colour.Lighter(0.6).r, who.colour.Lighter(0.6).g,
                                    who.colour.Lighter(0.6).b, 1);
  cairo_pattern_add_color_stop_rgba(p, 1, who.colour.Darker(0.45).r, who.colour.Darker(0.45).g,
                                    who.colour.Darker(0.45).b, 1);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  SetColour(cr, kInk);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  cairo_save(cr);
  RoundedRect(cr, 6, 6, 244, 244, 14);
  cairo_clip(cr);
  DrawBoxer(cr, who, 0, -60, -10, 1.6, false);
  cairo_restore(cr);
  RoundedRect(cr, 14, 206, 228, 38, 10);
  SetColour(cr, Rgb(0, 0, 0, 0.55));
  cairo_fill(cr);
  Text(cr, who.name, 128, 235, 24, kWhite, Align::Centre, 2, who.colour.Darker(0.5));
}

void PointsChart(cairo_t* cr, const Character& who) {
  // drawn at x -40 on the left and 410 on the right, beside the icon strip (x 175..464
  // on the screen), so the chart keeps to columns 56..215
  RoundedRect(cr, 56, 8, 160, 112, 10);
  FillStroke(cr, Rgb(10, 10, 30, 0.7), who.colour, 3);
  const char* labels[] = {"POWER", "GUARD", "SPEED"};
  const int values[] = {who.power, who.defence, who.speed};
  for (int i = 0; i < 3; ++i) {
    const double y = 30 + i * 32;
    Text(cr, labels[i], 64, y + 6, 15, kWhite, Align::Left);
    for (int k = 0; k < 5; ++k) {
      RoundedRect(cr, 122 + k * 18, y - 7, 14, 14, 3);
      if (k < values[i]) {
        FillStroke(cr, who.colour.Lighter(0.2), kInk, 1.5);
      } else {
        FillStroke(cr, Rgb(255, 255, 255, 0.15), Rgb(255, 255, 255, 0.3), 1);
      }
    }
  }
}

void Loading(cairo_t* cr, int index) {
  const auto& cast = Characters();
  const Character& who = cast[index % 5];
  const Character& other = cast[(index + 2) % 5];
  VerticalGradient(cr, 0, 0, 640, 480, who.colour.Darker(0.35), Rgb(10, 10, 20));
  // a big emblem and a scene that differs from picture to picture
  for (int i = 0; i < 12; ++i) {
    const double a = i * M_PI / 6 + index * 0.2;
    cairo_move_to(cr, 320, 230);
    cairo_line_to(cr, 320 + 700 * std::cos(a), 230 + 700 * std::sin(a));
    cairo_line_to(cr, 320 + 700 * std::cos(a + 0.2), 230 + 700 * std::sin(a + 0.2));
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.05);
    cairo_fill(cr);
  }
  const int pose = (index / 5) % 3;
  if (index % 2 == 0) {
    DrawBoxer(cr, who, pose, 120, 40, 1.5, false);
  } else {
    DrawBoxer(cr, who, pose, 20, 60, 1.4, true);
    DrawBoxer(cr, other, 0, 300, 60, 1.4, false);
  }
  RoundedRect(cr, 0, 400, 640, 80, 0);
  SetColour(cr, Rgb(0, 0, 0, 0.6));
  cairo_fill(cr);
  Text(cr, "NOW LOADING...", 620, 452, 34, kWhite, Align::Right, 2, who.colour.Darker(0.5), true);
  Text(cr, who.name, 24, 452, 28, who.colour.Lighter(0.3), Align::Left, 2, kInk);
}

void Win(cairo_t* cr, const Character& who) {
  VerticalGradient(cr, 0, 0, 640, 480, who.colour.Lighter(0.3), who.colour.Darker(0.3));
  for (int i = 0; i < 24; ++i) {
    const double a = i * M_PI / 12;
    cairo_move_to(cr, 400, 240);
    cairo_line_to(cr, 400 + 800 * std::cos(a), 240 + 800 * std::sin(a));
    cairo_line_to(cr, 400 + 800 * std::cos(a + 0.13), 240 + 800 * std::sin(a + 0.13));
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.12);
    cairo_fill(cr);
  }
  DrawBoxer(cr, who, 1, 220, 20, 1.75, false);
  Text(cr, "WIN!", 200, 170, 120, Rgb(255, 240, 90), Align::Centre, 6, kInk, true);
  RoundedRect(cr, 20, 380, 360, 70, 14);
  SetColour(cr, Rgb(0, 0, 0, 0.55));
  cairo_fill(cr);
  Text(cr, who.name, 200, 428, 36, kWhite, Align::Centre, 2, who.colour.Darker(0.4));
}

// ---- stage items --------------------------------------------------------------

void Car(cairo_t* cr) {
  cairo_translate(cr, 0, -12);
  // facing left, the way it drives; the body keeps to rows 54..186, which are on
  // the screen where the stage draws it (y 284)
  cairo_new_path(cr);
  cairo_move_to(cr, 20, 170);
  cairo_line_to(cr, 24, 130);
  cairo_curve_to(cr, 40, 116, 90, 112, 130, 110);
  cairo_line_to(cr, 180, 70);
  cairo_line_to(cr, 360, 66);
  cairo_line_to(cr, 420, 110);
  cairo_curve_to(cr, 470, 114, 496, 124, 496, 150);
  cairo_line_to(cr, 494, 172);
  cairo_close_path(cr);
  FillStroke(cr, Rgb(240, 120, 160), kInk, 4);
  // windows
  cairo_move_to(cr, 150, 110);
  cairo_line_to(cr, 188, 80);
  cairo_line_to(cr, 262, 78);
  cairo_line_to(cr, 262, 110);
  cairo_close_path(cr);
  cairo_move_to(cr, 276, 110);
  cairo_line_to(cr, 276, 78);
  cairo_line_to(cr, 352, 78);
  cairo_line_to(cr, 396, 110);
  cairo_close_path(cr);
  FillStroke(cr, Rgb(170, 220, 250), kInk, 3);
  cairo_move_to(cr, 24, 140);
  cairo_line_to(cr, 494, 140);
  SetColour(cr, Rgb(255, 255, 255, 0.7));
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  // lights
  Ellipse(cr, 30, 128, 8, 6);
  FillStroke(cr, Rgb(255, 250, 180), kInk, 2);
  RoundedRect(cr, 484, 124, 12, 12, 3);
  FillStroke(cr, Rgb(230, 40, 40), kInk, 2);
  for (double x : {110.0, 400.0}) {
    Ellipse(cr, x, 170, 28, 28);
    FillStroke(cr, Rgb(40, 40, 44), kInk, 3);
    Ellipse(cr, x, 170, 12, 12);
    FillStroke(cr, Rgb(200, 200, 210), kInk, 2);
  }
  // dust behind
  for (int i = 0; i < 4; ++i) {
    Ellipse(cr, 466 + i * 12, 186 - i * 6, 10 + i * 3, 8 + i * 2);
    SetColour(cr, Rgb(220, 210, 190, 0.6 - i * 0.1));
    cairo_fill(cr);
  }
}

void Meat(cairo_t* cr) {
  // a leg of meat on the bone inside the 42x42 box at (11, 11)
  cairo_save(cr);
  cairo_translate(cr, 32, 32);
  cairo_rotate(cr, -0.6);
  RoundedRect(cr, 6, -4, 22, 8, 3);
  FillStroke(cr, Rgb(250, 245, 230), kInk, 2);
  Ellipse(cr, 28, -5, 5, 5);
  Ellipse(cr, 28, 5, 5, 5);
  FillStroke(cr, Rgb(250, 245, 230), kInk, 2);
  Ellipse(cr, -5, 0, 17, 14);
  FillStroke(cr, Rgb(190, 80, 50), kInk, 2.5);
  Ellipse(cr, -9, -5, 6, 3.5);
  SetColour(cr, Rgb(240, 160, 120));
  cairo_fill(cr);
  cairo_restore(cr);
}

void FlowerPot(cairo_t* cr) {
  // the pot's 64x117 box starts at (30, 3)
  for (int i = 0; i < 3; ++i) {
    const double x = 46 + i * 16, top = 14 + (i % 2) * 10;
    cairo_move_to(cr, 62, 62);
    cairo_curve_to(cr, 62, 40, x, 40, x, top + 10);
    SetColour(cr, Rgb(40, 140, 50));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    const Colour petals[] = {Rgb(250, 80, 120), Rgb(250, 210, 60), Rgb(160, 90, 240)};
    for (int k = 0; k < 5; ++k) {
      const double a = k * 2 * M_PI / 5;
      Ellipse(cr, x + 8 * std::cos(a), top + 8 * std::sin(a), 6, 6);
      FillStroke(cr, petals[i], kInk, 1.5);
    }
    Ellipse(cr, x, top, 4.5, 4.5);
    FillStroke(cr, Rgb(255, 240, 120), kInk, 1.5);
  }
  cairo_move_to(cr, 34, 62);
  cairo_line_to(cr, 90, 62);
  cairo_line_to(cr, 82, 118);
  cairo_line_to(cr, 42, 118);
  cairo_close_path(cr);
  FillStroke(cr, Rgb(200, 100, 50), kInk, 3);
  RoundedRect(cr, 30, 56, 64, 14, 4);
  FillStroke(cr, Rgb(220, 120, 70), kInk, 3);
}

void Warning(cairo_t* cr) {
  // a warning sign over the falling item (its centre is about 150 px in)
  cairo_move_to(cr, 150, 12);
  cairo_line_to(cr, 204, 106);
  cairo_line_to(cr, 96, 106);
  cairo_close_path(cr);
  FillStroke(cr, Rgb(255, 220, 40), kInk, 6);
  Text(cr, "!", 150, 98, 70, kInk, Align::Centre, 0, kInk, true);
}

void Spark(cairo_t* cr, int frame) {
  // white so that the game's tint gives each fighter's spark colour
  const double r = 28 + frame * 16;
  Star(cr, 64, 64, r, r * 0.35, 8, frame * 0.2);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.95 - frame * 0.15);
  cairo_fill(cr);
  Ellipse(cr, 64, 64, r * 0.45, r * 0.45);
  cairo_set_source_rgba(cr, 1, 1, 1, 1);
  cairo_fill(cr);
  if (frame > 0) {
    Ellipse(cr, 64, 64, r * 0.9, r * 0.9);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.6);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
  }
}

void RocketHand(cairo_t* cr, int index) {
  // flies left with its flame behind; the fist keeps to columns 10..49 from row 60
  // (rows 60..102, or 60..160 when powered, the power shown as a blazing aura)
  const bool powered = index >= 2;
  const double cy = powered ? 110 : 81;
  const double flicker = (index % 2) ? 1.0 : 0.8;
  const Colour pink = CharacterByWord("pink").colour;
  if (powered) {
    cairo_pattern_t* p = cairo_pattern_create_radial(30, cy, 6, 30, cy, 50);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 0.8, 0.9);
    cairo_pattern_add_color_stop_rgba(p, 0.6, 1, 0.5, 0.2, 0.6);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.3, 0.1, 0.0);
    Ellipse(cr, 32, cy, 32, 50);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
  }
  const Colour flames[] = {Rgb(255, 110, 30, 0.9), Rgb(255, 200, 40, 0.95),
                           Rgb(255, 250, 210, 1.0)};
  for (int i = 0; i < 3; ++i) {
    const double h = (powered ? 18 : 12) - i * 4;
    cairo_move_to(cr, 40, cy - h);
    cairo_curve_to(cr, 50, cy - h, 64 * flicker + 2, cy - h * 0.4, 64, cy);
    cairo_curve_to(cr, 64 * flicker + 2, cy + h * 0.4, 50, cy + h, 40, cy + h);
    cairo_close_path(cr);
    SetColour(cr, flames[i]);
    cairo_fill(cr);
  }
  const double r = powered ? 20 : 17;
  RoundedRect(cr, 38, cy - r * 0.6, 10, r * 1.2, 3);
  FillStroke(cr, Rgb(250, 250, 245), kInk, 2.5);
  Ellipse(cr, 29, cy, r, r * 0.95);
  FillStroke(cr, powered ? pink.Darker(0.85) : pink, kInk, 3);
  Ellipse(cr, 31, cy + r * 0.55, r * 0.5, r * 0.3);
  FillStroke(cr, pink.Darker(0.75), kInk, 2);
  Ellipse(cr, 24, cy - r * 0.45, r * 0.4, r * 0.22);
  SetColour(cr, Rgb(255, 230, 240));
  cairo_fill(cr);
}

void HitMark(cairo_t* cr) {
  Star(cr, 32, 32, 28, 12, 6, 0);
  FillStroke(cr, Rgb(255, 240, 120), kInk, 2);
}

void Hole(cairo_t* cr, bool right, bool front) {
  // The back part (drawn at y 371) is the dark pit in the canvas, reaching down to
  // y 435; the front part (drawn at y 435, over the fighters) is the torn front edge
  // of the canvas, in the floor's colour, hiding whatever has dropped in.
  if (right) {
    cairo_translate(cr, 64, 0);
    cairo_scale(cr, -1, 1);
  }
  Noise noise(right ? 31 : 17);
  if (!front) {
    cairo_new_path(cr);
    for (int i = 0; i < 20; ++i) {
      const double a = i * M_PI / 10;
      const double r = 1 - noise.Uniform() * 0.12;
      cairo_line_to(cr, 30 + 29 * r * std::cos(a), 44 + 19 * r * std::sin(a));
    }
    cairo_close_path(cr);
    FillStroke(cr, Rgb(12, 8, 16), Rgb(70, 60, 70), 3);
    Ellipse(cr, 30, 50, 18, 9);
    SetColour(cr, Rgb(40, 30, 50));
    cairo_fill(cr);
  } else {
    // the floor's own gradient at y 435..480 (see RingFloor), below a torn edge
    std::vector<std::pair<double, double>> edge;
    for (int i = 0; i <= 8; ++i) {
      edge.push_back({i * 8.0, (i % 2) ? 8 + noise.Uniform() * 6 : 1 + noise.Uniform() * 3});
    }
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 64);
    for (const auto& [x, y] : edge) cairo_line_to(cr, x, y);
    cairo_line_to(cr, 64, 64);
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, 45);
    cairo_pattern_add_color_stop_rgb(p, 0, 179 / 255.0, 196 / 255.0, 219 / 255.0);
    cairo_pattern_add_color_stop_rgb(p, 1, 200 / 255.0, 214 / 255.0, 232 / 255.0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_new_path(cr);
    for (const auto& [x, y] : edge) cairo_line_to(cr, x, y);
    SetColour(cr, Rgb(70, 60, 70));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
  }
}

}  // namespace

void AddPictureJobs(std::vector<Job>& jobs) {
  jobs.push_back({"BG.jpg", [](const std::string& path) {
                    Canvas canvas(640, 480, false);
                    Background(canvas.cr());
                    return canvas.WriteJpeg(path, 90);
                  }});
  AddPng(jobs, "gage.png", 640, 128, true, Gauge);
  AddPng(jobs, "black.png", 640, 480, false, [](cairo_t*) {});
  for (int side = 0; side < 2; ++side) {
    for (int part = 0; part < 2; ++part) {
      const std::string name =
          std::string("hole_") + (side ? "r" : "l") + std::to_string(part + 1) + ".png";
      AddPng(jobs, name, 64, 64, true, [side, part](cairo_t* cr) { Hole(cr, side, part); });
    }
  }
  const struct {
    const char* word;
    const char* text;
    Colour colour;
  } captions[] = {{"ready", "READY", Rgb(40, 90, 220)},
                  {"fight", "FIGHT", Rgb(220, 40, 40)},
                  {"ko", "K.O.", Rgb(200, 30, 30)}};
  for (const auto& c : captions) {
    for (int half = 0; half < 2; ++half) {
      const std::string text = c.text;
      const Colour colour = c.colour;
      AddPng(jobs, std::string(c.word) + std::to_string(half + 1) + ".png", 512, 128, true,
             [text, colour, half](cairo_t* cr) { Caption(cr, text, colour, half == 0); });
    }
  }
  for (int q = 0; q < 4; ++q) {
    AddPng(jobs, "eye" + std::to_string(q + 1) + ".png", 640, 480, true,
           [q](cairo_t* cr) { ShutterQuarter(cr, q); });
  }
  for (int i = 0; i < 12; ++i) {
    AddPng(jobs, "omake" + std::to_string(i + 1) + ".png", 640, 480, false,
           [i](cairo_t* cr) { Loading(cr, i); });
  }
  AddPng(jobs, "car.png", 512, 256, true, Car);
  AddPng(jobs, "meat.png", 64, 64, true, Meat);
  AddPng(jobs, "hati.png", 128, 128, true, FlowerPot);
  AddPng(jobs, "hit.png", 64, 64, true, HitMark);
  for (int i = 0; i < 3; ++i) {
    AddPng(jobs, "effect" + std::to_string(i + 1) + ".png", 128, 128, true,
           [i](cairo_t* cr) { Spark(cr, i); });
  }
  for (int i = 0; i < 4; ++i) {
    AddPng(jobs, "pink_rockethand" + std::to_string(i + 1) + ".png", 64, 256, true,
           [i](cairo_t* cr) { RocketHand(cr, i); });
  }
  AddPng(jobs, "select.png", 640, 480, false, SelectScreen);
  AddPng(jobs, "select_icon.png", 512, 64, true, SelectIcons);
  AddPng(jobs, "cursol1.png", 64, 128, true, [](cairo_t* cr) { Cursor(cr, false); });
  AddPng(jobs, "cursol2.png", 64, 128, true, [](cairo_t* cr) { Cursor(cr, true); });
  for (const Character& who : Characters()) {
    const Character* c = &who;
    AddPng(jobs, std::string("select_") + who.word + ".png", 256, 256, true,
           [c](cairo_t* cr) { Portrait(cr, *c); });
    AddPng(jobs, std::string("win_") + who.word + ".png", 640, 480, false,
           [c](cairo_t* cr) { Win(cr, *c); });
  }
  // red and pink share the first chart (their numbers are the same)
  const struct {
    const char* file;
    const char* word;
  } charts[] = {{"select_pts1.png", "red"},
                {"select_pts2.png", "blue"},
                {"select_pts3.png", "green"},
                {"select_pts4.png", "yellow"}};
  for (const auto& chart : charts) {
    const Character* c = &CharacterByWord(chart.word);
    AddPng(jobs, chart.file, 256, 128, true, [c](cairo_t* cr) { PointsChart(cr, *c); });
  }
  AddPng(jobs, "title_bg.png", 640, 480, false, Title);
  AddPng(jobs, "title_push.png", 256, 64, true, TitlePrompt);
  AddPng(jobs, "!.png", 256, 128, true, Warning);
}

}  // namespace assetgen
