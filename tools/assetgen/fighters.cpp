// The fighter frames: every frame group of every character as a pose of the one
// figure, plus the few overlay pictures (green's reach and tornado, pink's glow).
#include <cmath>
#include <map>

#include "assetgen.h"
#include "figure.h"

namespace assetgen {
namespace {

// Arguments follow the Pose fields: hip position, lean in degrees, front glove, back glove, front
// foot, back foot, then face, extra flag bits, spin in degrees about the hip and head tilt in
// degrees. Poses are drawn in a 256 by 256 frame with the figure facing toward x 0, so a glove
// with a smaller x is further forward.
Pose Mk(double hx, double hy, double lean, double fgx, double fgy, double bgx, double bgy,
        double ffx, double ffy, double bfx, double bfy, Face face = FACE_CALM,
        unsigned extras = EX_NONE, double spin = 0, double tilt = 0) {
  Pose p;
  p.hipX = hx, p.hipY = hy, p.lean = lean;
  p.fgX = fgx, p.fgY = fgy, p.bgX = bgx, p.bgY = bgy;
  p.ffX = ffx, p.ffY = ffy, p.bfX = bfx, p.bfY = bfy;
  p.face = face, p.extras = extras, p.spin = spin, p.headTilt = tilt;
  return p;
}

// Common groups. Attack frames put the striking glove inside the box the game hits
// with: jab (9..56, 88..129), low jab (8..53, 118..158), straight (24..75, 79..124),
// low straight (25..63, 119..161), upper cut (21..68, 44..88); the body lies in the
// upper (80..150, 35..105) and lower (85..165, 135..220) body boxes.
const std::map<std::string, std::vector<Pose>>& CommonPoses() {
  // Built once on first call. Frame numbers come from position in each vector, so the third
  // "stand" pose becomes "stand3"; there the hip sinks from row 152 to 156 while both feet stay on
  // row 242.
  static const std::map<std::string, std::vector<Pose>> poses = {
      {"stand",
       {Mk(130, 152, 8, 80, 84, 104, 100, 96, 242, 162, 242),
        Mk(130, 154, 9, 80, 87, 104, 103, 96, 242, 162, 242),
        Mk(130, 156, 10, 81, 90, 105, 106, 96, 242, 162, 242)}},
      {"walk",
       {Mk(126, 152, 10, 78, 86, 102, 102, 84, 242, 170, 240),
        Mk(130, 150, 10, 80, 84, 104, 100, 116, 238, 142, 242)}},
      {"dash",
       {Mk(134, 160, 28, 66, 98, 92, 112, 70, 238, 190, 230, FACE_FIERCE, EX_SPEED),
        Mk(130, 158, 30, 64, 100, 90, 114, 96, 242, 176, 222, FACE_FIERCE, EX_SPEED)}},
      {"backdash",
       {Mk(138, 154, -10, 92, 80, 110, 96, 96, 238, 180, 242, FACE_CALM, EX_SPEED_BACK),
        Mk(142, 152, -14, 96, 78, 114, 94, 110, 230, 176, 242, FACE_CALM, EX_SPEED_BACK)}},
      {"suwe",
       {Mk(134, 162, 18, 90, 150, 106, 162, 92, 242, 168, 242),
        Mk(136, 164, 22, 88, 154, 104, 166, 92, 242, 170, 242)}},
      {"ducking",
       {Mk(132, 154, 4, 88, 60, 98, 76, 96, 242, 164, 242),
        Mk(132, 156, 6, 86, 63, 96, 80, 96, 242, 164, 242)}},
      {"damage",
       {Mk(140, 154, -18, 108, 112, 150, 72, 100, 242, 172, 242, FACE_HURT),
        Mk(144, 156, -26, 120, 120, 160, 82, 104, 242, 176, 242, FACE_HURT)}},
      {"piyo",
       {Mk(130, 156, -6, 100, 152, 140, 150, 100, 242, 160, 242, FACE_DIZZY, EX_STARS, 0, 12),
        Mk(126, 156, 8, 96, 154, 130, 158, 96, 242, 158, 242, FACE_DIZZY, EX_STARS, 0, -12)}},
      {"down",
       {Mk(136, 156, -30, 112, 44, 158, 54, 80, 222, 112, 234, FACE_OUT, EX_NONE, 0, -10),
        Mk(112, 180, -10, 96, 78, 150, 70, 84, 238, 120, 244, FACE_OUT, EX_NONE, 62, -15)}},
      {"uejab",
       {Mk(128, 154, 16, 62, 96, 100, 100, 90, 242, 164, 242, FACE_FIERCE),
        Mk(126, 154, 22, 32, 108, 102, 98, 86, 242, 166, 242, FACE_FIERCE)}},
      {"sitajab",
       {Mk(130, 166, 26, 64, 130, 100, 118, 84, 242, 170, 242, FACE_FIERCE),
        Mk(128, 168, 34, 30, 138, 98, 120, 82, 242, 170, 242, FACE_FIERCE)}},
      {"uestraight",
       {Mk(134, 154, 4, 84, 84, 128, 98, 96, 242, 164, 242, FACE_FIERCE),
        Mk(128, 154, 22, 92, 96, 72, 100, 92, 242, 168, 242, FACE_FIERCE),
        Mk(124, 154, 30, 100, 100, 48, 101, 86, 242, 172, 242, FACE_FIERCE),
        Mk(128, 154, 18, 90, 94, 84, 100, 92, 242, 166, 242, FACE_FIERCE)}},
      {"sitastraight",
       {Mk(134, 164, 10, 84, 100, 128, 118, 94, 242, 168, 242, FACE_FIERCE),
        Mk(128, 166, 28, 92, 112, 72, 128, 88, 242, 170, 242, FACE_FIERCE),
        Mk(124, 168, 36, 100, 116, 44, 140, 84, 242, 172, 242, FACE_FIERCE),
        Mk(128, 166, 24, 90, 106, 82, 126, 90, 242, 168, 242, FACE_FIERCE)}},
      {"upper",
       {Mk(134, 172, 20, 90, 110, 86, 152, 94, 242, 168, 242, FACE_FIERCE),
        Mk(128, 162, 14, 92, 100, 62, 110, 92, 242, 166, 242, FACE_FIERCE),
        Mk(124, 150, 6, 100, 96, 44, 66, 90, 242, 164, 236, FACE_FIERCE),
        Mk(128, 150, 2, 92, 90, 72, 40, 94, 242, 164, 242, FACE_FIERCE)}},
  };
  return poses;
}

// The map iterates its keys alphabetically, so this list fixes the order of common groups in the
// files and on the contact sheet. Each name must be a key of CommonPoses, because FramesOf looks
// them up with at(), which throws on a missing key.
const char* const kCommonOrder[] = {"stand",   "walk",       "dash",         "backdash", "suwe",
                                    "ducking", "damage",     "piyo",         "down",     "uejab",
                                    "sitajab", "uestraight", "sitastraight", "upper"};

// Special groups of each character. Boxes named are those the move hits with.
std::vector<std::pair<std::string, std::vector<Pose>>> SpecialPoses(const std::string& word) {
  // A vector of pairs rather than a map keeps groups in the written order. Any word other than
  // red, blue, green and yellow falls through to pink's groups.
  if (word == "red") {
    return {
        {"jump",
         {Mk(130, 176, 18, 86, 120, 104, 132, 96, 242, 160, 242, FACE_FIERCE),
          Mk(128, 140, 10, 84, 70, 100, 86, 100, 194, 150, 200, FACE_FIERCE),
          Mk(130, 140, 30, 40, 150, 96, 108, 142, 206, 172, 190, FACE_FIERCE, EX_IMPACT)}},
        // spin punches (18..69, 93..138)
        {"spin",
         {Mk(130, 154, 14, 44, 116, 150, 108, 96, 242, 162, 242, FACE_FIERCE, EX_WHIRL),
          Mk(128, 154, 10, 84, 104, 190, 112, 100, 242, 160, 242, FACE_FIERCE,
             EX_WHIRL | EX_TURNED),
          Mk(128, 154, 18, 43, 115, 160, 100, 96, 242, 162, 242, FACE_FIERCE, EX_WHIRL),
          Mk(130, 154, 12, 70, 110, 196, 106, 100, 242, 160, 242, FACE_FIERCE,
             EX_WHIRL | EX_TURNED)}},
        // charged overhead blow (10..61, 79..124)
        {"orosi",
         {Mk(136, 158, -8, 96, 80, 152, 46, 100, 242, 166, 242, FACE_FIERCE, EX_CHARGE),
          Mk(134, 156, -4, 94, 84, 132, 40, 100, 242, 166, 242, FACE_FIERCE, EX_CHARGE),
          Mk(128, 152, 12, 96, 96, 82, 42, 94, 242, 166, 242, FACE_FIERCE, EX_CHARGE),
          Mk(122, 158, 34, 100, 120, 36, 101, 84, 242, 170, 242, FACE_FIERCE, EX_IMPACT_BACK),
          Mk(128, 156, 20, 92, 100, 62, 130, 90, 242, 166, 242, FACE_FIERCE)}},
    };
  }
  if (word == "blue") {
    return {
        {"yoga",
         {Mk(130, 156, 8, 84, 72, 90, 92, 96, 242, 164, 242, FACE_FIERCE),
          Mk(128, 158, 12, 86, 76, 88, 96, 80, 242, 178, 240, FACE_FIERCE, EX_SPEED),
          Mk(132, 156, 4, 88, 66, 94, 86, 98, 242, 166, 242, FACE_FIERCE)}},
        // counter stance, guard box (45..115, 35..105)
        {"jyo",
         {Mk(134, 156, 10, 70, 58, 84, 92, 94, 242, 166, 242, FACE_FIERCE),
          Mk(134, 156, 12, 66, 56, 80, 90, 94, 242, 166, 242, FACE_FIERCE, EX_AURA)}},
    };
  }
  if (word == "green") {
    return {
        // push (15..66, 90..135) with both hands
        {"push",
         {Mk(136, 156, 4, 96, 100, 104, 116, 96, 242, 166, 242, FACE_FIERCE),
          Mk(126, 156, 24, 58, 104, 64, 122, 88, 242, 170, 242, FACE_FIERCE),
          Mk(122, 156, 32, 40, 104, 46, 124, 84, 242, 174, 242, FACE_FIERCE, EX_IMPACT)}},
    };
  }
  if (word == "yellow") {
    // In kyouda the front and back glove take turns reaching forward from one frame to the next.
    return {
        {"moudash",
         {Mk(134, 160, 26, 76, 70, 88, 88, 74, 238, 188, 230, FACE_FIERCE, EX_SPEED),
          Mk(130, 158, 28, 74, 72, 86, 90, 98, 242, 176, 222, FACE_FIERCE, EX_SPEED)}},
        // double blow (21..78, 83..128) with both hands together
        {"double",
         {Mk(138, 156, -4, 116, 100, 126, 112, 100, 242, 166, 242, FACE_FIERCE),
          Mk(128, 156, 20, 70, 98, 80, 112, 92, 242, 168, 242, FACE_FIERCE),
          Mk(122, 156, 30, 44, 100, 58, 116, 84, 242, 172, 242, FACE_FIERCE, EX_IMPACT)}},
        // charged turn, back fist (1..51, 81..125)
        {"turn",
         {Mk(134, 156, 0, 110, 96, 122, 104, 100, 242, 164, 242, FACE_FIERCE, EX_TURNED),
          Mk(130, 156, 8, 150, 96, 70, 104, 98, 242, 162, 242, FACE_FIERCE, EX_TURNED | EX_WHIRL),
          Mk(124, 156, 26, 96, 104, 26, 103, 86, 242, 170, 242, FACE_FIERCE,
             EX_WHIRL | EX_IMPACT_BACK),
          Mk(128, 156, 14, 88, 92, 70, 100, 92, 242, 166, 242, FACE_FIERCE)}},
        // flurry (-6..54, 83..141)
        {"kyouda",
         {Mk(128, 156, 20, 40, 104, 96, 112, 88, 242, 168, 242, FACE_FIERCE, EX_GHOSTS),
          Mk(126, 156, 24, 78, 100, 26, 118, 86, 242, 168, 242, FACE_FIERCE, EX_GHOSTS),
          Mk(126, 156, 26, 22, 110, 92, 116, 86, 242, 168, 242, FACE_FIERCE, EX_GHOSTS),
          Mk(126, 156, 24, 76, 104, 24, 126, 86, 242, 168, 242, FACE_FIERCE, EX_GHOSTS),
          Mk(124, 156, 28, 20, 118, 90, 112, 84, 242, 170, 242, FACE_FIERCE, EX_GHOSTS),
          Mk(126, 156, 24, 80, 98, 26, 104, 86, 242, 168, 242, FACE_FIERCE, EX_GHOSTS),
          Mk(124, 156, 28, 24, 126, 94, 114, 84, 242, 170, 242, FACE_FIERCE, EX_GHOSTS),
          Mk(126, 156, 24, 78, 102, 22, 112, 86, 242, 168, 242, FACE_FIERCE, EX_GHOSTS),
          Mk(122, 156, 32, 20, 112, 30, 124, 82, 242, 172, 242, FACE_FIERCE,
             EX_GHOSTS | EX_IMPACT)}},
    };
  }
  // pink
  return {
      {"megane",
       {Mk(132, 154, 4, 78, 80, 104, 104, 96, 242, 164, 242, FACE_CALM, EX_GLASSES),
        Mk(132, 154, 4, 74, 76, 104, 104, 96, 242, 164, 242, FACE_FIERCE, EX_GLASSES | EX_GLINT),
        Mk(132, 154, 6, 84, 84, 104, 100, 96, 242, 164, 242, FACE_FIERCE,
           EX_GLASSES | EX_GLINT | EX_AURA),
        Mk(130, 152, 8, 80, 84, 104, 100, 96, 242, 162, 242, FACE_CALM, EX_GLASSES)}},
      // close punch (9..56, 50..91)
      {"regent",
       {Mk(132, 156, 6, 90, 70, 106, 98, 96, 242, 164, 242, FACE_FIERCE),
        Mk(126, 156, 18, 56, 64, 104, 100, 90, 242, 166, 242, FACE_FIERCE),
        Mk(124, 156, 24, 32, 70, 102, 100, 88, 242, 168, 242, FACE_FIERCE, EX_IMPACT)}},
      // the rocket hand leaves from about (64..103, 96..138)
      {"rocket",
       {Mk(134, 156, 0, 112, 98, 104, 104, 98, 242, 166, 242, FACE_FIERCE, EX_CHARGE),
        Mk(128, 156, 16, 70, 108, 100, 100, 92, 242, 168, 242, FACE_FIERCE),
        Mk(124, 156, 24, 66, 116, 100, 102, 88, 242, 170, 242, FACE_FIERCE,
           EX_NO_FRONT_GLOVE | EX_SMOKE),
        Mk(126, 156, 20, 70, 114, 100, 102, 90, 242, 168, 242, FACE_FIERCE,
           EX_NO_FRONT_GLOVE | EX_SMOKE),
        Mk(130, 154, 10, 82, 88, 104, 100, 94, 242, 164, 242, FACE_CALM)}},
  };
}

// Green's far jab: the body frames stretch the arm off the front edge; the overlay
// pictures, drawn 176 pixels further front, carry the rest of the same arm and the
// glove into the reach box (low 125..167, high 70..115 in the frame's rows; columns
// 106..157 of the overlay).
constexpr double kReachShift = 176;
// The front glove's x is 131 - 176 = -45, off the frame's front edge, so the straight EX_REACH arm
// runs out of the picture; the overlay moves the same glove back to column 131.
const Pose kFjabLow =
    Mk(132, 166, 26, 131 - kReachShift, 146, 102, 118, 84, 242, 170, 242, FACE_FIERCE, EX_REACH);
const Pose kFjabHigh =
    Mk(128, 156, 20, 131 - kReachShift, 92, 102, 104, 88, 242, 168, 242, FACE_FIERCE, EX_REACH);

// Rebuilds the front shoulder as DrawFigure does (60 along up, 4 toward the front) and adds
// kReachShift to both ends. Example with kFjabLow: a lean of 26 degrees puts the shoulder near
// (278, 114), past the right edge, and the glove at (131, 146), so the arm enters from the back
// edge and ends in the reach box.
void DrawReachOverlay(cairo_t* cr, const Character& who, const Pose& body) {
  // The same straight arm as the body frame draws, moved into overlay columns.
  const double lean = body.lean * M_PI / 180.0;
  const double sx = body.hipX - std::sin(lean) * 60 - std::cos(lean) * 4 + kReachShift;
  const double sy = body.hipY - std::cos(lean) * 60 + std::sin(lean) * 4;
  const double gx = body.fgX + kReachShift, gy = body.fgY;
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, sx, sy);
  cairo_line_to(cr, gx, gy);
  // An ink stroke 18 wide under a skin stroke 13 wide, the same colours and widths the figure uses
  // for its 13-wide arms, so both pieces of the arm look alike.
  cairo_set_source_rgb(cr, 28 / 255.0, 22 / 255.0, 30 / 255.0);
  cairo_set_line_width(cr, 18);
  cairo_stroke_preserve(cr);
  cairo_set_source_rgb(cr, 240 / 255.0, 196 / 255.0, 150 / 255.0);
  cairo_set_line_width(cr, 13);
  cairo_stroke(cr);
  // motion streaks along the arm
  for (int i = 0; i < 3; ++i) {
    // Three 40-pixel streaks behind the glove, toward larger x, each 24 pixels further back and 3
    // lower.
    cairo_move_to(cr, gx + 30 + i * 24, gy - 18 + i * 3);
    cairo_line_to(cr, gx + 70 + i * 24, gy - 16 + i * 3);
    SetColour(cr, who.colour.WithAlpha(0.5));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
  }
  // glove
  cairo_save(cr);
  cairo_translate(cr, gx, gy);
  // Local +x then points from shoulder to glove, so the cuff at negative x sits toward the arm.
  cairo_rotate(cr, std::atan2(gy - sy, gx - sx));
  RoundedRect(cr, -21, -11, 10, 22, 3);
  FillStroke(cr, Rgb(250, 250, 245), Rgb(28, 22, 30), 2.5);
  Ellipse(cr, 0, 0, 20, 18);
  FillStroke(cr, who.colour, Rgb(28, 22, 30), 2.5);
  Ellipse(cr, 5, -7, 7, 4);
  SetColour(cr, who.colour.Lighter(0.55));
  cairo_fill(cr);
  cairo_restore(cr);
}

// Green's tornado: a whirlwind around the tornado box (columns 82..178, rows
// 112..208 of the overlay), turning a little further in each picture.
void DrawTornado(cairo_t* cr, const Character& who, int frame) {
  // Nine open rings stacked upward from row 218 to row 106, widening from radius 22 to 82 while
  // their lines thin from 6 to 3.6 pixels.
  const double cx = 130, cy = 162;
  for (int ring = 0; ring < 9; ++ring) {
    const double y = cy + 56 - ring * 14;
    const double r = 22 + ring * 7.5;
    // The start angle moves 1.3 radians per picture and 0.7 per ring, and each arc covers 4.2 of
    // the 6.28 radians, so the open gap turns from picture to picture.
    const double start = frame * 1.3 + ring * 0.7;
    cairo_save(cr);
    // The ring centre sways up to 6 pixels by ring and frame; the 0.32 vertical squash is undone
    // before stroking so the line width stays even.
    cairo_translate(cr, cx + std::sin(ring * 0.9 + frame) * 6, y);
    cairo_scale(cr, 1.0, 0.32);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, r, start, start + 4.2);
    cairo_restore(cr);
    SetColour(cr, (ring % 2 ? who.colour.Lighter(0.5) : Rgb(235, 255, 240)).WithAlpha(0.8));
    cairo_set_line_width(cr, 6 - ring * 0.3);
    cairo_stroke(cr);
  }
  // Specks are drawn after the rings so they lie on top; each picture builds its own Noise from
  // 1000 plus its frame number.
  Noise noise(1000 + frame);
  for (int i = 0; i < 14; ++i) {
    const double a = noise.Uniform() * 2 * M_PI;
    const double r = 20 + noise.Uniform() * 70;
    Ellipse(cr, cx + std::cos(a) * r, cy + 40 - noise.Uniform() * 110, 3, 3);
    SetColour(cr, Rgb(200, 255, 210, 0.8));
    cairo_fill(cr);
  }
}

