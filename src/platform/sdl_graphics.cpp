// The device, textures, sprite and fonts on an SDL renderer.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <cstring>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "platform/graphics_device.h"
#include "platform/picture_file.h"
#include "platform/sdl_window.h"

namespace platform {

namespace {

constexpr const char* JAPANESE_FONT = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";
// Rendered text lines kept per font; the fight display redraws the same few texts.
constexpr std::size_t TEXT_CACHE_LIMIT = 64;

int PowerOfTwoAtLeast(int n) {
  int p = 1;
  while (p < n) p *= 2;
  return p;
}

SDL_Color ColourOf(std::uint32_t argb) {
  return SDL_Color{static_cast<Uint8>(argb >> 16), static_cast<Uint8>(argb >> 8),
                   static_cast<Uint8>(argb), static_cast<Uint8>(argb >> 24)};
}

}  // namespace

class GraphicsSystem {
 public:
  bool ttf = false;
};

class Texture {
 public:
  SDL_Texture* sdl = nullptr;
  Device* device = nullptr;
  int width = 0;   // power-of-two size
  int height = 0;
};

struct TextLine {
  SDL_Texture* texture = nullptr;
  int width = 0;
  int height = 0;
};

class Font {
 public:
  TTF_Font* ttf = nullptr;
  Device* device = nullptr;
  std::unordered_map<std::string, TextLine> cache;

  void DropCache() {
    for (auto& entry : cache) {
      if (entry.second.texture) SDL_DestroyTexture(entry.second.texture);
    }
    cache.clear();
  }
};

class SdlSprite;

class Device {
 public:
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* backBuffer = nullptr;
  Uint32 format = SDL_PIXELFORMAT_RGB565;
  int width = 0;
  int height = 0;
  bool targetLost = false;
  int recreations = 0;
  std::unordered_set<Texture*> textures;
  std::unordered_set<Font*> fonts;
  std::unordered_set<SdlSprite*> sprites;

  bool MakeBackBuffer() {
    if (backBuffer) SDL_DestroyTexture(backBuffer);
    // Until a new one is made, nothing is drawn: never straight onto the window.
    backBuffer = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!backBuffer) return false;
    SDL_SetTextureScaleMode(backBuffer, SDL_ScaleModeLinear);
    // Its first contents are black; from then on only the game draws on it.
    if (SDL_SetRenderTarget(renderer, backBuffer) != 0) return false;
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    return true;
  }

  // Draws go to the back buffer; one the system threw away is made again.
  bool TargetBackBuffer() {
    if (targetLost || !backBuffer) {
      targetLost = false;
      recreations += 1;
      return MakeBackBuffer();
    }
    if (SDL_GetRenderTarget(renderer) == backBuffer) return true;
    return SDL_SetRenderTarget(renderer, backBuffer) == 0;
  }
};

namespace {

// 16-bit RGB565 where the renderer can draw into it. The accelerated renderers have no
// 16-bit target; there the back buffer is their own first format, 32 bits a pixel: the
// colours are finer than the 16-bit screen's, and drawing is faster than any way of
// keeping 16 bits (the frame count is the game's clock).
Uint32 BackBufferFormat(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0) return static_cast<Uint32>(SDL_PIXELFORMAT_RGB565);
  Uint32 own = SDL_PIXELFORMAT_UNKNOWN;
  for (Uint32 i = 0; i < info.num_texture_formats; ++i) {
    Uint32 f = info.texture_formats[i];
    if (f == SDL_PIXELFORMAT_RGB565) return f;
    if (own == SDL_PIXELFORMAT_UNKNOWN && !SDL_ISPIXELFORMAT_FOURCC(f)) own = f;
  }
  return own == SDL_PIXELFORMAT_UNKNOWN ? static_cast<Uint32>(SDL_PIXELFORMAT_RGB565) : own;
}

int SDLCALL WatchRenderReset(void* userdata, SDL_Event* event) {
  if (event->type == SDL_RENDER_TARGETS_RESET || event->type == SDL_RENDER_DEVICE_RESET) {
    static_cast<Device*>(userdata)->targetLost = true;
  }
  return 1;
}

}  // namespace

class SdlSprite : public Sprite {
 public:
  Device* device = nullptr;
  bool begun = false;

