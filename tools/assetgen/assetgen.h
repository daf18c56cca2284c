// Shared pieces of the data generator: the list of files it writes, the drawing
// helpers every picture uses, and a small seeded noise source so that every run
// writes the same bytes.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace assetgen {

// One file of the set: its name and the function that writes it into a directory.
struct Job {
  std::string name;
  std::function<bool(const std::string& path)> write;
};

void AddPictureJobs(std::vector<Job>& jobs);
void AddFighterJobs(std::vector<Job>& jobs);
void AddSoundJobs(std::vector<Job>& jobs);
void AddMusicJobs(std::vector<Job>& jobs);

// Every fighter frame at half size on one sheet, for a person to look over.
bool WriteContactSheet(const std::string& path);

struct Colour {
  double r = 0, g = 0, b = 0, a = 1;
  Colour Darker(double f) const { return {r * f, g * f, b * f, a}; }
  Colour Lighter(double f) const { return {r + (1 - r) * f, g + (1 - g) * f, b + (1 - b) * f, a}; }
  Colour WithAlpha(double alpha) const { return {r, g, b, alpha}; }
};

inline Colour Rgb(int r, int g, int b, double a = 1.0) {
  return {r / 255.0, g / 255.0, b / 255.0, a};
}

// A picture being drawn: alpha pictures are ARGB32, opaque ones RGB24 so that the
// PNG written from them has no alpha channel.
class Canvas {
 public:
  Canvas(int width, int height, bool alpha);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  cairo_t* cr() const { return cr_; }
  cairo_surface_t* surface() const { return surface_; }
  int width() const { return width_; }
  int height() const { return height_; }

  bool WritePng(const std::string& path);
  bool WriteJpeg(const std::string& path, int quality);

 private:
  int width_;
  int height_;
  cairo_surface_t* surface_;
  cairo_t* cr_;
};

// Drawing helpers on a cairo context.
void SetColour(cairo_t* cr, const Colour& c);
void FillStroke(cairo_t* cr, const Colour& fill, const Colour& line, double lineWidth);
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void VerticalGradient(cairo_t* cr, double x, double y, double w, double h, const Colour& top,
                      const Colour& bottom);
void Star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turn);

enum class Align { Left, Centre, Right };
// Text in the bundled Japanese-capable font, placed by its baseline; `outline` > 0
// strokes it first so it reads over any background.
void Text(cairo_t* cr, const std::string& text, double x, double baseline, double size,
          const Colour& fill, Align align = Align::Centre, double outline = 0,
          const Colour& outlineColour = {0, 0, 0, 1}, bool bold = false);

// A small deterministic noise source (xorshift), one per use so that the order in
// which threads run never changes a file.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
  std::uint32_t Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  double Uniform() { return (Next() >> 8) / 16777216.0; }  // 0..1
  double Signed() { return Uniform() * 2.0 - 1.0; }        // -1..1

 private:
  std::uint32_t state_;
};

// The five characters, in the order of the select screen.
struct Character {
  const char* word;           // file-name word: "red", ...
  const char* name;           // the name the fight display shows
  Colour colour;              // the figure's main colour
  int power, defence, speed;  // the select screen's chart, 1..5
};
const std::vector<Character>& Characters();
const Character& CharacterByWord(const std::string& word);

// Draws a character's boxer for portraits, loading and result pictures: standing in
// a guard (pose 0), cheering (pose 1) or punching (pose 2), facing left, scaled by
// `scale` about the frame's top-left corner placed at (x, y).
void DrawBoxer(cairo_t* cr, const Character& who, int pose, double x, double y, double scale,
               bool faceRight);

}  // namespace assetgen
