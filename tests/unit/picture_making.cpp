/*
 * Makes tiny PNG and JPEG pictures in memory from 32-bit pixels, writes them to files, and sets up
 * a scratch working directory and a window for graphics tests. WriteScenePictures writes every
 * name from ScenePictureFiles into the current directory, so a ScratchDir must exist first for the
 * files to land in its temporary directory. ScratchDir remembers the old working directory and
 * goes back to it before deleting its own.
 */
#include "picture_making.h"

#include <jpeglib.h>
#include <png.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "graphics/graphics.h"
#include "platform/window.h"

namespace testpics {

std::vector<std::uint8_t> EncodePng(int width, int height, const Pixels& pixels) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  // On a little-endian machine each 0xAARRGGBB pixel sits in memory as B, G, R, A bytes, which is
  // the order this format reads.
  image.format = PNG_FORMAT_BGRA;
  png_alloc_size_t size = 0;
  // With no buffer, libpng only reports the byte count needed. The second call then encodes into a
  // buffer of that size, and size ends as the bytes written. Row stride 0 means rows are packed at
  // width pixels.
  png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr);
  std::vector<std::uint8_t> bytes(size);
  // A failed encoding gives no bytes, which no picture load accepts.
  if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels.data(), 0, nullptr)) {
    return {};
  }
  bytes.resize(size);
  return bytes;
}

std::vector<std::uint8_t> EncodeJpeg(int width, int height, const Pixels& pixels) {
  jpeg_compress_struct info;
  jpeg_error_mgr errors;
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* out = nullptr;
  unsigned long outSize = 0;
  jpeg_mem_dest(&info, &out, &outSize);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = 4;
  // Same byte layout as the PNG path; JPEG keeps no alpha, so the fourth byte is dropped.
  info.in_color_space = JCS_EXT_BGRA;
  jpeg_set_defaults(&info);
  // Quality 100 keeps a solid colour as close as JPEG allows.
  jpeg_set_quality(&info, 100, TRUE);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    // Scanline n starts n * width pixels into the vector. The const_cast is needed because
    // JSAMPROW is not a const pointer.
    JSAMPROW row = reinterpret_cast<JSAMPROW>(
        const_cast<std::uint32_t*>(pixels.data() + info.next_scanline * width));
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  // jpeg_mem_dest allocated out with malloc, so the bytes are copied out before it is freed below.
  std::vector<std::uint8_t> bytes(out, out + outSize);
  jpeg_destroy_compress(&info);
  std::free(out);
  return bytes;
}

Pixels Solid(int width, int height, std::uint32_t colour) {
  return Pixels(static_cast<std::size_t>(width) * height, colour);
}

bool WriteBytes(const std::string& file, const std::vector<std::uint8_t>& bytes) {
  std::FILE* f = std::fopen(file.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // A failed fclose also counts as failure, since buffered data is flushed there.
  return std::fclose(f) == 0 && ok;
}

void WriteSolidPng(const std::string& file, int width, int height, std::uint32_t colour) {
  WriteBytes(file, EncodePng(width, height, Solid(width, height, colour)));
}

std::vector<std::string> ScenePictureFiles() {
  std::vector<std::string> files = {"hole_l1.png", "hole_l2.png", "hole_r1.png", "hole_r2.png",
                                    "ready1.png",  "ready2.png",  "fight1.png",  "fight2.png",
                                    "ko1.png",     "ko2.png"};
  for (int i = 1; i <= 4; ++i) files.push_back("eye" + std::to_string(i) + ".png");
  for (int i = 1; i <= 12; ++i) files.push_back("omake" + std::to_string(i) + ".png");
  for (const char* f : {"BG.jpg", "car.png", "meat.png", "hati.png", "hit.png", "effect1.png",
                        "effect2.png", "effect3.png", "pink_rockethand1.png",
                        "pink_rockethand2.png", "pink_rockethand3.png", "pink_rockethand4.png",
                        "black.png", "gage.png", "select.png", "cursol1.png", "cursol2.png",
                        "select_icon.png", "select_red.png", "select_yellow.png",
                        "select_blue.png", "select_green.png", "select_pink.png",
                        "select_pts1.png", "select_pts4.png", "select_pts2.png",
                        "select_pts3.png", "win_red.png", "win_yellow.png", "win_blue.png",
                        "win_green.png", "win_pink.png", "title_bg.png", "title_push.png",
                        "!.png"}) {
    files.push_back(f);
  }
  return files;
}

void WriteScenePictures() {
  for (const std::string& file : ScenePictureFiles()) {
    // BG.jpg is the only JPEG in the list and is written as an 8x8 colour. Every other file is a
    // 4x4 white PNG.
    if (file == "BG.jpg") {
      WriteBytes(file, EncodeJpeg(8, 8, Solid(8, 8, 0xFF3060C0)));
    } else {
      WriteSolidPng(file, 4, 4, 0xFFFFFFFF);
    }
  }
}

ScratchDir::ScratchDir() {
  char cwd[4096];
  // If the current directory cannot be read, the destructor returns to the root instead.
  previous = getcwd(cwd, sizeof cwd) ? cwd : "/";
  std::string pattern = (std::filesystem::temp_directory_path() / "zendry-gfx-XXXXXX").string();
  // mkdtemp rewrites the XXXXXX in place, so it needs a writable, nul-terminated copy.
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  // Without a directory to enter, path stays empty and the pictures cannot be found.
  if (!mkdtemp(buffer.data())) return;
  // path is set only once the directory has been entered, so the destructor removes nothing it did
  // not enter.
  if (chdir(buffer.data()) == 0) path = buffer.data();
}

ScratchDir::~ScratchDir() {
  // If the old directory cannot be re-entered, the scratch directory is left in place.
  if (chdir(previous.c_str()) != 0) return;
  std::error_code ignored;
  if (!path.empty()) std::filesystem::remove_all(path, ignored);
}

namespace {
platform::LResult QuietProc(platform::Window*, unsigned, std::uintptr_t, std::intptr_t) { return 0; }
}  // namespace

platform::Window* OpenWindow() {
  // QuietProc answers every message with 0, so the window does nothing in response to any event.
  platform::RegisterWindowClass("zendry", QuietProc);
  return platform::CreateMainWindow("zendry", "zendry", SCREEN_WIDTH, SCREEN_HEIGHT);
}

}  // namespace testpics