// Pink's glow around the body, drawn unmirrored over the figure.
void DrawGlow(cairo_t* cr, int frame) {
  const double cx = 124, cy = 140;
  // From radius 10 to 118 the glow is transparent at the centre, strongest at alpha 0.35 at 45
  // percent, and back to alpha 0 at the rim; since the last stop is transparent, painting the
  // whole frame adds nothing beyond it.
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 10, cx, cy, 118);
  cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.75, 0.9, 0.0);
  cairo_pattern_add_color_stop_rgba(p, 0.45, 1, 0.6, 0.85, 0.35);
  cairo_pattern_add_color_stop_rgba(p, 0.8, 1, 0.5, 0.8, 0.15);
  cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.5, 0.8, 0.0);
  cairo_save(cr);
  // Scaling x by 0.8 about the centre turns the circle into an upright oval; restoring before the
  // stars keeps them unsquashed.
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, 0.8, 1.0);
  cairo_translate(cr, -cx, -cy);
  cairo_set_source(cr, p);
  cairo_paint(cr);
  cairo_restore(cr);
  cairo_pattern_destroy(p);
  for (int i = 0; i < 8; ++i) {
    // Eight four-point sparkles 45 degrees apart turn 0.4 radians per picture; their distance
    // cycles through 84, 94 and 104 with i + frame, and x is scaled by 0.8 to follow the oval.
    const double a = frame * 0.4 + i * M_PI / 4;
    const double r = 84 + 10 * ((i + frame) % 3);
    Star(cr, cx + std::cos(a) * r * 0.8, cy + std::sin(a) * r, 9, 2.5, 4, a);
    SetColour(cr, Rgb(255, 240, 250, 0.9));
    cairo_fill(cr);
  }
}

