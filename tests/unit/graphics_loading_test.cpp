// Start-up, release and picture loading of the graphics service.
#include <gtest/gtest.h>

#include <unistd.h>
#include <zlib.h>

#include <cstdio>

#include "graphics_support.h"

using testpics::Pixels;

namespace {

// Counts the texture slots that hold a texture, plus the background and car records. This is the
// number of picture loads that succeeded.
int LoadedTextures(const Graphics& g) {
  int n = 0;
  for (platform::Texture* t : g.textures) n += t != nullptr;
  return n + (g.background.texture != nullptr) + (g.carPicture.texture != nullptr);
}

// A released Graphics has nulled every handle: textures, sprite, fonts, device and the d3d object.
void ExpectAllReleased(const Graphics& g) {
  EXPECT_EQ(LoadedTextures(g), 0);
  EXPECT_EQ(g.sprite, nullptr);
  for (platform::Font* f : g.fonts) EXPECT_EQ(f, nullptr);
  EXPECT_EQ(g.device, nullptr);
  EXPECT_EQ(g.d3d, nullptr);
}

TEST(GraphicsStart, MakesSixtyThreeTexturesFromSixtyOneFiles) {
  testpics::StartedGraphics s;
  ASSERT_TRUE(s.started);
  const Graphics& g = s.graphics;
  EXPECT_EQ(testpics::ScenePictureFiles().size(), 61u);
  EXPECT_EQ(LoadedTextures(g), 63);
  // Fighter frame slots stay empty until LoadFighterFrames is called.
  for (int slot = FIRST_FRAME_SLOT; slot <= LAST_FRAME_SLOT; ++slot) EXPECT_EQ(g.textures[slot], nullptr);
  // Files loaded twice give separate textures.
  EXPECT_NE(g.textures[TEX_POINTS_RED], g.textures[TEX_POINTS_PINK]);
  // The car record and the TEX_CAR slot load the same file into separate textures.
  EXPECT_NE(g.textures[TEX_CAR], g.carPicture.texture);
  EXPECT_EQ(g.carPicture.fileName, "car.png");
  EXPECT_EQ(g.background.fileName, "BG.jpg");
  EXPECT_NE(g.sprite, nullptr);
  // Expected cell heights of the three fonts, in font index order. Weight and character set are
  // the same for all of them.
  const int cellHeights[FONT_COUNT] = {50, 30, 72};
  for (int i = 0; i < FONT_COUNT; ++i) {
    EXPECT_NE(g.fonts[i], nullptr);
    EXPECT_EQ(g.fontDescs[i].height, cellHeights[i]);
    EXPECT_EQ(g.fontDescs[i].weight, 400);
    EXPECT_EQ(g.fontDescs[i].charSet, 128);
  }
}

// Every file gets a 1x1 picture of its own colour. Drawing each slot and reading the pixel back
// shows which file that slot loaded.
TEST(GraphicsStart, EverySceneSlotShowsItsOwnFile) {
  testpics::ScratchDir dir;
  const std::vector<std::string> files = testpics::ScenePictureFiles();
  for (std::size_t k = 0; k < files.size(); ++k) {
    Pixels one{testpics::IndexColour(k)};
    // BG.jpg is written as a real JPEG, because its file name says JPEG. The wide colour buckets
    // absorb the small shifts of lossy coding.
    testpics::WriteBytes(files[k], files[k] == "BG.jpg" ? testpics::EncodeJpeg(1, 1, one)
                                                         : testpics::EncodePng(1, 1, one));
  }
  Graphics g;
  ASSERT_TRUE(g.Init(testpics::OpenWindow()));
  // Slot and file, as the slot table gives them.
  std::vector<std::pair<int, std::string>> expected = {
      {TEX_CAR, "car.png"},           {TEX_HIT, "hit.png"},
      {TEX_BLACK, "black.png"},       {TEX_POT, "hati.png"},
      {TEX_GAUGE, "gage.png"},        {TEX_SELECT, "select.png"},
      {TEX_SELECT_ICON, "select_icon.png"}, {TEX_SELECT_RED, "select_red.png"},
      {TEX_SELECT_YELLOW, "select_yellow.png"}, {TEX_SELECT_BLUE, "select_blue.png"},
      {TEX_SELECT_GREEN, "select_green.png"}, {TEX_SELECT_PINK, "select_pink.png"},
      {TEX_POINTS_RED, "select_pts1.png"}, {TEX_POINTS_YELLOW, "select_pts4.png"},
      {TEX_POINTS_BLUE, "select_pts2.png"}, {TEX_POINTS_GREEN, "select_pts3.png"},
      {TEX_POINTS_PINK, "select_pts1.png"}, {TEX_CURSOR_1, "cursol1.png"},
      {TEX_CURSOR_2, "cursol2.png"},  {TEX_WIN_RED, "win_red.png"},
      {TEX_WIN_YELLOW, "win_yellow.png"}, {TEX_WIN_BLUE, "win_blue.png"},
      {TEX_WIN_GREEN, "win_green.png"}, {TEX_WIN_PINK, "win_pink.png"},
      {TEX_TITLE, "title_bg.png"},    {TEX_TITLE_PROMPT, "title_push.png"},
      {TEX_MEAT, "meat.png"},         {TEX_WARNING, "!.png"},
      {TEX_HOLE_LEFT_BACK, "hole_l1.png"}, {TEX_HOLE_LEFT_FRONT, "hole_l2.png"},
      {TEX_HOLE_RIGHT_BACK, "hole_r1.png"}, {TEX_HOLE_RIGHT_FRONT, "hole_r2.png"},
      {TEX_READY_1, "ready1.png"},    {TEX_READY_2, "ready2.png"},
      {TEX_FIGHT_1, "fight1.png"},    {TEX_FIGHT_2, "fight2.png"},
      {TEX_KO_1, "ko1.png"},          {TEX_KO_2, "ko2.png"},
  };
  // Adds count entries from slot first onward, named word1.png and up. For example,
  // numbered(TEX_EFFECT_1, "effect", 3) adds effect1.png, effect2.png and effect3.png.
  auto numbered = [&](int first, const char* word, int count) {
    for (int n = 1; n <= count; ++n) expected.emplace_back(first + n - 1, word + std::to_string(n) + ".png");
  };
  numbered(TEX_EFFECT_1, "effect", 3);
  numbered(TEX_ROCKETHAND_1, "pink_rockethand", 4);
  numbered(TEX_SHUTTER_1, "eye", 4);
  // The twelve omake pictures fill the slots from TEX_LOADING onward.
  numbered(TEX_LOADING, "omake", 12);

  // Each texture is drawn as one pixel: slot s at x s, the two records at x 200 and 201.
  ASSERT_TRUE(g.BeginFrame());
  // Empty frame slots are drawn as well; a null texture draws nothing, so those columns read as
  // "?".
  for (int slot = 0; slot < TEXTURE_SLOT_COUNT; ++slot) {
    platform::Vec2 at{static_cast<float>(slot), 0.0f};
    g.sprite->Draw(g.textures[slot], nullptr, nullptr, nullptr, 0.0f, &at, 0xFFFFFFFF);
  }
  platform::Vec2 backgroundAt{200.0f, 0.0f}, carAt{201.0f, 0.0f};
  g.sprite->Draw(g.background.texture, nullptr, nullptr, nullptr, 0.0f, &backgroundAt, 0xFFFFFFFF);
  g.sprite->Draw(g.carPicture.texture, nullptr, nullptr, nullptr, 0.0f, &carAt, 0xFFFFFFFF);
  g.EndFrame();
  // The back buffer is read as 640x480 pixels in ARGB order.
  Pixels screen = platform::ReadBackBuffer(g.device);
  ASSERT_EQ(screen.size(), 640u * 480u);
  // Maps the colour at column x back to a file name. Black or an out-of-range index gives "?".
  auto shown = [&](int x) {
    int k = testpics::IndexOfColour(testpics::At(screen, x, 0));
    return k >= 0 && static_cast<std::size_t>(k) < files.size() ? files[k] : std::string("?");
  };
  for (const auto& [slot, file] : expected) EXPECT_EQ(shown(slot), file) << "slot " << slot;
  EXPECT_EQ(shown(200), "BG.jpg");
  EXPECT_EQ(shown(201), "car.png");
  // This Graphics is not owned by StartedGraphics, so it is released and the message queue is
  // cleared here.
  g.Release();
  platform::ResetMessageQueue();
}

// Runs against the real data directory. The working directory is saved first and restored at the
// end, because Init loads by relative file name.
TEST(GraphicsStart, TheGeneratedDataSetLoadsEveryPictureAndEveryFighter) {
  char previous[4096];
  ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
  ASSERT_EQ(chdir(ZENDRY_DATA_DIR), 0);
  Graphics g;
  EXPECT_TRUE(g.Init(testpics::OpenWindow()));
  EXPECT_EQ(LoadedTextures(g), 63);
  for (int slot : {TEX_TITLE, TEX_SELECT, TEX_LOADING, TEX_SHUTTER_1, TEX_WIN_RED}) {
    // These large pictures must come out as 1024x512 textures.
    EXPECT_EQ(platform::TextureWidth(g.textures[slot]), 1024) << slot;
    EXPECT_EQ(platform::TextureHeight(g.textures[slot]), 512) << slot;
  }
  // Each fighter's frames are freed before the next one is loaded. The second argument is true for
  // odd characters, so both values are used.
  for (int character = 1; character <= 5; ++character) {
    g.ReleaseFighterFrames();
    EXPECT_TRUE(g.LoadFighterFrames(character, character % 2 == 1)) << character;
  }
  g.Release();
  platform::ResetMessageQueue();
  ASSERT_EQ(chdir(previous), 0);
}

// One scene file to delete, and how many loads should succeed before Init reaches it.
struct MissingCase {
  const char* file;
  int loadedBefore;  // loads that succeed before the missing one
};
// Makes gtest print a case by its file name.
void PrintTo(const MissingCase& c, std::ostream* os) { *os << c.file; }

class GraphicsStartMissing : public testing::TestWithParam<MissingCase> {};

TEST_P(GraphicsStartMissing, StopsAtTheFirstFailedLoad) {
  testpics::ScratchDir dir;
  testpics::WriteScenePictures();
  // Deletes the file from the scratch directory, so that one load fails.
  std::remove(GetParam().file);
  Graphics g;
  EXPECT_FALSE(g.Init(testpics::OpenWindow()));
  // Exactly the loads before the missing file succeed, so nothing after it is tried.
  EXPECT_EQ(LoadedTextures(g), GetParam().loadedBefore);
  // The record is named before its load is tried.
  if (GetParam().loadedBefore >= 27) {
    EXPECT_EQ(g.carPicture.fileName, "car.png");
  }
  // The sprite comes before the pictures and the fonts after them.
  EXPECT_NE(g.sprite, nullptr);
  EXPECT_EQ(g.fonts[0], nullptr);
  // Release must be safe to repeat: a second call after a partial start still leaves everything
  // null.
  g.Release();
  ExpectAllReleased(g);
  g.Release();
  ExpectAllReleased(g);
  // With the device gone, no frame can begin.
  EXPECT_FALSE(g.BeginFrame());
  platform::ResetMessageQueue();
}

// The cases are ordered by load position. hole_l1.png is the first load and !.png the last. Test
// names carry loadedBefore, for example StopsAtTheFirstFailedLoad/26.
INSTANTIATE_TEST_SUITE_P(Files, GraphicsStartMissing,
                         testing::Values(MissingCase{"hole_l1.png", 0},
                                         MissingCase{"BG.jpg", 26},
                                         MissingCase{"car.png", 27},
                                         MissingCase{"!.png", 62}),
                         [](const auto& info) { return std::to_string(info.param.loadedBefore); });

// Without a window, Init fails before making a device. BeginFrame must refuse both before and
// after that failed call.
TEST(GraphicsStart, WithoutAWindowMakesNoDeviceAndReleasesCleanly) {
  Graphics g;
  EXPECT_FALSE(g.BeginFrame());
  EXPECT_FALSE(g.Init(nullptr));
  EXPECT_EQ(g.device, nullptr);
  EXPECT_FALSE(g.BeginFrame());
  g.Release();
  ExpectAllReleased(g);
}

// Loading fighter 0 fills frame slots as well, and Release must free those too.
TEST(GraphicsStart, ReleaseTwiceAfterAFullStartLeavesNothing) {
  testpics::StartedGraphics s;
  ASSERT_TRUE(s.started);
  ASSERT_TRUE(s.graphics.LoadFighterFrames(0, true));
  s.graphics.Release();
  ExpectAllReleased(s.graphics);
  // The record's file name survives Release; only its texture is dropped.
  EXPECT_EQ(s.graphics.carPicture.fileName, "car.png");
  s.graphics.Release();
  ExpectAllReleased(s.graphics);
  EXPECT_FALSE(s.graphics.BeginFrame());
}

// Ways a picture file can be damaged.
enum Damage { TRUNCATED_HALF, HEADER_ONLY, BODY_FLIPPED, EMPTY, NOT_A_PICTURE, HUGE_SIZE };

// A name for the test, the format to damage, and the kind of damage.
struct DamageCase {
  const char* name;
  bool jpeg;
  Damage damage;
};
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

// A noisy picture, so that its compressed data is long and every part of it matters.
Pixels Noise(int w, int h) {
  // The seed is fixed, so every run produces the same bytes. Unsigned arithmetic wraps modulo
  // 2^32.
  Pixels p(static_cast<std::size_t>(w) * h);
  std::uint32_t v = 12345;
  for (auto& px : p) {
    v = v * 1103515245u + 12345u;
    // Alpha is forced opaque. The colour comes from the top 24 bits of the generator state.
    px = 0xFF000000u | (v >> 8);
  }
  return p;
}

// Starts from a valid 64x64 noise picture, then applies the chosen damage.
std::vector<std::uint8_t> Damaged(const DamageCase& c) {
  std::vector<std::uint8_t> b =
      c.jpeg ? testpics::EncodeJpeg(64, 64, Noise(64, 64)) : testpics::EncodePng(64, 64, Noise(64, 64));
  switch (c.damage) {
    case TRUNCATED_HALF:
      b.resize(b.size() / 2);
      break;
    case HEADER_ONLY:
      // 33 PNG bytes are the 8-byte signature plus the whole IHDR chunk (4 length, 4 type, 13
      // data, 4 CRC), so the header is valid but there is no image data.
      b.resize(c.jpeg ? 200 : 33);
      break;
    case BODY_FLIPPED:
      // XORs 64 bytes in the compressed body, starting a third of the way in.
      for (std::size_t i = b.size() / 3; i < b.size() / 3 + 64; ++i) b[i] ^= 0x5A;
      break;
    case EMPTY:
      b.clear();
      break;
    case NOT_A_PICTURE:
      // Ten bytes starting with a GIF signature, a format neither PNG nor JPEG decoding accepts.
      b.assign({'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0});
      break;
    case HUGE_SIZE:
      if (c.jpeg) {
        // The frame header's height and width follow its marker, length and precision.
        for (std::size_t i = 0; i + 8 < b.size(); ++i) {
          if (b[i] == 0xFF && b[i + 1] == 0xC0) {
            // Bytes i+2 and i+3 hold the length and byte i+4 the precision. Height and width, two
            // big-endian bytes each, are set to 0xFFF0.
            b[i + 5] = 0xFF, b[i + 6] = 0xF0, b[i + 7] = 0xFF, b[i + 8] = 0xF0;
            break;
          }
        }
      } else {
        // Width 65536, with the header's checksum made right again.
        b[16] = 0, b[17] = 1, b[18] = 0, b[19] = 0;
        // The CRC covers the chunk type and its 13 data bytes, from byte 12 for 17 bytes.
        std::uint32_t crc = static_cast<std::uint32_t>(crc32(0, b.data() + 12, 17));
        // The new CRC is stored big-endian in bytes 29 to 32, just after the IHDR data.
        for (int i = 0; i < 4; ++i) b[29 + i] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
      }
      break;
  }
  return b;
}

class GraphicsDamagedPicture : public testing::TestWithParam<DamageCase> {};

TEST_P(GraphicsDamagedPicture, FailsItsLoadCleanly) {
  testpics::StartedGraphics s;
  ASSERT_TRUE(s.started);
  std::vector<std::uint8_t> bytes = Damaged(GetParam());
  platform::Image image;
  // A failed decode must leave the image empty with width 0.
  EXPECT_FALSE(platform::DecodeImage(bytes.data(), bytes.size(), &image));
  EXPECT_TRUE(image.pixels.empty());
  EXPECT_EQ(image.width, 0);
  testpics::WriteBytes("bad.pic", bytes);
  platform::Texture* slot = nullptr;
  // LoadTexture must fail and leave the slot it was given null.
  EXPECT_FALSE(s.graphics.LoadTexture("bad.pic", &slot));
  EXPECT_EQ(slot, nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Damage, GraphicsDamagedPicture,
    testing::Values(DamageCase{"png_truncated", false, TRUNCATED_HALF},
                    DamageCase{"png_header_only", false, HEADER_ONLY},
                    DamageCase{"png_body_flipped", false, BODY_FLIPPED},
                    DamageCase{"png_huge", false, HUGE_SIZE},
                    DamageCase{"jpeg_truncated", true, TRUNCATED_HALF},
                    DamageCase{"jpeg_header_only", true, HEADER_ONLY},
                    DamageCase{"jpeg_body_flipped", true, BODY_FLIPPED},
                    DamageCase{"jpeg_huge", true, HUGE_SIZE},
                    DamageCase{"empty", false, EMPTY},
                    DamageCase{"other_format", false, NOT_A_PICTURE}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GraphicsPicture, PngKeepsItsAlphaAndJpegIsOpaque) {
  // Includes half, zero and three-quarter alpha, to check that PNG keeps alpha exactly.
  Pixels p = {0xFFFF0000, 0x8000FF00, 0x00000000, 0xC0102030};
  std::vector<std::uint8_t> png = testpics::EncodePng(2, 2, p);
  platform::Image image;
  ASSERT_TRUE(platform::DecodeImage(png.data(), png.size(), &image));
  EXPECT_EQ(image.width, 2);
  EXPECT_EQ(image.height, 2);
  EXPECT_EQ(image.pixels, p);

  // The 0x80 alpha is given to the JPEG encoder, but a JPEG decodes fully opaque.
  std::vector<std::uint8_t> jpeg = testpics::EncodeJpeg(16, 8, testpics::Solid(16, 8, 0x80FF8040));
  ASSERT_TRUE(platform::DecodeImage(jpeg.data(), jpeg.size(), &image));
  EXPECT_EQ(image.width, 16);
  EXPECT_EQ(image.height, 8);
  // Lossy coding may move each channel by up to 6.
  for (std::uint32_t px : image.pixels) EXPECT_TRUE(testpics::Near(px, 0xFFFF8040, 6)) << std::hex << px;
}

// A 16-bit RGBA PNG without gamma information, put together chunk by chunk.
std::vector<std::uint8_t> SixteenBitPng(int width, const std::vector<std::uint16_t>& rgba) {
  // The 8-byte PNG signature.
  std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // Appends v as four big-endian bytes.
  auto put32 = [](std::vector<std::uint8_t>* out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out->push_back(static_cast<std::uint8_t>(v >> shift));
  };
  // A PNG chunk is a length, a four-byte type, the data, and a CRC over the type and data.
  auto chunk = [&](const char* type, const std::vector<std::uint8_t>& data) {
    put32(&png, static_cast<std::uint32_t>(data.size()));
    std::size_t start = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    put32(&png, static_cast<std::uint32_t>(crc32(0, png.data() + start, static_cast<uInt>(png.size() - start))));
  };
  std::vector<std::uint8_t> header;
  // IHDR holds the width, a height of 1, then bit depth 16, colour type 6, and zero compression,
  // filter and interlace.
  put32(&header, static_cast<std::uint32_t>(width));
  put32(&header, 1);
  header.insert(header.end(), {16, 6, 0, 0, 0});  // 16 bits, RGBA
  std::vector<std::uint8_t> row = {0};           // no filter
  // Each 16-bit sample is stored high byte first.
  for (std::uint16_t v : rgba) row.insert(row.end(), {static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)});
  // compressBound gives room for the worst case. compress writes the zlib stream that IDAT needs,
  // then the vector is cut to its real size.
  uLongf packedSize = compressBound(static_cast<uLong>(row.size()));
  std::vector<std::uint8_t> packed(packedSize);
  compress(packed.data(), &packedSize, row.data(), static_cast<uLong>(row.size()));
  packed.resize(packedSize);
  chunk("IHDR", header);
  chunk("IDAT", packed);
  chunk("IEND", {});
  return png;
}

TEST(GraphicsPicture, SixteenBitPngKeepsItsColours) {
  // Eight samples are two RGBA pixels. Each sample has equal high and low bytes, so reducing to 8
  // bits gives the same result however the decoder rounds.
  std::vector<std::uint8_t> png =
      SixteenBitPng(2, {0x8080, 0x4040, 0x2020, 0xFFFF, 0xF0F0, 0x1010, 0xC0C0, 0x8080});
  platform::Image image;
  ASSERT_TRUE(platform::DecodeImage(png.data(), png.size(), &image));
  // The samples 80 40 20 FF become 0xFF804020, and F0 10 C0 80 become 0x80F010C0.
  EXPECT_EQ(image.pixels, (Pixels{0xFF804020, 0x80F010C0}));
}

// The size is read from the file header without a device. A missing file fails.
TEST(GraphicsPicture, ImageInfoGivesTheSizeStoredInTheFile) {
  testpics::ScratchDir dir;
  testpics::WriteSolidPng("car.png", 300, 70, 0xFF808080);
  testpics::WriteBytes("bg.jpg", testpics::EncodeJpeg(40, 24, testpics::Solid(40, 24, 0xFF000000)));
  platform::ImageInfo info;
  ASSERT_TRUE(platform::GetImageInfoFromFile("car.png", &info));
  EXPECT_EQ(info.width, 300);
  EXPECT_EQ(info.height, 70);
  ASSERT_TRUE(platform::GetImageInfoFromFile("bg.jpg", &info));
  EXPECT_EQ(info.width, 40);
  EXPECT_EQ(info.height, 24);
  EXPECT_FALSE(platform::GetImageInfoFromFile("missing.png", &info));
}

TEST(GraphicsPicture, FilesDecodedTogetherKeepTheirOrder) {
  testpics::ScratchDir dir;
  // Pictures of both kinds, each with a width and colour of its own, among damaged ones
  // that fail on whichever thread takes them (a JPEG header through the decoder's error
  // jump, cut-off data through its warnings).
  const DamageCase damages[] = {{"", true, HEADER_ONLY}, {"", true, TRUNCATED_HALF}, {"", false, TRUNCATED_HALF}};
  std::vector<std::string> files;
  // Each width is also the picture's index i, so a wrong order shows as a wrong width.
  std::vector<int> widths;  // 0 for a file that fails
  for (int i = 1; i <= 40; ++i) {
    std::uint32_t colour = 0xFF000000u | static_cast<std::uint32_t>(i);
    // Every third picture is a JPEG; the rest are PNGs.
    if (i % 3 == 0) {
      files.push_back("p" + std::to_string(i) + ".jpg");
      testpics::WriteBytes(files.back(), testpics::EncodeJpeg(i, 3, testpics::Solid(i, 3, colour)));
    } else {
      files.push_back("p" + std::to_string(i) + ".png");
      testpics::WriteSolidPng(files.back(), i, 3, colour);
    }
    widths.push_back(i);
    // After every fourth picture comes a damaged file, cycling through damages[i / 4 % 3]. For
    // example, i 4 gives a cut-off JPEG, i 8 a cut-off PNG, and i 12 a header-only JPEG.
    if (i % 4 == 0) {
      files.push_back("bad" + std::to_string(i));
      testpics::WriteBytes(files.back(), Damaged(damages[i / 4 % 3]));
      widths.push_back(0);
    }
  }
  files.push_back("missing.png");
  widths.push_back(0);
  // 40 pictures, 10 damaged files and one missing file give 51 results. Each failure keeps its
  // place as an empty image.
  std::vector<platform::Image> images = platform::DecodeImageFiles(files);
  ASSERT_EQ(images.size(), files.size());
  for (std::size_t k = 0; k < files.size(); ++k) {
    ASSERT_EQ(images[k].width, widths[k]) << files[k];
    // Good pictures are three rows high; failed ones have no pixels.
    ASSERT_EQ(images[k].pixels.size(), static_cast<std::size_t>(widths[k]) * (widths[k] ? 3 : 0)) << files[k];
    if (widths[k]) {
      // The first pixel's blue byte gives back the picture's index, within 4 per channel.
      EXPECT_TRUE(testpics::Near(images[k].pixels.front(), 0xFF000000u | static_cast<std::uint32_t>(widths[k]), 4))
          << files[k] << std::hex << " " << images[k].pixels.front();
    }
  }
  // An empty list decodes to an empty result.
  EXPECT_TRUE(platform::DecodeImageFiles({}).empty());
}

TEST(GraphicsPicture, TexturesFromFilesAreMadeInOrderUpToTheFirstFailure) {
  testpics::StartedGraphics s;
  ASSERT_TRUE(s.started);
  testpics::WriteSolidPng("a.png", 16, 8, 0xFF102030);
  testpics::WriteBytes("b.jpg", testpics::EncodeJpeg(32, 64, testpics::Solid(32, 64, 0xFF000000)));
  // Only the first four signature bytes, so this file cannot decode.
  testpics::WriteBytes("bad.png", {0x89, 'P', 'N', 'G'});
  platform::Device* device = s.graphics.device;

  // A file listed twice still makes a texture of its own each time.
  std::vector<platform::Texture*> made = platform::CreateTexturesFromFiles(device, {"a.png", "b.jpg", "a.png"});
  ASSERT_EQ(made.size(), 3u);
  EXPECT_NE(made[0], made[2]);
  // Each texture keeps the width and height of its file, in list order.
  const int sizes[][2] = {{16, 8}, {32, 64}, {16, 8}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(platform::TextureWidth(made[i]), sizes[i][0]) << i;
    EXPECT_EQ(platform::TextureHeight(made[i]), sizes[i][1]) << i;
  }
  for (platform::Texture* t : made) platform::ReleaseTexture(t);

  // A failure in second place stops the run. Only the first texture is returned, and the third
  // file is never made.
  const std::vector<std::string> stops[] = {{"a.png", "bad.png", "b.jpg"}, {"a.png", "missing.png", "a.png"}};
  for (const std::vector<std::string>& files : stops) {
    made = platform::CreateTexturesFromFiles(device, files);
    ASSERT_EQ(made.size(), 1u) << files[1];
    EXPECT_EQ(platform::TextureWidth(made[0]), 16);
    platform::ReleaseTexture(made[0]);
  }
  // A null device or an empty list makes no textures.
  EXPECT_TRUE(platform::CreateTexturesFromFiles(nullptr, {"a.png"}).empty());
  EXPECT_TRUE(platform::CreateTexturesFromFiles(device, {}).empty());
}

}  // namespace
