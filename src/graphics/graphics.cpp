/*
 * Owns the lifetime of the drawing service. Init builds the graphics system, the device and the
 * shared sprite, then loads each start-up picture of SCENE_PICTURES in table order and creates the
 * three fonts, giving up at the first failure. Release gives everything back, fighter frames
 * first. Each frame is drawn between BeginFrame and EndFrame, which open and close the scene, the
 * sprite batch and the fonts in mirrored order, and Present then shows it. Text drawing goes
 * through one helper that ignores an unknown font index.
 */
#include "graphics/graphics.h"

#include <cstring>

namespace {

// Where a start-up picture goes: a slot, or one of the two named records.
constexpr int INTO_BACKGROUND = -1;
// Both markers are negative so they can never clash with a table slot, which Release counts from
// 0.
constexpr int INTO_CAR_PICTURE = -2;

struct ScenePicture {
  const char* file;
  // A TextureSlot index, or one of the two negative markers above.
  int into;
};

// The start-up loads, in their order; the first failure ends start-up.
constexpr ScenePicture SCENE_PICTURES[] = {
    {"hole_l1.png", TEX_HOLE_LEFT_BACK},
    {"hole_l2.png", TEX_HOLE_LEFT_FRONT},
    {"hole_r1.png", TEX_HOLE_RIGHT_BACK},
    {"hole_r2.png", TEX_HOLE_RIGHT_FRONT},
    {"ready1.png", TEX_READY_1},
    {"ready2.png", TEX_READY_2},
    {"fight1.png", TEX_FIGHT_1},
    {"fight2.png", TEX_FIGHT_2},
    {"ko1.png", TEX_KO_1},
    {"ko2.png", TEX_KO_2},
    {"eye1.png", TEX_SHUTTER_1},
    {"eye2.png", TEX_SHUTTER_2},
    {"eye3.png", TEX_SHUTTER_3},
    {"eye4.png", TEX_SHUTTER_4},
    {"omake1.png", TEX_LOADING + 0},
    {"omake2.png", TEX_LOADING + 1},
    {"omake3.png", TEX_LOADING + 2},
    {"omake4.png", TEX_LOADING + 3},
    {"omake5.png", TEX_LOADING + 4},
    {"omake6.png", TEX_LOADING + 5},
    {"omake7.png", TEX_LOADING + 6},
    {"omake8.png", TEX_LOADING + 7},
    {"omake9.png", TEX_LOADING + 8},
    {"omake10.png", TEX_LOADING + 9},
    {"omake11.png", TEX_LOADING + 10},
    {"omake12.png", TEX_LOADING + 11},
    {"BG.jpg", INTO_BACKGROUND},
    {"car.png", INTO_CAR_PICTURE},
    {"meat.png", TEX_MEAT},
    {"hati.png", TEX_POT},
    {"hit.png", TEX_HIT},
    {"effect1.png", TEX_EFFECT_1},
    {"effect2.png", TEX_EFFECT_2},
    {"effect3.png", TEX_EFFECT_3},
    {"pink_rockethand1.png", TEX_ROCKETHAND_1},
    {"pink_rockethand2.png", TEX_ROCKETHAND_2},
    {"pink_rockethand3.png", TEX_ROCKETHAND_3},
    {"pink_rockethand4.png", TEX_ROCKETHAND_4},
    {"car.png", TEX_CAR},
    {"black.png", TEX_BLACK},
    {"gage.png", TEX_GAUGE},
    {"select.png", TEX_SELECT},
    {"cursol1.png", TEX_CURSOR_1},
    {"cursol2.png", TEX_CURSOR_2},
    {"select_icon.png", TEX_SELECT_ICON},
    {"select_red.png", TEX_SELECT_RED},
    {"select_yellow.png", TEX_SELECT_YELLOW},
    {"select_blue.png", TEX_SELECT_BLUE},
    {"select_green.png", TEX_SELECT_GREEN},
    {"select_pink.png", TEX_SELECT_PINK},
    {"select_pts1.png", TEX_POINTS_RED},
    {"select_pts4.png", TEX_POINTS_YELLOW},
    {"select_pts2.png", TEX_POINTS_BLUE},
    {"select_pts3.png", TEX_POINTS_GREEN},
    {"select_pts1.png", TEX_POINTS_PINK},
    {"win_red.png", TEX_WIN_RED},
    {"win_yellow.png", TEX_WIN_YELLOW},
    {"win_blue.png", TEX_WIN_BLUE},
    {"win_green.png", TEX_WIN_GREEN},
    {"win_pink.png", TEX_WIN_PINK},
    {"title_bg.png", TEX_TITLE},
    {"title_push.png", TEX_TITLE_PROMPT},
    {"!.png", TEX_WARNING},
};
static_assert(sizeof SCENE_PICTURES / sizeof SCENE_PICTURES[0] == 63);

template <typename T, typename ReleaseFn>
void ReleaseAndClear(T*& pointer, ReleaseFn release) {
  // Null-safe and clearing, which is what lets Release run after a partial Init or a second time.
  if (pointer) release(pointer);
  pointer = nullptr;
}

}  // namespace

