#include "graphics/graphics.h"

// Start-up is not built yet: it creates nothing and says so.
bool Graphics::Init(platform::Window*) { return false; }
void Graphics::Release() {}
bool Graphics::BeginFrame() { return false; }
void Graphics::EndFrame() {}
void Graphics::Present() {}
void Graphics::DrawTextFullScreen(const char*, int) {}
void Graphics::DrawTextInRect(const char*, int, platform::Rect*) {}
void Graphics::DrawTextInRectColour(const char*, int, platform::Rect*, std::uint8_t, std::uint8_t,
                                    std::uint8_t) {}
bool Graphics::LoadTexture(const char*, platform::Texture**) { return false; }
bool Graphics::LoadNamedTexture(const char* file, NamedTexture* record) {
  record->fileName = file;
  return false;
}
bool Graphics::LoadFighterFrames(int, bool) { return false; }
void Graphics::ReleaseFighterFrames() {}
bool Graphics::LoadRedFrames(bool) { return false; }
bool Graphics::LoadBlueFrames(bool) { return false; }
bool Graphics::LoadGreenFrames(bool) { return false; }
bool Graphics::LoadYellowFrames(bool) { return false; }
bool Graphics::LoadPinkFrames(bool) { return false; }
