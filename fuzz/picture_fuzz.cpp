// Picture decoding must refuse any damaged input cleanly: no crash, no half-made image.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/graphics_device.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  platform::Image image;
  bool decoded = platform::DecodeImage(data, size, &image);
  platform::ImageInfo info;
  bool described = platform::GetImageInfo(data, size, &info);
  if (decoded) {
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * image.height) {
      std::abort();
    }
    // A picture that decodes has a header that says the same size.
    if (!described || info.width != image.width || info.height != image.height) std::abort();
  } else if (!image.pixels.empty() || image.width != 0) {
    std::abort();
  }
  return 0;
}