bool Graphics::Init(platform::Window* window) {
  d3d = platform::CreateGraphicsSystem();
  if (!d3d) return false;

  platform::PresentParams params;
  params.backBufferWidth = SCREEN_WIDTH;
  params.backBufferHeight = SCREEN_HEIGHT;
  params.backBufferFormat = platform::PixelFormat::R5G6B5;
  params.backBufferCount = 1;
  params.windowed = false;
  params.enableAutoDepthStencil = false;
  params.presentationInterval = 0;
  // A null device ends Init here; the system made above stays in d3d for Release to free.
  device = platform::CreateDevice(d3d, window, params);
  if (!device) return false;

  sprite = platform::CreateSprite(device);
  if (!sprite) return false;

  // The first failing file returns at once, so every entry after it stays unloaded while the
  // entries before it stay loaded.
  for (const ScenePicture& picture : SCENE_PICTURES) {
    bool loaded;
    if (picture.into == INTO_BACKGROUND) {
      loaded = LoadNamedTexture(picture.file, &background);
    } else if (picture.into == INTO_CAR_PICTURE) {
      loaded = LoadNamedTexture(picture.file, &carPicture);
    } else {
      loaded = LoadTexture(picture.file, &textures[picture.into]);
    }
    if (!loaded) return false;
  }

  for (int i = 0; i < FONT_COUNT; ++i) {
    // Each description is reset before its fields are set, so fields not named here keep their
    // defaults; heights come from FONT_HEIGHTS, so FONT_LARGE, for example, gets 72.
    fontDescs[i] = platform::FontDesc{};
    fontDescs[i].height = FONT_HEIGHTS[i];
    fontDescs[i].weight = platform::FW_NORMAL;
    fontDescs[i].charSet = platform::SHIFTJIS_CHARSET;
  }
  for (int i = 0; i < FONT_COUNT; ++i) {
    fonts[i] = platform::CreateFont(device, fontDescs[i]);
    if (!fonts[i]) return false;
  }
  return true;
}

void Graphics::Release() {
  // Frames first: ReleaseFighterFrames frees and nulls the frame slots, so the loop below skips
  // them and frees each other slot once.
  ReleaseFighterFrames();
  for (int slot = 0; slot < TEXTURE_SLOT_COUNT; ++slot) {
    ReleaseAndClear(textures[slot], platform::ReleaseTexture);
  }
  ReleaseAndClear(background.texture, platform::ReleaseTexture);
  ReleaseAndClear(carPicture.texture, platform::ReleaseTexture);
  ReleaseAndClear(sprite, platform::ReleaseSprite);
  for (platform::Font*& font : fonts) ReleaseAndClear(font, platform::ReleaseFont);
  // Device and then system come last, after everything created from the device is gone.
  ReleaseAndClear(device, platform::ReleaseDevice);
  ReleaseAndClear(d3d, platform::ReleaseGraphicsSystem);
}

bool Graphics::BeginFrame() {
  // Nothing is begun when start-up never made the system or device; the false return tells the
  // caller to skip drawing.
  if (!d3d || !device) return false;
  platform::BeginScene(device);
  if (sprite) sprite->Begin();
  for (platform::Font* font : fonts) platform::BeginFont(font);
  return true;
}

void Graphics::EndFrame() {
  // Closes in the reverse of BeginFrame's order: fonts, then the sprite batch, then the scene.
  for (platform::Font* font : fonts) platform::EndFont(font);
  if (sprite) sprite->End();
  platform::EndScene(device);
}

void Graphics::Present() { platform::Present(device); }

namespace {

void DrawTextColour(Graphics& graphics, const char* text, int font, const platform::Rect* rect,
                    std::uint32_t colour) {
  // An out-of-range font index draws nothing and reports nothing.
  if (font < 0 || font >= FONT_COUNT) return;
  platform::DrawText(graphics.fonts[font], text, rect, platform::DT_CENTER | platform::DT_NOCLIP,
                     colour);
}

}  // namespace

void Graphics::DrawTextFullScreen(const char* text, int font) {
  platform::Rect screen{0, 0, SCREEN_WIDTH, SCREEN_HEIGHT};
  DrawTextColour(*this, text, font, &screen, 0xFF000000u);
}

void Graphics::DrawTextInRect(const char* text, int font, platform::Rect* rect) {
  DrawTextColour(*this, text, font, rect, 0xFF000000u);
}

void Graphics::DrawTextInRectColour(const char* text, int font, platform::Rect* rect,
                                    std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  // Alpha is fixed at 0xFF, so this colour is always opaque.
  DrawTextColour(*this, text, font, rect, platform::Argb(0xFF, r, g, b));
}

bool Graphics::LoadTexture(const char* file, platform::Texture** slot) {
  if (!slot) return false;
  platform::Texture* texture = platform::CreateTextureFromFile(device, file);
  // The slot is written only on success, so a failed load leaves whatever it held.
  if (!texture) return false;
  *slot = texture;
  return true;
}

bool Graphics::LoadNamedTexture(const char* file, NamedTexture* record) {
  if (!record) return false;
  // The name is stored before the load and kept even when the load fails; a null file becomes an
  // empty name. The load reads the stored string, so the record's name and texture come from the
  // same file.
  record->fileName = file ? file : "";
  return LoadTexture(record->fileName.c_str(), &record->texture);
}