  void Begin() override { begun = true; }
  void End() override { begun = false; }

  void Draw(Texture* texture, const Rect* source, const Vec2* scaling, const Vec2* rotationCentre,
            float rotation, const Vec2* translation, std::uint32_t colour) override {
    if (!begun || !device || !texture || !texture->sdl || !device->TargetBackBuffer()) return;
    // A source rectangle is drawn as a picture of its own: its top-left corner is the
    // origin that the scaling, the centre and the translation refer to.
    float left = 0.0f, top = 0.0f;
    float width = static_cast<float>(texture->width), height = static_cast<float>(texture->height);
    if (source) {
      left = static_cast<float>(source->left);
      top = static_cast<float>(source->top);
      width = static_cast<float>(source->right - source->left);
      height = static_cast<float>(source->bottom - source->top);
    }
    Vec2 s = scaling ? *scaling : Vec2{1.0f, 1.0f};
    Vec2 c = rotationCentre ? *rotationCentre : Vec2{};
    Vec2 t = translation ? *translation : Vec2{};
    // Counter-clockwise on a screen whose y grows downwards.
    float cosA = std::cos(rotation);
    float sinA = std::sin(rotation);
    const float corners[4][2] = {{0.0f, 0.0f}, {width, 0.0f}, {width, height}, {0.0f, height}};
    SDL_Color tint = ColourOf(colour);
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i) {
      float dx = s.x * corners[i][0] - c.x;
      float dy = s.y * corners[i][1] - c.y;
      vertices[i].position.x = t.x + c.x + dx * cosA + dy * sinA;
      vertices[i].position.y = t.y + c.y - dx * sinA + dy * cosA;
      vertices[i].color = tint;
      // The picture spans the whole power-of-two area, as if stretched over it.
      vertices[i].tex_coord.x = (left + corners[i][0]) / static_cast<float>(texture->width);
      vertices[i].tex_coord.y = (top + corners[i][1]) / static_cast<float>(texture->height);
    }
    static const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(device->renderer, texture->sdl, vertices, 4, indices, 6);
  }
};

GraphicsSystem* CreateGraphicsSystem() {
  if (!EnsureSdlVideo()) return nullptr;
  auto* system = new GraphicsSystem;
  system->ttf = TTF_Init() == 0;
  return system;
}

void ReleaseGraphicsSystem(GraphicsSystem* system) {
  if (!system) return;
  if (system->ttf) TTF_Quit();
  delete system;
}

Device* CreateDevice(GraphicsSystem* system, Window* window, const PresentParams& params) {
  SDL_Window* sdlWindow = SdlWindowOf(window);
  if (!system || !sdlWindow || params.backBufferWidth <= 0 || params.backBufferHeight <= 0 ||
      params.backBufferFormat != PixelFormat::R5G6B5 || params.backBufferCount > 1) {
    return nullptr;
  }
  // The frame loop sets the pace; waiting for the display would tie the game's speed to it.
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, params.presentationInterval == 0 ? "0" : "1");
  // A software renderer writes straight into the window's own surface; backing that
  // surface with a GL texture would only load a GL stack for nothing.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_Renderer* renderer = SDL_CreateRenderer(sdlWindow, -1, SDL_RENDERER_TARGETTEXTURE);
  if (!renderer) return nullptr;
  auto* device = new Device;
  device->renderer = renderer;
  device->format = BackBufferFormat(renderer);
  device->width = params.backBufferWidth;
  device->height = params.backBufferHeight;
  if (!device->MakeBackBuffer()) {
    SDL_DestroyRenderer(renderer);
    delete device;
    return nullptr;
  }
  SDL_AddEventWatch(WatchRenderReset, device);
  return device;
}

void ReleaseDevice(Device* device) {
  if (!device) return;
  SDL_DelEventWatch(WatchRenderReset, device);
  // Whatever is still made from this device loses its renderer with it.
  for (Texture* texture : device->textures) {
    if (texture->sdl) SDL_DestroyTexture(texture->sdl);
    texture->sdl = nullptr;
    texture->device = nullptr;
  }
  for (Font* font : device->fonts) {
    font->DropCache();
    font->device = nullptr;
  }
  for (SdlSprite* sprite : device->sprites) sprite->device = nullptr;
  if (device->backBuffer) SDL_DestroyTexture(device->backBuffer);
  SDL_DestroyRenderer(device->renderer);
  delete device;
}

