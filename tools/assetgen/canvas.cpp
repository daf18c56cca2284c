// Drawing helpers, picture files and text for the data generator.
#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <jpeglib.h>

#include <cmath>
#include <cstdio>
#include <mutex>
#include <vector>

#include "assetgen.h"

namespace assetgen {

// Opaque canvases use RGB24 and are painted solid black first; alpha canvases use ARGB32 and keep
// the transparent start of a new image surface. Round joins and caps are set once here, and the
// figure helpers set them again where they need them.
Canvas::Canvas(int width, int height, bool alpha) : width_(width), height_(height) {
  surface_ =
      cairo_image_surface_create(alpha ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24, width, height);
  cr_ = cairo_create(surface_);
  if (!alpha) {
    cairo_set_source_rgb(cr_, 0, 0, 0);
    cairo_paint(cr_);
  }
  cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
}

// The context is destroyed before the surface it draws on.
Canvas::~Canvas() {
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}

bool Canvas::WritePng(const std::string& path) {
  // Flushing makes any drawing still pending inside cairo reach the pixel memory before it is
  // read.
  cairo_surface_flush(surface_);
  return cairo_surface_write_to_png(surface_, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

// Converts the surface row by row into 8-bit RGB for libjpeg, with quality passed to
// jpeg_set_quality and baseline output forced. A failed fopen returns false before libjpeg is
// touched; otherwise the result is whether the final fclose succeeds.
bool Canvas::WriteJpeg(const std::string& path, int quality) {
  cairo_surface_flush(surface_);
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  jpeg_stdio_dest(&info, file);
  info.image_width = static_cast<JDIMENSION>(width_);
  info.image_height = static_cast<JDIMENSION>(height_);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  jpeg_start_compress(&info, TRUE);
  const unsigned char* data = cairo_image_surface_get_data(surface_);
  // Rows may be padded, so each row is found by stride, not by width times four.
  const int stride = cairo_image_surface_get_stride(surface_);
  std::vector<unsigned char> row(static_cast<size_t>(width_) * 3);
  while (info.next_scanline < info.image_height) {
    // Cairo keeps each pixel as a native 32-bit word with red in bits 16..23, green in 8..15 and
    // blue in 0..7, and the top byte is dropped. Example: 0xFFD62828 becomes 214, 40, 40.
    const auto* pixels = reinterpret_cast<const std::uint32_t*>(
        data + stride * static_cast<int>(info.next_scanline));
    for (int x = 0; x < width_; ++x) {
      row[x * 3 + 0] = static_cast<unsigned char>(pixels[x] >> 16);
      row[x * 3 + 1] = static_cast<unsigned char>(pixels[x] >> 8);
      row[x * 3 + 2] = static_cast<unsigned char>(pixels[x]);
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  return std::fclose(file) == 0;
}

void SetColour(cairo_t* cr, const Colour& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

// With a positive line width the path is kept after the fill so the same outline can be stroked in
// the line colour; half of that stroke lies outside the filled shape. A width of zero or less only
// fills. Either way the path is used up.
void FillStroke(cairo_t* cr, const Colour& fill, const Colour& line, double lineWidth) {
  SetColour(cr, fill);
  if (lineWidth > 0) {
    cairo_fill_preserve(cr);
    SetColour(cr, line);
    cairo_set_line_width(cr, lineWidth);
    cairo_stroke(cr);
  } else {
    cairo_fill(cr);
  }
}

// Only builds the path: the scale is undone before the caller fills or strokes, so line widths
// stay even. The new sub-path keeps the arc from joining any earlier current point.
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
}

// Four quarter arcs of radius r go clockwise from the top-right corner, and cairo joins them with
// the straight edges.
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
  cairo_close_path(cr);
}

void VerticalGradient(cairo_t* cr, double x, double y, double w, double h, const Colour& top,
                      const Colour& bottom) {
  // The gradient's ends are on rows y and y+h, so the top and bottom colours land exactly on the
  // rectangle's edges whatever its x.
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h);
  cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
  cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
  cairo_rectangle(cr, x, y, w, h);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  // Cairo's source holds its own reference to the pattern, so releasing ours after the fill leaves
  // the gradient as the context's source.
  cairo_pattern_destroy(p);
}

// The outline has 2*points corners alternating between outer and inner radius, pi/points apart;
// with turn 0 the first outer tip points straight up. Example: 5 points give ten corners 36
// degrees apart.
void Star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turn) {
  cairo_new_sub_path(cr);
  for (int i = 0; i < points * 2; ++i) {
    const double a = turn + M_PI * i / points - M_PI / 2;
    const double r = (i % 2 == 0) ? outer : inner;
    cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
  }
  cairo_close_path(cr);
}

namespace {

// The one font of every text, read from its file so that no font configuration of
// the machine changes what is drawn.
cairo_font_face_t* FontFace() {
  // Built once for the whole process on first use and never released, so every caller gets the
  // same face.
  static std::once_flag once;
  static cairo_font_face_t* face = nullptr;
  std::call_once(once, [] {
    FT_Library library = nullptr;
    FT_Face ftFace = nullptr;
    if (FT_Init_FreeType(&library) == 0 && FT_New_Face(library, ASSETGEN_FONT, 0, &ftFace) == 0) {
      face = cairo_ft_font_face_create_for_ft_face(ftFace, 0);
    } else {
      std::fprintf(stderr, "assetgen: cannot read the font %s\n", ASSETGEN_FONT);
      face =
          cairo_toy_font_face_create("sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    }
  });
  return face;
}

std::mutex g_fontMutex;  // the font file's face is shared by every thread

void UseFont(cairo_t* cr, double size) {
  cairo_set_font_face(cr, FontFace());
  cairo_set_font_size(cr, size);
  // Grey antialiasing with no hinting leaves glyph shapes and advances unsnapped to the pixel
  // grid, so measured widths grow smoothly with size.
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
}

}  // namespace

void Text(cairo_t* cr, const std::string& text, double x, double baseline, double size,
          const Colour& fill, Align align, double outline, const Colour& outlineColour, bool bold) {
  // The lock is held for the whole call, and save/restore hands the caller back its own font,
  // source and line width.
  std::lock_guard<std::mutex> lock(g_fontMutex);
  cairo_save(cr);
  UseFont(cr, size);
  cairo_text_extents_t extents;
  cairo_text_extents(cr, text.c_str(), &extents);
  double left = x;
  // Alignment uses the advance width, not the ink box. Example: an advance of 60 at x 100 starts
  // centred text at 70 and right-aligned text at 40.
  if (align == Align::Centre) left = x - extents.x_advance / 2;
  if (align == Align::Right) left = x - extents.x_advance;
  // Drops any path the caller left so only the glyph outlines get painted.
  cairo_new_path(cr);
  cairo_move_to(cr, left, baseline);
  cairo_text_path(cr, text.c_str());
  if (outline > 0) {
    SetColour(cr, outlineColour);
    // Twice the width because the fill drawn next covers the inner half of the stroke, leaving the
    // outline visible outside the glyphs.
    cairo_set_line_width(cr, outline * 2);
    cairo_stroke_preserve(cr);
  }
  SetColour(cr, fill);
  if (bold) {
    // A stroke in the fill colour thickens each glyph; at size 20 it is 1 pixel wide, half of it
    // outside the edge.
    cairo_set_line_width(cr, size * 0.05);
    cairo_stroke_preserve(cr);
  }
  cairo_fill(cr);
  cairo_restore(cr);
}

const std::vector<Character>& Characters() {
  // Chart values follow each class's numbers: power from its attack bonus, defence
  // from its defence, speed from its walking speed.
  static const std::vector<Character> list = {
      {"red", "レージュ", Rgb(214, 40, 40), 3, 3, 4},
      {"yellow", "アジャカン", Rgb(236, 196, 24), 4, 4, 3},
      {"blue", "デヴォクス・Ｐ", Rgb(40, 80, 220), 2, 2, 5},
      {"green", "クック・ジェフ", Rgb(40, 168, 64), 4, 2, 4},
      {"pink", "フォックピクス", Rgb(246, 128, 170), 3, 3, 4},
  };
  // Built once on first call; CharacterByWord and the frame callbacks keep references into it.
  return list;
}

// Compares word with each entry in list order; an unknown word yields the first entry. The
// reference points into the static list and stays valid for the program's life.
const Character& CharacterByWord(const std::string& word) {
  for (const Character& c : Characters()) {
    if (word == c.word) return c;
  }
  return Characters().front();
}

}  // namespace assetgen
