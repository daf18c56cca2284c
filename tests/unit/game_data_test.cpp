// Checks the generated data directory against the committed list of files the game
// reads, and each file against what its reader needs.
#include <gtest/gtest.h>
#include <jpeglib.h>
#include <png.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "audio/wave_file.h"
#include "platform/riff_reader.h"

namespace {

namespace fs = std::filesystem;

struct Entry {
  std::string name, kind;
  int width = 0, height = 0;
  bool alpha = false;
};

std::vector<Entry> Manifest() {
  std::ifstream in(std::string(ZENDRY_SOURCE_DIR) + "/tools/assetgen/manifest.tsv");
  std::vector<Entry> entries;
  std::string line;
  bool header = true;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    if (header) {
      header = false;
      continue;
    }
    std::istringstream fields(line);
    Entry e;
    std::string w, h, a;
    std::getline(fields, e.name, '\t');
    std::getline(fields, e.kind, '\t');
    std::getline(fields, w, '\t');
    std::getline(fields, h, '\t');
    std::getline(fields, a, '\t');
    if (w != "-") e.width = std::stoi(w);
    if (h != "-") e.height = std::stoi(h);
    e.alpha = a == "yes";
    entries.push_back(e);
  }
  return entries;
}

std::string DataPath(const std::string& name) { return std::string(ZENDRY_DATA_DIR) + "/" + name; }

std::vector<std::uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

struct Picture {
  bool ok = false;
  int width = 0, height = 0;
  bool hasAlpha = false;
  std::vector<std::uint8_t> rgba;
  int Alpha(int x, int y) const { return rgba[(static_cast<size_t>(y) * width + x) * 4 + 3]; }
};

Picture LoadPng(const std::string& path) {
  Picture p;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return p;
  p.hasAlpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
  image.format = PNG_FORMAT_RGBA;
  p.width = static_cast<int>(image.width);
  p.height = static_cast<int>(image.height);
  p.rgba.resize(PNG_IMAGE_SIZE(image));
  p.ok = png_image_finish_read(&image, nullptr, p.rgba.data(), 0, nullptr) != 0;
  return p;
}

std::uint32_t Le32(const std::vector<std::uint8_t>& b, size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}
std::uint16_t Le16(const std::vector<std::uint8_t>& b, size_t at) {
  return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}
std::uint32_t Be32(const std::vector<std::uint8_t>& b, size_t at) {
  return static_cast<std::uint32_t>(b[at]) << 24 | b[at + 1] << 16 | b[at + 2] << 8 | b[at + 3];
}
std::uint16_t Be16(const std::vector<std::uint8_t>& b, size_t at) {
  return static_cast<std::uint16_t>(b[at] << 8 | b[at + 1]);
}

std::vector<Entry> OfKind(const std::string& kind) {
  std::vector<Entry> out;
  for (const Entry& e : Manifest()) {
    if (e.kind == kind) out.push_back(e);
  }
  return out;
}

TEST(GameData, HoldsExactlyTheListedFiles) {
  std::set<std::string> listed, present;
  for (const Entry& e : Manifest()) listed.insert(e.name);
  for (const auto& f : fs::directory_iterator(ZENDRY_DATA_DIR)) present.insert(f.path().filename());
  EXPECT_EQ(listed.size(), 319u);
  EXPECT_EQ(OfKind("frame").size(), 236u);
  EXPECT_EQ(OfKind("picture").size(), 60u);
  EXPECT_EQ(OfKind("wav").size(), 15u);
  EXPECT_EQ(OfKind("midi").size(), 7u);
  EXPECT_EQ(present, listed);
}

TEST(GameData, PicturesHaveTheirSizeAndAlpha) {
  // pictures the game stretches over the whole screen, and every fighter frame
  const std::set<std::string> fullScreen = {"omake1.png",  "omake12.png",  "select.png",
                                            "win_red.png", "win_pink.png", "title_bg.png",
                                            "black.png",   "eye1.png",     "eye4.png"};
  for (const std::string kind : {"picture", "frame"}) {
    for (const Entry& e : OfKind(kind)) {
      SCOPED_TRACE(e.name);
      const Picture p = LoadPng(DataPath(e.name));
      ASSERT_TRUE(p.ok);
      EXPECT_EQ(p.width, e.width);
      EXPECT_EQ(p.height, e.height);
      EXPECT_EQ(p.hasAlpha, e.alpha);
      if (kind == "frame") {
        EXPECT_EQ(p.width, 256);
        EXPECT_EQ(p.height, 256);
        EXPECT_TRUE(p.hasAlpha);
      }
      // the loader stretches a picture to power-of-two sides; only the pictures the
      // game scales back (640 wide) may differ, or they would be drawn distorted
      const auto powerOfTwo = [](int n) { return n > 0 && (n & (n - 1)) == 0; };
      if (p.width != 640) {
        EXPECT_TRUE(powerOfTwo(p.width) && powerOfTwo(p.height));
      }
      if (fullScreen.count(e.name)) {
        EXPECT_EQ(p.width, 640);
        EXPECT_EQ(p.height, 480);
      }
    }
  }
}