bool BeginScene(Device* device) { return device && device->TargetBackBuffer(); }

bool EndScene(Device* device) { return device != nullptr; }

bool Present(Device* device) {
  if (!device || !device->TargetBackBuffer()) return false;
  SDL_Renderer* r = device->renderer;
  if (SDL_SetRenderTarget(r, nullptr) != 0) return false;
  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(r, &outW, &outH);
  // Scaled to the window keeping the back buffer's shape, with black bars beside.
  SDL_Rect dst{0, 0, outW, outH};
  if (outW * device->height > outH * device->width) {
    dst.w = outH * device->width / device->height;
    dst.x = (outW - dst.w) / 2;
  } else {
    dst.h = outW * device->height / device->width;
    dst.y = (outH - dst.h) / 2;
  }
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  SDL_RenderClear(r);
  SDL_RenderCopy(r, device->backBuffer, nullptr, &dst);
  SDL_RenderPresent(r);
  return SDL_SetRenderTarget(r, device->backBuffer) == 0;
}

std::vector<std::uint32_t> ReadBackBuffer(Device* device) {
  std::vector<std::uint32_t> pixels;
  if (!device || !device->TargetBackBuffer()) return pixels;
  pixels.resize(static_cast<std::size_t>(device->width) * device->height);
  if (SDL_RenderReadPixels(device->renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                           device->width * 4) != 0) {
    pixels.clear();
  }
  return pixels;
}

int BackBufferRecreations(const Device* device) { return device ? device->recreations : 0; }

const char* RendererName(const Device* device) {
  SDL_RendererInfo info;
  if (!device || SDL_GetRendererInfo(device->renderer, &info) != 0) return "";
  return info.name;
}

int BackBufferBitsPerPixel(const Device* device) {
  return device ? SDL_BITSPERPIXEL(device->format) : 0;
}

Sprite* CreateSprite(Device* device) {
  if (!device) return nullptr;
  auto* sprite = new SdlSprite;
  sprite->device = device;
  device->sprites.insert(sprite);
  return sprite;
}

void ReleaseSprite(Sprite* sprite) {
  auto* own = static_cast<SdlSprite*>(sprite);
  if (!own) return;
  if (own->device) own->device->sprites.erase(own);
  delete own;
}

