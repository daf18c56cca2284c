// The graphics system, the full-screen device with its 640x480 back buffer, textures
// made from picture files, the shared sprite and fonts. Everything here is made and
// given back by Graphics; drawers only see render.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/render.h"
#include "platform/window.h"

namespace platform {

class GraphicsSystem;  // the video and font services the device is made from
class Device;          // a renderer on the window with its back buffer
class Font;

enum class PixelFormat { R5G6B5 };

struct PresentParams {
  int backBufferWidth = 0;
  int backBufferHeight = 0;
  PixelFormat backBufferFormat = PixelFormat::R5G6B5;
  int backBufferCount = 0;
  bool windowed = false;
  bool enableAutoDepthStencil = false;
  int presentationInterval = 0;  // 0: present at once, without waiting for the display
};

// A font's description; the face name empty means "any face with Japanese glyphs".
struct FontDesc {
  int height = 0;  // cell height in pixels
  int width = 0;
  int weight = 0;
  bool italic = false;
  int charSet = 0;
  char faceName[32] = {};
};

constexpr int FW_NORMAL = 400;
constexpr int SHIFTJIS_CHARSET = 128;

// Text format flags.
constexpr unsigned DT_CENTER = 0x1;
constexpr unsigned DT_NOCLIP = 0x100;

// Null when no video is available.
GraphicsSystem* CreateGraphicsSystem();
void ReleaseGraphicsSystem(GraphicsSystem* system);

// Null when the window has no renderer or the parameters cannot be met.
Device* CreateDevice(GraphicsSystem* system, Window* window, const PresentParams& params);
void ReleaseDevice(Device* device);
bool BeginScene(Device* device);
bool EndScene(Device* device);
// Shows the back buffer scaled into the window, letterboxed.
bool Present(Device* device);
// The back buffer as 0xAARRGGBB pixels, row by row; empty on failure.
std::vector<std::uint32_t> ReadBackBuffer(Device* device);
// How often the back buffer had to be made again after the system lost it.
int BackBufferRecreations(const Device* device);
// The renderer drawing for the device ("software", "opengl", ...) and the bits a pixel of
// its back buffer holds: 16 where the renderer has an RGB565 target, 32 where it has
// none (the GL renderer a player gets).
const char* RendererName(const Device* device);
int BackBufferBitsPerPixel(const Device* device);

Sprite* CreateSprite(Device* device);
void ReleaseSprite(Sprite* sprite);

// A picture decoded into 0xAARRGGBB pixels at its own size.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
};
// PNG or JPEG, told from the content; false (and an empty image) when the data is not
// a whole, sound picture.
bool DecodeImage(const std::uint8_t* data, std::size_t size, Image* image);
// Each file read and decoded into the image of the same index (an empty image where it
// fails), spread over the machine's cores: a match loads a hundred pictures at once.
std::vector<Image> DecodeImageFiles(const std::vector<std::string>& files);

struct ImageInfo {
  int width = 0;
  int height = 0;
};
// Width and height as stored in the file (or in its bytes).
bool GetImageInfoFromFile(const char* file, ImageInfo* info);
bool GetImageInfo(const std::uint8_t* data, std::size_t size, ImageInfo* info);

// A texture of the picture's power-of-two size with the picture stretched over it.
Texture* CreateTextureFromFile(Device* device, const char* file);
Texture* CreateTextureFromImage(Device* device, const Image& image);
// Textures for `files` in their order, as one CreateTextureFromFile each would make them
// but decoded side by side, a file listed twice decoded once. Stops at the first file
// that does not load: what is returned is the leading run that did.
std::vector<Texture*> CreateTexturesFromFiles(Device* device, const std::vector<std::string>& files);
void ReleaseTexture(Texture* texture);
// The texture's power-of-two size, the size drawers work in.
int TextureWidth(const Texture* texture);
int TextureHeight(const Texture* texture);

Font* CreateFont(Device* device, const FontDesc& desc);
void ReleaseFont(Font* font);
void BeginFont(Font* font);
void EndFont(Font* font);
// UTF-8 text; lines start at the rectangle's top and, with DT_CENTER, are centred
// between its left and right edges. Breaks only at line breaks.
void DrawText(Font* font, const char* text, const Rect* rect, unsigned format,
              std::uint32_t colour);

}  // namespace platform
