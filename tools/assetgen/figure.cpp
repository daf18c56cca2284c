// Drawing of the articulated boxer.
#include "figure.h"

#include <cmath>
#include <cstring>

namespace assetgen {
namespace {

constexpr double kDeg = M_PI / 180.0;
constexpr double kTorso = 60;   // hip to shoulder
constexpr double kHeadUp = 86;  // hip to head centre
constexpr double kHeadR = 19;
// An arm reaches 76 pixels and a leg 100 before Joint starts stretching them.
constexpr double kUpperArm = 38, kForearm = 38;
constexpr double kThigh = 50, kShin = 50;
constexpr double kGloveR = 19;

const Colour kInk = Rgb(28, 22, 30);
const Colour kSkin = Rgb(240, 196, 150);

struct P {
  double x, y;
};

P Add(P a, P b) { return {a.x + b.x, a.y + b.y}; }
P Scale(P a, double k) { return {a.x * k, a.y * k}; }

// The middle joint of a two-segment limb from `root` to `end`. `bend` +1 turns the
// joint toward the front (knees), -1 toward the back and down (elbows). A target out
// of reach stretches both segments a little, so the end always lands where asked.
P Joint(P root, P end, double l1, double l2, double bend) {
  const double dx = end.x - root.x, dy = end.y - root.y;
  double d = std::sqrt(dx * dx + dy * dy);
  const double base = std::atan2(dy, dx);
  // At or past full reach the joint sits on the straight line at l1/(l1+l2) of the way: a target
  // 100 away with two 38-pixel segments puts the elbow 50 out, each segment drawn 50 long. A
  // target on the root puts the joint on the root.
  if (d >= l1 + l2 || d < 1e-6) {
    const double k = (d < 1e-6) ? 0.5 : l1 / (l1 + l2);
    return {root.x + dx * k, root.y + dy * k};
  }
  // The law of cosines gives the angle at the root between the line to the target and the first
  // segment; clamping keeps rounding from pushing acos out of its domain.
  double c = (l1 * l1 + d * d - l2 * l2) / (2 * l1 * d);
  if (c > 1) c = 1;
  if (c < -1) c = -1;
  // Example: root (0, 0), target (0, 60), both segments 38: c = 3600 / 4560 = 0.79, angle 0.66,
  // base pi/2, and bend -1 gives a = 0.91 and a joint near (23, 30), toward +x, the figure's back.
  const double a = base + bend * std::acos(c);
  return {root.x + l1 * std::cos(a), root.y + l1 * std::sin(a)};
}

// An outlined limb through `count` points, with round ends and joints.
void Limb(cairo_t* cr, const P* points, int count, double width, const Colour& fill) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_move_to(cr, points[0].x, points[0].y);
  for (int i = 1; i < count; ++i) cairo_line_to(cr, points[i].x, points[i].y);
  SetColour(cr, kInk);
  cairo_set_line_width(cr, width + 5);
  cairo_stroke_preserve(cr);
  SetColour(cr, fill);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

void Segment(cairo_t* cr, P a, P b, double width, const Colour& fill) {
  const P points[] = {a, b};
  Limb(cr, points, 2, width, fill);
}

void Limb(cairo_t* cr, P a, P j, P b, double width, const Colour& fill) {
  const P points[] = {a, j, b};
  Limb(cr, points, 3, width, fill);
}

// A boxing glove: round fist turned along the forearm, with a white cuff.
void Glove(cairo_t* cr, P centre, P wrist, const Colour& colour, double r) {
  // Rotating to the wrist-to-centre angle lays local +x along the forearm, so the cuff at negative
  // x sits toward the wrist. For r 19 the fist is about 40 by 36 and the cuff spans x -23.75 to
  // -12.35.
  const double angle = std::atan2(centre.y - wrist.y, centre.x - wrist.x);
  cairo_save(cr);
  cairo_translate(cr, centre.x, centre.y);
  cairo_rotate(cr, angle);
  // cuff
  RoundedRect(cr, -r * 1.25, -r * 0.62, r * 0.6, r * 1.24, 3);
  FillStroke(cr, Rgb(250, 250, 245), kInk, 2.5);
  Ellipse(cr, 0, 0, r * 1.05, r * 0.95);
  FillStroke(cr, colour, kInk, 2.5);
  // thumb
  Ellipse(cr, -r * 0.1, r * 0.55, r * 0.5, r * 0.3);
  FillStroke(cr, colour.Darker(0.85), kInk, 2);
  // An unoutlined highlight on the upper side of the fist.
  Ellipse(cr, r * 0.25, -r * 0.4, r * 0.38, r * 0.22);
  SetColour(cr, colour.Lighter(0.55));
  cairo_fill(cr);
  cairo_restore(cr);
}

void Shoe(cairo_t* cr, P ankle, const Colour& colour) {
  // covers the round end of the shin
  RoundedRect(cr, ankle.x - 19, ankle.y - 9, 31, 18, 6);
  FillStroke(cr, colour.Darker(0.55), kInk, 2.5);
}

void Hair(cairo_t* cr, const Character& who, P head) {
  const std::string word = who.word;
  const double r = kHeadR;
  // Hair is chosen by word, and any word not listed here gets the last branch, the ponytail;
  // DrawFigure calls this before the head for pink so the ponytail lies behind it.
  if (word == "red") {
    // dark hair and a headband whose tails fly behind
    cairo_new_path(cr);
    cairo_arc(cr, head.x, head.y, r + 1, M_PI * 1.05, M_PI * 2.05);
    cairo_close_path(cr);
    FillStroke(cr, Rgb(60, 30, 20), kInk, 2.5);
    cairo_move_to(cr, head.x - r, head.y - 8);
    cairo_line_to(cr, head.x + r, head.y - 8);
    cairo_set_line_width(cr, 7);
    SetColour(cr, Rgb(250, 250, 250));
    cairo_stroke(cr);
    // The headband tails trail toward larger x, behind the figure.
    cairo_move_to(cr, head.x + r - 2, head.y - 8);
    cairo_curve_to(cr, head.x + r + 12, head.y - 14, head.x + r + 18, head.y, head.x + r + 28,
                   head.y - 4);
    cairo_move_to(cr, head.x + r - 2, head.y - 6);
    cairo_curve_to(cr, head.x + r + 10, head.y, head.x + r + 16, head.y + 8, head.x + r + 24,
                   head.y + 8);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
  } else if (word == "blue") {
    // a flat top
    RoundedRect(cr, head.x - r - 1, head.y - r - 9, 2 * r + 4, 20, 4);
    FillStroke(cr, Rgb(30, 30, 60), kInk, 2.5);
  } else if (word == "green") {
    // a cap with its peak forward
    cairo_new_path(cr);
    cairo_arc(cr, head.x + 1, head.y - 3, r + 2, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    FillStroke(cr, who.colour.Darker(0.7), kInk, 2.5);
    // The cap's peak sticks out in front, toward smaller x.
    RoundedRect(cr, head.x - r - 14, head.y - 6, 22, 6, 3);
    FillStroke(cr, who.colour.Darker(0.6), kInk, 2);
  } else if (word == "yellow") {
    // spiky blond hair
    cairo_new_path(cr);
    cairo_move_to(cr, head.x - r, head.y - 2);
    // Spike points are offsets from the head centre; the path starts at the front edge of the head
    // and ends at its back edge, both 2 pixels above the centre.
    const double spikes[][2] = {{-22, -20}, {-12, -16}, {-10, -34}, {0, -20},  {6, -38},
                                {10, -20},  {20, -32},  {18, -14},  {30, -18}, {r, -2}};
    for (auto& s : spikes) cairo_line_to(cr, head.x + s[0], head.y + s[1]);
    cairo_close_path(cr);
    FillStroke(cr, Rgb(250, 220, 60), kInk, 2.5);
  } else {
    // long hair in a ponytail behind
    cairo_new_path(cr);
    cairo_move_to(cr, head.x + r - 4, head.y - 10);
    cairo_curve_to(cr, head.x + r + 20, head.y - 8, head.x + r + 22, head.y + 18, head.x + r + 8,
                   head.y + 34);
    cairo_curve_to(cr, head.x + r + 6, head.y + 16, head.x + r, head.y + 6, head.x + r - 6,
                   head.y + 4);
    cairo_close_path(cr);
    FillStroke(cr, Rgb(200, 70, 130), kInk, 2.5);
    cairo_new_path(cr);
    cairo_arc(cr, head.x, head.y - 1, r + 2, M_PI * 1.0, M_PI * 2.0);
    cairo_close_path(cr);
    FillStroke(cr, Rgb(210, 80, 140), kInk, 2.5);
  }
}

void FaceFeatures(cairo_t* cr, const Pose& pose, P head) {
  // The eye sits 9 pixels in front of the head centre, and all features are drawn in the head's
  // tilted space set up by DrawFigure. A face value not handled below draws no features.
  const double ex = head.x - 9, ey = head.y - 1;
  SetColour(cr, kInk);
  cairo_set_line_width(cr, 2.5);
  switch (pose.face) {
    case FACE_CALM:
      Ellipse(cr, ex, ey, 2.6, 3.4);
      cairo_fill(cr);
      cairo_move_to(cr, ex - 5, ey - 7);
      cairo_line_to(cr, ex + 5, ey - 6);
      cairo_stroke(cr);
      cairo_move_to(cr, head.x - 14, head.y + 10);
      cairo_line_to(cr, head.x - 7, head.y + 10);
      cairo_stroke(cr);
      break;
    case FACE_FIERCE:
      Ellipse(cr, ex, ey, 2.6, 3);
      cairo_fill(cr);
      cairo_move_to(cr, ex - 6, ey - 8);
      cairo_line_to(cr, ex + 5, ey - 4);
      cairo_stroke(cr);
      Ellipse(cr, head.x - 11, head.y + 10, 4, 3);
      cairo_fill(cr);
      break;
    case FACE_HURT:
      cairo_move_to(cr, ex - 4, ey - 4);
      cairo_line_to(cr, ex + 3, ey);
      cairo_line_to(cr, ex - 4, ey + 4);
      cairo_stroke(cr);
      Ellipse(cr, head.x - 12, head.y + 10, 3.5, 5);
      cairo_fill(cr);
      break;
    case FACE_DIZZY:
      cairo_new_path(cr);
      // A 40-point spiral turning 0.45 radians and widening 0.13 pixels per step, about 17.5
      // radians and 5 pixels out at its end.
      for (int i = 0; i < 40; ++i) {
        const double a = i * 0.45, r = i * 0.13;
        cairo_line_to(cr, ex + r * std::cos(a), ey + r * std::sin(a));
      }
      cairo_set_line_width(cr, 1.6);
      cairo_stroke(cr);
      cairo_set_line_width(cr, 2.5);
      cairo_move_to(cr, head.x - 15, head.y + 11);
      cairo_curve_to(cr, head.x - 12, head.y + 8, head.x - 9, head.y + 14, head.x - 6, head.y + 11);
      cairo_stroke(cr);
      break;
    case FACE_OUT:
      cairo_move_to(cr, ex - 4, ey - 4);
      cairo_line_to(cr, ex + 4, ey + 4);
      cairo_move_to(cr, ex + 4, ey - 4);
      cairo_line_to(cr, ex - 4, ey + 4);
      cairo_stroke(cr);
      Ellipse(cr, head.x - 12, head.y + 11, 4, 2.5);
      cairo_fill(cr);
      break;
  }
}

void SpeedLines(cairo_t* cr, double x0, double dir, const Colour& colour) {
  // horizontal streaks trailing from x0 in direction dir
  const double rows[] = {70, 100, 128, 160, 196, 226};
  const double lens[] = {40, 60, 48, 70, 44, 56};
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < 6; ++i) {
    // Odd rows start 8 pixels further along dir: with x0 200 and dir 1 the first streak runs from
    // 200 to 240 and the second from 208 to 268.
    cairo_move_to(cr, x0 + dir * (i % 2) * 8, rows[i]);
    cairo_line_to(cr, x0 + dir * ((i % 2) * 8 + lens[i]), rows[i]);
    SetColour(cr, colour.WithAlpha(0.55));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
  }
}

void Burst(cairo_t* cr, P c, double r, const Colour& colour) {
  // A nine-point star whose inner radius is 0.45 of r, pale yellow with a darker outline in the
  // character's colour.
  Star(cr, c.x, c.y, r, r * 0.45, 9, 0.2);
  FillStroke(cr, Rgb(255, 250, 200, 0.85), colour.Darker(0.8).WithAlpha(0.9), 2);
}

// Three arcs squashed to 0.45 height with radii r, r-10 and r-20, each 1.9 radians long and
// starting 2.1 apart; the squash is undone before stroking. DrawFigure passes hipX * 0.07 as
// start, so hip 130 gives 9.1 and hip 128 gives 8.96, turning the whirl between frames.
void Whirl(cairo_t* cr, P centre, double r, const Colour& colour, double start) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < 3; ++i) {
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, centre.x, centre.y);
    cairo_scale(cr, 1.0, 0.45);
    cairo_arc(cr, 0, 0, r - i * 10, start + i * 2.1, start + i * 2.1 + 1.9);
    cairo_restore(cr);
    SetColour(cr, colour.Lighter(0.4).WithAlpha(0.75));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
  }
}

}  // namespace

