// Picture decoding: PNG through libpng, JPEG through libjpeg, told apart by content.
#include <png.h>
#include <jpeglib.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <thread>

#include "platform/graphics_device.h"
#include "platform/picture_file.h"

namespace platform {

static_assert(std::endian::native == std::endian::little,
              "pixels are decoded as B, G, R, A bytes to read as 0xAARRGGBB");

namespace {

bool IsPng(const std::uint8_t* data, std::size_t size) {
  return size >= 8 && png_sig_cmp(data, 0, 8) == 0;
}

bool IsJpeg(const std::uint8_t* data, std::size_t size) {
  return size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF;
}

bool SideFits(unsigned long width, unsigned long height) {
  return width > 0 && height > 0 && width <= MAX_PICTURE_SIDE && height <= MAX_PICTURE_SIDE;
}

bool DecodePng(const std::uint8_t* data, std::size_t size, Image* image, bool headerOnly) {
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&png, data, size)) return false;
  if (!SideFits(png.width, png.height)) {
    png_image_free(&png);
    return false;
  }
  image->width = static_cast<int>(png.width);
  image->height = static_cast<int>(png.height);
  if (headerOnly) {
    png_image_free(&png);
    return true;
  }
  png.format = PNG_FORMAT_BGRA;
  // A 16-bit picture without gamma information holds the same colour values as an 8-bit
  // one; left alone, libpng would take them as linear light and brighten them.
  png.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
  image->pixels.resize(static_cast<std::size_t>(png.width) * png.height);
  if (!png_image_finish_read(&png, nullptr, image->pixels.data(), 0, nullptr)) {
    png_image_free(&png);
    return false;
  }
  return true;
}

struct JpegErrors {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
  int warnings;
};

[[noreturn]] void JpegFail(j_common_ptr info) {
  std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->jump, 1);
}

// A warning means damaged data (a truncated file above all), which the library would
// otherwise paper over with grey; it is counted and fails the picture.
void JpegMessage(j_common_ptr info, int level) {
  if (level < 0) reinterpret_cast<JpegErrors*>(info->err)->warnings += 1;
}

// Only trivially destructible locals live in this frame, so the error jump skips no
// destructor; the pixels belong to the caller's image.
bool DecodeJpeg(const std::uint8_t* data, std::size_t size, Image* image, bool headerOnly) {
  jpeg_decompress_struct info;
  JpegErrors errors;
  info.err = jpeg_std_error(&errors.manager);
  errors.manager.error_exit = JpegFail;
  errors.manager.emit_message = JpegMessage;
  errors.warnings = 0;
  if (setjmp(errors.jump)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
  jpeg_read_header(&info, TRUE);
  if (!SideFits(info.image_width, info.image_height) || errors.warnings > 0) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  image->width = static_cast<int>(info.image_width);
  image->height = static_cast<int>(info.image_height);
  if (headerOnly) {
    jpeg_destroy_decompress(&info);
    return true;
  }
  info.out_color_space = JCS_EXT_BGRA;
  jpeg_start_decompress(&info);
  if (info.output_width != info.image_width || info.output_height != info.image_height ||
      info.output_components != 4) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  image->pixels.resize(static_cast<std::size_t>(info.output_width) * info.output_height);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = reinterpret_cast<JSAMPROW>(
        image->pixels.data() + static_cast<std::size_t>(info.output_scanline) * info.output_width);
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return errors.warnings == 0;
}

bool Decode(const std::uint8_t* data, std::size_t size, Image* image, bool headerOnly) {
  *image = Image{};
  bool ok = false;
  if (data && IsPng(data, size)) {
    ok = DecodePng(data, size, image, headerOnly);
  } else if (data && IsJpeg(data, size)) {
    ok = DecodeJpeg(data, size, image, headerOnly);
  }
  if (!ok) *image = Image{};
  return ok;
}

}  // namespace

bool DecodeImage(const std::uint8_t* data, std::size_t size, Image* image) {
  return Decode(data, size, image, false);
}

std::vector<Image> DecodeImageFiles(const std::vector<std::string>& files) {
  std::vector<Image> images(files.size());
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    std::vector<std::uint8_t> bytes;
    for (std::size_t i; (i = next.fetch_add(1)) < files.size();) {
      if (ReadWholeFile(files[i].c_str(), &bytes)) DecodeImage(bytes.data(), bytes.size(), &images[i]);
    }
  };
  // Threads the machine can run at once, the calling one included; none where there
  // is too little work to share.
  std::size_t helpers = std::min<std::size_t>(std::max(1u, std::thread::hardware_concurrency()) - 1,
                                              files.size() / 2);
  std::vector<std::thread> threads;
  threads.reserve(helpers);
  for (std::size_t t = 0; t < helpers; ++t) {
    // A thread the system refuses leaves its share to the others.
    try {
      threads.emplace_back(work);
    } catch (const std::system_error&) {
      break;
    }
  }
  work();
  for (std::thread& thread : threads) thread.join();
  return images;
}

bool GetImageInfo(const std::uint8_t* data, std::size_t size, ImageInfo* info) {
  Image header;
  if (!info || !Decode(data, size, &header, true)) return false;
  info->width = header.width;
  info->height = header.height;
  return true;
}

bool GetImageInfoFromFile(const char* file, ImageInfo* info) {
  std::vector<std::uint8_t> bytes;
  return ReadWholeFile(file, &bytes) && GetImageInfo(bytes.data(), bytes.size(), info);
}

}  // namespace platform