// Parts of pictures that lie over other pictures on the screen and must let them show.
TEST(GameData, OverlaidPartsAreTransparent) {
  const struct {
    const char* file;
    int x, y, w, h;
  } clear[] = {
      {"ready1.png", 256, 0, 256, 128}, {"ready2.png", 0, 0, 256, 128},
      {"fight1.png", 256, 0, 256, 128}, {"fight2.png", 0, 0, 256, 128},
      {"ko1.png", 256, 0, 256, 128},    {"ko2.png", 0, 0, 256, 128},
      {"eye1.png", 320, 0, 320, 480},   {"eye2.png", 0, 240, 640, 240},
      {"eye3.png", 320, 0, 320, 480},   {"eye4.png", 0, 240, 640, 240},
      {"gage.png", 0, 100, 640, 28},
  };
  for (const auto& c : clear) {
    SCOPED_TRACE(c.file);
    const Picture p = LoadPng(DataPath(c.file));
    ASSERT_TRUE(p.ok);
    int opaque = 0;
    for (int y = c.y; y < c.y + c.h; ++y) {
      for (int x = c.x; x < c.x + c.w; ++x) opaque += p.Alpha(x, y) != 0;
    }
    EXPECT_EQ(opaque, 0);
  }
  // and each shutter panel covers its quarter completely
  for (const char* file : {"eye1.png", "eye2.png", "eye3.png", "eye4.png"}) {
    const Picture p = LoadPng(DataPath(file));
    ASSERT_TRUE(p.ok);
    int seeThrough = 0;
    for (int y = 0; y < 240; ++y) {
      for (int x = 0; x < 320; ++x) seeThrough += p.Alpha(x, y) != 255;
    }
    EXPECT_EQ(seeThrough, 0) << file;
  }
}

// The frames draw the body and gloves where the game's boxes are: the blow's box is
// well covered in the frame that lands it, and the standing frame leaves the box of a
// forward blow empty.
double Coverage(const std::string& file, int x, int y, int w, int h) {
  const Picture p = LoadPng(DataPath(file));
  if (!p.ok) return -1;
  int opaque = 0;
  for (int yy = y; yy < y + h; ++yy) {
    for (int xx = x; xx < x + w; ++xx) {
      if (xx >= 0 && xx < p.width && yy >= 0 && yy < p.height) opaque += p.Alpha(xx, yy) > 128;
    }
  }
  return static_cast<double>(opaque) / (w * h);
}

TEST(GameData, FramesDrawBlowsInsideTheirBoxes) {
  struct Box {
    int x, y, w, h;
  };
  const Box jab{9, 88, 47, 41}, lowJab{8, 118, 45, 40}, straight{24, 79, 51, 45},
      lowStraight{25, 119, 38, 42}, upper{21, 44, 47, 44}, upperBody{80, 35, 70, 70},
      lowerBody{85, 135, 80, 85};
  const std::pair<const char*, Box> common[] = {
      {"uejab2", jab},           {"sitajab2", lowJab},
      {"uestraight3", straight}, {"sitastraight3", lowStraight},
      {"upper3", upper},         {"stand1", upperBody},
      {"stand1", lowerBody},     {"ducking1", upperBody},
      {"suwe1", lowerBody}};
  for (const char* who : {"red", "blue", "green", "yellow", "pink"}) {
    for (const auto& [frame, b] : common) {
      const std::string file = std::string(who) + "_" + frame + ".png";
      EXPECT_GE(Coverage(file, b.x, b.y, b.w, b.h), 0.4) << file;
    }
    const std::string stand = std::string(who) + "_stand1.png";
    EXPECT_LT(Coverage(stand, jab.x, jab.y, jab.w, jab.h), 0.05) << stand;
  }
  // special moves; the overlays are checked in their own columns (the reach overlay
  // is drawn 176 px and the tornado 122 px in front of the frame, 32 px higher)
  const std::pair<const char*, Box> specials[] = {
      {"red_spin3.png", {18, 93, 51, 45}},       {"red_orosi4.png", {10, 79, 51, 45}},
      {"blue_jyo1.png", {45, 35, 70, 70}},       {"green_push3.png", {15, 90, 51, 45}},
      {"green_fjab5.png", {106, 70, 51, 45}},    {"green_fjab3.png", {106, 125, 38, 42}},
      {"green_tornado2.png", {82, 112, 96, 96}}, {"yellow_double3.png", {21, 83, 57, 45}},
      {"yellow_turn3.png", {1, 81, 50, 44}},     {"yellow_kyouda3.png", {0, 83, 54, 58}},
      {"pink_regent3.png", {9, 50, 47, 41}},
  };
  for (const auto& [file, b] : specials) {
    EXPECT_GE(Coverage(file, b.x, b.y, b.w, b.h), 0.3) << file;
  }
}