// One output picture: its file name and a callback that draws it into a 256 by 256 frame at the
// origin.
struct FrameDef {
  std::string file;
  std::function<void(cairo_t*)> draw;
};

// Common groups come first in kCommonOrder's order, then the character's special groups, then
// green's far-jab and tornado pictures or pink's mist pictures. Names join word, group and a
// 1-based index, such as "red_spin2.png".
std::vector<FrameDef> FramesOf(const Character& who) {
  std::vector<FrameDef> frames;
  auto addGroup = [&](const std::string& group, const std::vector<Pose>& poses) {
    for (size_t i = 0; i < poses.size(); ++i) {
      // Each callback keeps its own copy of the pose but holds who by reference, so who must
      // outlive the frames; both callers pass entries of the static Characters list.
      const Pose pose = poses[i];
      frames.push_back({std::string(who.word) + "_" + group + std::to_string(i + 1) + ".png",
                        [&who, pose](cairo_t* cr) { DrawFigure(cr, who, pose); }});
    }
  };
  for (const char* group : kCommonOrder) addGroup(group, CommonPoses().at(group));
  for (const auto& [group, poses] : SpecialPoses(who.word)) addGroup(group, poses);
  const std::string w = who.word;
  if (w == "green") {
    // The far jab is five pictures: a charge pose, then for the low and then the high jab a body
    // picture followed by its overlay.
    frames.push_back({"green_fjab1.png", [&who](cairo_t* cr) {
                        DrawFigure(cr, who,
                                   Mk(136, 158, 0, 100, 92, 102, 108, 98, 242, 166, 242,
                                      FACE_FIERCE, EX_CHARGE));
                      }});
    frames.push_back({"green_fjab2.png", [&who](cairo_t* cr) { DrawFigure(cr, who, kFjabLow); }});
    frames.push_back(
        {"green_fjab3.png", [&who](cairo_t* cr) { DrawReachOverlay(cr, who, kFjabLow); }});
    frames.push_back({"green_fjab4.png", [&who](cairo_t* cr) { DrawFigure(cr, who, kFjabHigh); }});
    frames.push_back(
        {"green_fjab5.png", [&who](cairo_t* cr) { DrawReachOverlay(cr, who, kFjabHigh); }});
    // Tornado and mist pictures draw only the effect, with no figure.
    for (int i = 0; i < 3; ++i) {
      frames.push_back({"green_tornado" + std::to_string(i + 1) + ".png",
                        [&who, i](cairo_t* cr) { DrawTornado(cr, who, i); }});
    }
  }
  if (w == "pink") {
    for (int i = 0; i < 3; ++i) {
      frames.push_back(
          {"pink_mist" + std::to_string(i + 1) + ".png", [i](cairo_t* cr) { DrawGlow(cr, i); }});
    }
  }
  return frames;
}

}  // namespace

