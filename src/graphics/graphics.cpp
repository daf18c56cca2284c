#include "graphics/graphics.h"

bool Graphics::Init(platform::Window*) { return false; }
void Graphics::Release() {}