TEST(GameData, BackgroundIsADecodableJpeg) {
  FILE* file = std::fopen(DataPath("BG.jpg").c_str(), "rb");
  ASSERT_NE(file, nullptr);
  jpeg_decompress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  jpeg_create_decompress(&info);
  jpeg_stdio_src(&info, file);
  ASSERT_EQ(jpeg_read_header(&info, TRUE), JPEG_HEADER_OK);
  jpeg_start_decompress(&info);
  EXPECT_EQ(info.output_width, 640u);
  EXPECT_EQ(info.output_height, 480u);
  EXPECT_EQ(info.output_components, 3);
  std::vector<JSAMPLE> row(info.output_width * info.output_components);
  while (info.output_scanline < info.output_height) {
    JSAMPROW rows[1] = {row.data()};
    jpeg_read_scanlines(&info, rows, 1);
  }
  jpeg_finish_decompress(&info);
  EXPECT_EQ(errors.num_warnings, 0);
  jpeg_destroy_decompress(&info);
  std::fclose(file);
}

TEST(GameData, SoundsArePcmWaveWithFormatFirst) {
  for (const Entry& e : OfKind("wav")) {
    SCOPED_TRACE(e.name);
    const std::vector<std::uint8_t> b = ReadFile(DataPath(e.name));
    ASSERT_GE(b.size(), 44u);
    EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
    EXPECT_EQ(Le32(b, 4), b.size() - 8);
    EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 12), "WAVE");
    ASSERT_EQ(std::string(b.begin() + 12, b.begin() + 16), "fmt ");
    const std::uint32_t fmtSize = Le32(b, 16);
    ASSERT_GE(fmtSize, 16u);
    const std::uint16_t tag = Le16(b, 20), channels = Le16(b, 22), bits = Le16(b, 34);
    const std::uint32_t rate = Le32(b, 24), byteRate = Le32(b, 28);
    const std::uint16_t blockAlign = Le16(b, 32);
    EXPECT_EQ(tag, 1);
    EXPECT_TRUE(channels == 1 || channels == 2);
    EXPECT_TRUE(bits == 8 || bits == 16);
    EXPECT_EQ(blockAlign, channels * bits / 8);
    EXPECT_EQ(byteRate, rate * blockAlign);
    // find the data chunk after the format, inside the file
    size_t at = 20 + fmtSize + (fmtSize & 1);
    std::uint32_t dataSize = 0;
    bool found = false;
    while (at + 8 <= b.size()) {
      const std::string id(b.begin() + at, b.begin() + at + 4);
      const std::uint32_t size = Le32(b, at + 4);
      ASSERT_LE(at + 8 + size, b.size());
      if (id == "data") {
        found = true;
        dataSize = size;
        break;
      }
      at += 8 + size + (size & 1);
    }
    ASSERT_TRUE(found);
    EXPECT_GT(dataSize, 0u);
    EXPECT_EQ(dataSize % blockAlign, 0u);

    // And the game's own reader takes it, with the same format and every sample.
    platform::RiffReader file;
    ASSERT_TRUE(file.OpenFile(DataPath(e.name).c_str()));
    WaveData wave;
    ASSERT_TRUE(ReadWave(file, &wave));
    EXPECT_EQ(wave.format.formatTag, WAVE_FORMAT_PCM);
    EXPECT_EQ(wave.format.channels, channels);
    EXPECT_EQ(wave.format.samplesPerSec, rate);
    EXPECT_EQ(wave.samples.size(), dataSize);
  }
}

// The effects that the game can start in one frame (a trade of blows, a knockout with
// its heavy hit, a flower pot's crash with the dizzy loop) sound from their first
// samples together; the mixer adds them and clamps the sum. Their sum keeps a tenth of
// full scale for the tune and the loops under them.
TEST(GameData, EffectsStartedInOneFrameLeaveRoomUnderFullScale) {
  const std::vector<std::vector<std::string>> together = {
      {"jabh.wav", "sth.wav"},
      {"sth.wav", "end.wav"},
      {"jabh.wav", "sth.wav", "end.wav"},
      {"flower.wav", "piyo.wav"},
      {"flower.wav", "piyo.wav", "jabh.wav"},
      {"flower.wav", "piyo.wav", "sth.wav"},
  };
  for (const std::vector<std::string>& files : together) {
    std::vector<double> sum;
    for (const std::string& name : files) {
      platform::RiffReader file;
      ASSERT_TRUE(file.OpenFile(DataPath(name).c_str())) << name;
      WaveData wave;
      ASSERT_TRUE(ReadWave(file, &wave)) << name;
      ASSERT_EQ(wave.format.channels, 1) << name;
      ASSERT_EQ(wave.format.bitsPerSample, 16) << name;
      const std::size_t count = wave.samples.size() / 2;
      if (sum.size() < count) sum.resize(count, 0.0);
      for (std::size_t i = 0; i < count; ++i) {
        sum[i] += static_cast<std::int16_t>(Le16(wave.samples, 2 * i)) / 32768.0;
      }
    }
    double peak = 0;
    for (double v : sum) peak = std::max(peak, std::fabs(v));
    EXPECT_LE(peak, 0.9) << testing::PrintToString(files);
  }
}