// FramesOf returns a temporary vector, so each draw callback is copied into its job before that
// vector goes away. Each job draws on its own transparent 256 by 256 canvas and returns whether
// the PNG was written.
void AddFighterJobs(std::vector<Job>& jobs) {
  for (const Character& who : Characters()) {
    for (FrameDef& frame : FramesOf(who)) {
      auto draw = frame.draw;
      jobs.push_back({frame.file, [draw](const std::string& path) {
                        Canvas canvas(256, 256, true);
                        draw(canvas.cr());
                        return canvas.WritePng(path);
                      }});
    }
  }
}

bool WriteContactSheet(const std::string& path) {
  // One row per character, every frame at half size, in the order the files are made.
  constexpr int kCell = 128, kPerRow = 16;
  int rows = 0;
  std::vector<std::vector<FrameDef>> all;
  for (const Character& who : Characters()) {
    all.push_back(FramesOf(who));
    // Each character needs ceil(frames / 16) rows. Example: red has 35 common and 12 special
    // frames, 47 in all, so (47 + 15) / 16 = 3 rows.
    rows += static_cast<int>((all.back().size() + kPerRow - 1) / kPerRow);
  }
  // Opaque canvas, so transparent parts of a frame show the cell colour beneath.
  Canvas canvas(kCell * kPerRow, kCell * rows, false);
  cairo_t* cr = canvas.cr();
  cairo_set_source_rgb(cr, 0.55, 0.6, 0.65);
  cairo_paint(cr);
  int row = 0;
  for (const auto& frames : all) {
    for (size_t i = 0; i < frames.size(); ++i) {
      // Frame i goes to column i % 16 of row row + i / 16, so frame 17 of a character sits in
      // column 1 of its second row.
      const int cx = static_cast<int>(i % kPerRow) * kCell;
      const int cy = (row + static_cast<int>(i / kPerRow)) * kCell;
      // Cells are inset by one pixel so the grey background shows as 2-pixel lines between them.
      cairo_rectangle(cr, cx + 1, cy + 1, kCell - 2, kCell - 2);
      cairo_set_source_rgb(cr, 0.78, 0.8, 0.84);
      cairo_fill(cr);
      cairo_save(cr);
      cairo_translate(cr, cx, cy);
      // Half scale fits a 256-pixel frame into the 128-pixel cell.
      cairo_scale(cr, 0.5, 0.5);
      frames[i].draw(cr);
      cairo_restore(cr);
      // Strips the 4-character ".png" ending, so the label of "red_stand1.png" reads "red_stand1".
      std::string label = frames[i].file.substr(0, frames[i].file.size() - 4);
      Text(cr, label, cx + 4, cy + kCell - 4, 10, Rgb(0, 0, 0), Align::Left);
    }
    // Each character starts on a fresh row.
    row += static_cast<int>((frames.size() + kPerRow - 1) / kPerRow);
  }
  return canvas.WritePng(path);
}

}  // namespace assetgen

namespace assetgen {

// Draws one of three fixed poses with its frame's top-left at (x, y), scaled by scale: pose 0 is
// the first stand pose, pose 2 the third uestraight pose, and pose 1 raises both gloves above the
// head.
void DrawBoxer(cairo_t* cr, const Character& who, int pose, double x, double y, double scale,
               bool faceRight) {
  static const Pose poses[] = {
      Mk(130, 152, 8, 80, 84, 104, 100, 96, 242, 162, 242),
      Mk(130, 152, 2, 60, 34, 168, 30, 100, 242, 160, 242, FACE_FIERCE),
      Mk(124, 154, 30, 100, 100, 48, 101, 86, 242, 172, 242, FACE_FIERCE),
  };
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, scale, scale);
  // The figure natively faces toward x 0; facing right mirrors it inside its 256-pixel frame after
  // the move and scale, so (x, y) stays the frame's top-left corner.
  if (faceRight) {
    cairo_translate(cr, 256, 0);
    cairo_scale(cr, -1, 1);
  }
  // Any index outside 0..2 falls back to pose 0.
  DrawFigure(cr, who, poses[pose < 0 || pose > 2 ? 0 : pose]);
  cairo_restore(cr);
}

}  // namespace assetgen