Texture* CreateTextureFromImage(Device* device, const Image& image) {
  if (!device || image.width <= 0 || image.height <= 0 ||
      image.pixels.size() != static_cast<std::size_t>(image.width) * image.height) {
    return nullptr;
  }
  SDL_Texture* sdl = SDL_CreateTexture(device->renderer, SDL_PIXELFORMAT_ARGB8888,
                                       SDL_TEXTUREACCESS_STATIC, image.width, image.height);
  if (!sdl) return nullptr;
  if (SDL_UpdateTexture(sdl, nullptr, image.pixels.data(), image.width * 4) != 0) {
    SDL_DestroyTexture(sdl);
    return nullptr;
  }
  SDL_SetTextureBlendMode(sdl, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(sdl, SDL_ScaleModeLinear);
  auto* texture = new Texture;
  texture->sdl = sdl;
  texture->device = device;
  texture->width = PowerOfTwoAtLeast(image.width);
  texture->height = PowerOfTwoAtLeast(image.height);
  device->textures.insert(texture);
  return texture;
}

Texture* CreateTextureFromFile(Device* device, const char* file) {
  std::vector<std::uint8_t> bytes;
  Image image;
  if (!device || !ReadWholeFile(file, &bytes) || !DecodeImage(bytes.data(), bytes.size(), &image)) {
    return nullptr;
  }
  return CreateTextureFromImage(device, image);
}

std::vector<Texture*> CreateTexturesFromFiles(Device* device, const std::vector<std::string>& files) {
  std::vector<Texture*> textures;
  if (!device) return textures;
  std::vector<std::string> unique;
  std::vector<std::size_t> picture(files.size());
  std::unordered_map<std::string, std::size_t> seen;
  for (std::size_t i = 0; i < files.size(); ++i) {
    auto [at, added] = seen.try_emplace(files[i], unique.size());
    if (added) unique.push_back(files[i]);
    picture[i] = at->second;
  }
  std::vector<Image> images = DecodeImageFiles(unique);
  // Uploads stay on this thread: the renderer belongs to it.
  for (std::size_t i = 0; i < files.size(); ++i) {
    Texture* texture = CreateTextureFromImage(device, images[picture[i]]);
    if (!texture) break;
    textures.push_back(texture);
  }
  return textures;
}

void ReleaseTexture(Texture* texture) {
  if (!texture) return;
  if (texture->device) texture->device->textures.erase(texture);
  if (texture->sdl) SDL_DestroyTexture(texture->sdl);
  delete texture;
}

int TextureWidth(const Texture* texture) { return texture ? texture->width : 0; }
int TextureHeight(const Texture* texture) { return texture ? texture->height : 0; }

Font* CreateFont(Device* device, const FontDesc& desc) {
  if (!device || desc.height <= 0 || !TTF_WasInit()) return nullptr;
  TTF_Font* ttf = TTF_OpenFont(JAPANESE_FONT, desc.height);
  if (!ttf) return nullptr;
  // The description gives the cell height (ascent plus descent), not the em size: step
  // the size until the font's own height is the nearest it gets.
  int size = desc.height;
  for (int i = 0; i < 4 && TTF_FontHeight(ttf) != desc.height; ++i) {
    int next = static_cast<int>(std::lround(static_cast<double>(size) * desc.height /
                                            TTF_FontHeight(ttf)));
    if (next == size || next <= 0 || TTF_SetFontSize(ttf, next) != 0) break;
    size = next;
  }
  TTF_SetFontStyle(ttf, (desc.weight >= 700 ? TTF_STYLE_BOLD : 0) |
                            (desc.italic ? TTF_STYLE_ITALIC : 0));
  auto* font = new Font;
  font->ttf = ttf;
  font->device = device;
  device->fonts.insert(font);
  return font;
}

void ReleaseFont(Font* font) {
  if (!font) return;
  if (font->device) font->device->fonts.erase(font);
  font->DropCache();
  TTF_CloseFont(font->ttf);
  delete font;
}

void BeginFont(Font*) {}
void EndFont(Font*) {}

namespace {

// One line rendered white, to be tinted at draw time; an empty line has no texture.
const TextLine& RenderLine(Font* font, const std::string& line) {
  auto found = font->cache.find(line);
  if (found != font->cache.end()) return found->second;
  if (font->cache.size() >= TEXT_CACHE_LIMIT) font->DropCache();
  TextLine made;
  if (!line.empty()) {
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font->ttf, line.c_str(), SDL_Color{255, 255, 255, 255});
    if (surface) {
      made.texture = SDL_CreateTextureFromSurface(font->device->renderer, surface);
      made.width = surface->w;
      made.height = surface->h;
      SDL_FreeSurface(surface);
      if (made.texture) SDL_SetTextureBlendMode(made.texture, SDL_BLENDMODE_BLEND);
    }
  }
  return font->cache.emplace(line, made).first->second;
}

}  // namespace

void DrawText(Font* font, const char* text, const Rect* rect, unsigned format,
              std::uint32_t colour) {
  if (!font || !font->device || !text || !rect || !font->device->TargetBackBuffer()) return;
  SDL_Color tint = ColourOf(colour);
  int lineSkip = TTF_FontLineSkip(font->ttf);
  long y = rect->top;
  const char* start = text;
  for (;;) {
    const char* end = std::strchr(start, '\n');
    std::size_t length = end ? static_cast<std::size_t>(end - start) : std::strlen(start);
    std::string line(start, length);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const TextLine& drawn = RenderLine(font, line);
    if (drawn.texture) {
      long x = rect->left;
      if (format & DT_CENTER) x = rect->left + (rect->right - rect->left - drawn.width) / 2;
      SDL_SetTextureColorMod(drawn.texture, tint.r, tint.g, tint.b);
      SDL_SetTextureAlphaMod(drawn.texture, tint.a);
      SDL_Rect dst{static_cast<int>(x), static_cast<int>(y), drawn.width, drawn.height};
      SDL_RenderCopy(font->device->renderer, drawn.texture, nullptr, &dst);
    }
    y += lineSkip;
    if (!end) break;
    start = end + 1;
  }
}

}  // namespace platform