// Reads a whole SMF; every track must end with its end-of-track event, and every note
// started must be stopped by then, so that the tune loops without a hanging note.
TEST(GameData, TunesAreStandardMidiFilesThatLoopCleanly) {
  for (const Entry& e : OfKind("midi")) {
    SCOPED_TRACE(e.name);
    const std::vector<std::uint8_t> b = ReadFile(DataPath(e.name));
    ASSERT_GE(b.size(), 22u);
    ASSERT_EQ(std::string(b.begin(), b.begin() + 4), "MThd");
    ASSERT_EQ(Be32(b, 4), 6u);
    const int format = Be16(b, 8), tracks = Be16(b, 10), division = Be16(b, 12);
    EXPECT_LE(format, 1);
    EXPECT_GE(tracks, 1);
    EXPECT_GT(division, 0);
    EXPECT_EQ(division & 0x8000, 0);
    size_t at = 14;
    int notesPlayed = 0;
    for (int t = 0; t < tracks; ++t) {
      ASSERT_LE(at + 8, b.size());
      ASSERT_EQ(std::string(b.begin() + at, b.begin() + at + 4), "MTrk");
      const size_t end = at + 8 + Be32(b, at + 4);
      ASSERT_LE(end, b.size());
      size_t p = at + 8;
      int status = 0;
      bool ended = false;
      std::map<int, int> sounding;  // channel * 128 + key -> count
      while (p < end && !ended) {
        std::uint32_t delta = 0;
        int vlqBytes = 0;
        do {
          ASSERT_LT(p, end);
          delta = (delta << 7) | (b[p] & 0x7F);
          ASSERT_LE(++vlqBytes, 4);
        } while (b[p++] & 0x80);
        ASSERT_LT(p, end);
        if (b[p] == 0xFF) {
          ASSERT_LE(p + 3, end);
          const int type = b[p + 1];
          const int len = b[p + 2];  // our tunes use short meta events only
          ASSERT_LT(len, 0x80);
          ended = type == 0x2F;
          p += 3 + len;
          continue;
        }
        ASSERT_NE(b[p], 0xF0);  // no system exclusive
        if (b[p] & 0x80) status = b[p++];
        ASSERT_NE(status, 0) << "data byte without a status";
        const int kind = status & 0xF0, channel = status & 0x0F;
        const int dataBytes = (kind == 0xC0 || kind == 0xD0) ? 1 : 2;
        ASSERT_LE(p + dataBytes, end);
        for (int i = 0; i < dataBytes; ++i) ASSERT_LT(b[p + i], 0x80);
        if (kind == 0x90 && b[p + 1] > 0) {
          ++sounding[channel * 128 + b[p]];
          ++notesPlayed;
        } else if (kind == 0x80 || kind == 0x90) {
          --sounding[channel * 128 + b[p]];
        }
        p += dataBytes;
      }
      EXPECT_TRUE(ended);
      EXPECT_EQ(p, end) << "events after the end of the track";
      for (const auto& [key, count] : sounding) EXPECT_EQ(count, 0) << "note " << key;
      at = end;
    }
    EXPECT_GT(notesPlayed, 0);
  }
}

// A second run of the generator writes the same bytes as the build's run.
TEST(GameData, GeneratorWritesTheSameBytesEveryRun) {
  // the build puts the generator beside the data directory it fills
  const fs::path generator = fs::path(ZENDRY_DATA_DIR).parent_path() / "assetgen";
  ASSERT_TRUE(fs::exists(generator));
  const fs::path dir = fs::temp_directory_path() / ("zendry_data_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  const std::string command = generator.string() + " " + dir.string() + " > /dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);
  int compared = 0;
  for (const Entry& e : Manifest()) {
    EXPECT_EQ(ReadFile((dir / e.name).string()), ReadFile(DataPath(e.name))) << e.name;
    ++compared;
  }
  EXPECT_EQ(compared, 319);
  fs::remove_all(dir);
}

}  // namespace