void DrawFigure(cairo_t* cr, const Character& who, const Pose& pose) {
  // Paints back to front: effects behind, rear leg and arm, torso and vest, front leg, trunks,
  // head, then the front arm and effects in front. One save/restore around it all hands the
  // caller's transform back.
  cairo_save(cr);
  // EX_TURNED mirrors the whole figure inside its 256-pixel frame.
  if (pose.extras & EX_TURNED) {
    cairo_translate(cr, 256, 0);
    cairo_scale(cr, -1, 1);
  }
  // Spin turns the figure about the hip by degrees, clockwise on screen since y grows downward.
  if (pose.spin != 0) {
    cairo_translate(cr, pose.hipX, pose.hipY);
    cairo_rotate(cr, pose.spin * kDeg);
    cairo_translate(cr, -pose.hipX, -pose.hipY);
  }
  const Colour& colour = who.colour;
  const Colour skin = kSkin;
  const Colour skinBack = kSkin.Darker(0.82);
  const double lean = pose.lean * kDeg;
  // up tilts toward x 0, the front, as lean grows: at 30 degrees it is (-0.5, -0.87) and side is
  // (0.87, -0.5), a quarter turn toward the back.
  const P up = {-std::sin(lean), -std::cos(lean)};
  const P side = {std::cos(lean), -std::sin(lean)};  // toward the back, across the torso
  const P hip = {pose.hipX, pose.hipY};
  // Example: hip (130, 152) with lean 0 puts the shoulder at (130, 92) and the head centre at
  // (130, 66).
  const P shoulder = Add(hip, Scale(up, kTorso));
  const P head = Add(hip, Scale(up, kHeadUp));
  // Front joints sit a few pixels toward the front and back joints toward the back, so each pair
  // of limbs starts apart.
  const P frontShoulder = Add(shoulder, Scale(side, -4));
  const P backShoulder = Add(shoulder, Scale(side, 6));
  const P frontHip = Add(hip, Scale(side, -7));
  const P backHip = Add(hip, Scale(side, 8));

  if (pose.extras & EX_SPEED) SpeedLines(cr, 200, 1, colour);
  if (pose.extras & EX_SPEED_BACK) SpeedLines(cr, 56, -1, colour);
  if (pose.extras & EX_AURA) {
    for (int i = 0; i < 3; ++i) {
      Ellipse(cr, hip.x - 6, hip.y - 30, 72 - i * 10, 112 - i * 12);
      SetColour(cr, colour.Lighter(0.5).WithAlpha(0.18));
      cairo_fill(cr);
    }
  }

  // rear leg and rear arm, shaded as the far side
  const P bf = {pose.bfX, pose.bfY};
  const P bKnee = Joint(backHip, bf, kThigh, kShin, 1);
  Limb(cr, backHip, bKnee, bf, 17, skinBack);
  Shoe(cr, bf, colour);

  const P bg = {pose.bgX, pose.bgY};
  const P bElbow = Joint(backShoulder, bg, kUpperArm, kForearm, -1);
  Limb(cr, backShoulder, bElbow, bg, 13, skinBack);
  // The back glove is darkened to 80 percent to read as the far side.
  Glove(cr, bg, bElbow, colour.Darker(0.8), kGloveR);
  if (pose.extras & EX_CHARGE) {
    for (int i = 0; i < 3; ++i) {
      // Charge rings are stroked circles of radius 24, 29 and 34 around the back glove, fading
      // from alpha 0.45 to 0.21.
      Ellipse(cr, bg.x, bg.y, 24 + i * 5, 24 + i * 5);
      SetColour(cr, Rgb(255, 240, 160, 0.45 - i * 0.12));
      cairo_set_line_width(cr, 3);
      cairo_stroke(cr);
    }
  }

  // torso: a tapering block from the hips up to the shoulders
  cairo_new_path(cr);
  // The torso is 48 wide at the shoulders and 38 at the hips, measured along side so it tilts with
  // the lean.
  const P s1 = Add(shoulder, Scale(side, -24)), s2 = Add(shoulder, Scale(side, 24));
  const P h1 = Add(hip, Scale(side, -19)), h2 = Add(hip, Scale(side, 19));
  cairo_move_to(cr, h1.x, h1.y);
  cairo_curve_to(cr, h1.x + up.x * 30 - side.x * 4, h1.y + up.y * 30 - side.y * 4, s1.x, s1.y + 8,
                 s1.x, s1.y);
  cairo_curve_to(cr, s1.x + up.x * 8, s1.y + up.y * 8, s2.x + up.x * 8, s2.y + up.y * 8, s2.x,
                 s2.y);
  cairo_curve_to(cr, s2.x, s2.y + 8, h2.x + up.x * 30, h2.y + up.y * 30, h2.x, h2.y);
  cairo_close_path(cr);
  FillStroke(cr, skin, kInk, 2.5);
  // a vest in the character's colour over the chest
  cairo_new_path(cr);
  const P v1 = Add(Add(shoulder, Scale(up, -6)), Scale(side, -19));
  const P v2 = Add(Add(shoulder, Scale(up, -6)), Scale(side, 19));
  const P w1 = Add(Add(hip, Scale(up, 22)), Scale(side, -17));
  const P w2 = Add(Add(hip, Scale(up, 22)), Scale(side, 17));
  cairo_move_to(cr, v1.x, v1.y);
  cairo_line_to(cr, v2.x, v2.y);
  cairo_line_to(cr, w2.x, w2.y);
  cairo_line_to(cr, w1.x, w1.y);
  cairo_close_path(cr);
  FillStroke(cr, colour.Lighter(0.25), kInk, 2);

  // front leg
  const P ff = {pose.ffX, pose.ffY};
  const P fKnee = Joint(frontHip, ff, kThigh, kShin, 1);
  Limb(cr, frontHip, fKnee, ff, 18, skin);
  Shoe(cr, ff, colour);

  // trunks with a white waistband
  cairo_save(cr);
  cairo_translate(cr, hip.x, hip.y);
  // Rotating by -lean turns the trunks' local up into the torso's up, so they tilt with it; the
  // 7-pixel white band is their top edge.
  cairo_rotate(cr, -lean);
  RoundedRect(cr, -25, -14, 50, 34, 7);
  FillStroke(cr, colour, kInk, 2.5);
  cairo_rectangle(cr, -25, -14, 50, 7);
  FillStroke(cr, Rgb(250, 250, 250), kInk, 2);
  cairo_move_to(cr, 0, 0);
  cairo_line_to(cr, 0, 18);
  SetColour(cr, colour.Darker(0.6));
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  cairo_restore(cr);

  // neck and head
  Segment(cr, shoulder, Add(shoulder, Scale(up, 14)), 12, skin);
  cairo_save(cr);
  cairo_translate(cr, head.x, head.y);
  // The head tilts 30 percent as far as the torso, plus headTilt; hair, face and glasses all share
  // this turn, undone at the matching restore.
  cairo_rotate(cr, -lean * 0.3 + pose.headTilt * kDeg);
  cairo_translate(cr, -head.x, -head.y);
  // Pink's hair goes before the head so the ponytail lies behind it; every other word's hair goes
  // after the ear, over the head.
  if (std::strcmp(who.word, "pink") == 0) Hair(cr, who, head);
  Ellipse(cr, head.x, head.y, kHeadR, kHeadR + 1);
  FillStroke(cr, skin, kInk, 2.5);
  // ear
  Ellipse(cr, head.x + 5, head.y + 1, 4, 5);
  FillStroke(cr, skin.Darker(0.9), kInk, 1.5);
  if (std::strcmp(who.word, "pink") != 0) {
    Hair(cr, who, head);
  } else {
    // fringe
    cairo_new_path(cr);
    cairo_arc(cr, head.x - 2, head.y - 4, kHeadR - 1, M_PI * 1.05, M_PI * 1.7);
    cairo_line_to(cr, head.x - 4, head.y - 10);
    cairo_close_path(cr);
    FillStroke(cr, Rgb(210, 80, 140), kInk, 2);
  }
  FaceFeatures(cr, pose, head);
  if (pose.extras & EX_GLASSES) {
    RoundedRect(cr, head.x - 19, head.y - 7, 15, 10, 3);
    FillStroke(cr, Rgb(180, 220, 255, 0.8), kInk, 2.5);
    cairo_move_to(cr, head.x - 4, head.y - 3);
    cairo_line_to(cr, head.x + 5, head.y - 2);
    SetColour(cr, kInk);
    cairo_stroke(cr);
    if (pose.extras & EX_GLINT) {
      Star(cr, head.x - 14, head.y - 8, 13, 3, 4, 0.1);
      SetColour(cr, Rgb(255, 255, 255, 0.95));
      cairo_fill(cr);
    }
  }
  cairo_restore(cr);
  // The stars circle above the head outside its rotation; headTilt shifts their angle, so the two
  // piyo frames (tilt 12 and -12) differ.
  if (pose.extras & EX_STARS) {
    for (int i = 0; i < 3; ++i) {
      const double a = i * 2.1 + pose.headTilt * 0.05;
      Star(cr, head.x + 24 * std::cos(a), head.y - 30 + 7 * std::sin(a), 8, 3.5, 5, a);
      FillStroke(cr, Rgb(255, 230, 60), kInk, 1.5);
    }
  }

  // front arm and glove, over everything
  const P fg = {pose.fgX, pose.fgY};
  // EX_REACH draws one straight segment with no elbow and no glove, so the arm can run off the
  // frame for DrawReachOverlay to continue.
  if (pose.extras & EX_REACH) {
    Segment(cr, frontShoulder, fg, 13, skin);
  } else {
    const P fElbow = Joint(frontShoulder, fg, kUpperArm, kForearm, -1);
    // With no front glove a grey stub ends the arm, and the smoke puffs grow and fade toward
    // larger x, behind the missing hand.
    if (pose.extras & EX_NO_FRONT_GLOVE) {
      Limb(cr, frontShoulder, fElbow, fg, 13, skin);
      Ellipse(cr, fg.x, fg.y, 8, 8);
      FillStroke(cr, Rgb(120, 120, 130), kInk, 2);
      if (pose.extras & EX_SMOKE) {
        for (int i = 0; i < 4; ++i) {
          Ellipse(cr, fg.x - 10 - i * 9, fg.y - 4 + (i % 2) * 8, 9 + i * 2, 8 + i * 2);
          SetColour(cr, Rgb(235, 235, 235, 0.7 - i * 0.12));
          cairo_fill(cr);
        }
      }
    } else {
      Limb(cr, frontShoulder, fElbow, fg, 13, skin);
      Glove(cr, fg, fElbow, colour, kGloveR);
    }
  }
  if (pose.extras & EX_GHOSTS) {
    // Three faint copies of the front glove at fixed offsets around it.
    const double gy[] = {-16, 14, 30};
    const double gx[] = {10, -4, 18};
    for (int i = 0; i < 3; ++i) {
      Ellipse(cr, fg.x + gx[i], fg.y + gy[i], 15, 14);
      SetColour(cr, colour.Lighter(0.3).WithAlpha(0.45));
      cairo_fill(cr);
    }
  }
  if (pose.extras & EX_WHIRL) Whirl(cr, {hip.x - 4, hip.y - 40}, 70, colour, pose.hipX * 0.07);
  // Each burst sits 14 pixels in front of the glove that lands.
  if (pose.extras & EX_IMPACT) Burst(cr, {fg.x - 14, fg.y}, 16, colour);
  if (pose.extras & EX_IMPACT_BACK) Burst(cr, {bg.x - 14, bg.y}, 16, colour);
  cairo_restore(cr);
}

}  // namespace assetgen
