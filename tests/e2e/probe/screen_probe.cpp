// Reads the X screen back and tells which scene of the game it shows, by comparing it
// with the generated pictures each scene draws over the whole screen.
//
//   screen_probe DATA_DIR now                 prints the scene showing now
//   screen_probe DATA_DIR wait SCENE SECONDS  waits until SCENE shows; 0 when it did
//   screen_probe DATA_DIR watch SECONDS       prints "SECONDS SCENE" at every change
//   screen_probe DATA_DIR watch SECONDS FILE  prints "SECONDS SCENE BYTES", BYTES being
//                                             FILE's size then (0 while there is none):
//                                             an audio capture's own clock
//
// Scenes: title, select, loading, fight, fight-ko (the K.O. caption stands), result-red,
// result-yellow, result-blue, result-green, result-pink, or unknown (a shutter, say).
// SCENE "result" waits for any result picture. The screen must be 640x480, the game's
// window covering it, so that a back-buffer pixel is a screen pixel.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/graphics_device.h"

namespace {

constexpr int W = 640;
constexpr int H = 480;
constexpr int GRID = 8;  // one sample every 8 pixels each way

struct Reference {
  std::string scene;
  platform::Image image;
};

bool Load(const std::string& path, platform::Image* image) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  return !bytes.empty() && platform::DecodeImage(bytes.data(), bytes.size(), image);
}

int Distance(std::uint32_t a, std::uint32_t b) {
  int d = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    d += std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF));
  }
  return d;
}

std::uint32_t At(const platform::Image& image, int x, int y) {
  x = x * image.width / W;
  y = y * image.height / H;
  return image.pixels[static_cast<std::size_t>(y) * image.width + x];
}

class Probe {
 public:
  explicit Probe(const std::string& data) {
    const char* scenes[][2] = {{"title", "title_bg.png"},     {"select", "select.png"},
                               {"fight", "BG.jpg"},           {"result-red", "win_red.png"},
                               {"result-yellow", "win_yellow.png"},
                               {"result-blue", "win_blue.png"}, {"result-green", "win_green.png"},
                               {"result-pink", "win_pink.png"}};
    for (auto& s : scenes) Add(s[0], data + "/" + s[1]);
    for (int i = 1; i <= 12; ++i) Add("loading", data + "/omake" + std::to_string(i) + ".png");
    ok_ = ok_ && Load(data + "/ko1.png", &ko_[0]) && Load(data + "/ko2.png", &ko_[1]);
    display_ = XOpenDisplay(nullptr);
  }
  ~Probe() {
    if (display_) XCloseDisplay(display_);
  }
  bool Ready() const { return ok_ && display_; }

  std::string Scene() {
    std::vector<std::uint32_t> screen;
    if (!Grab(&screen)) return "unknown";
    std::string best = "unknown";
    double bestScore = 0.0;
    for (const Reference& r : refs_) {
      int close = 0, total = 0;
      for (int y = GRID / 2; y < H; y += GRID) {
        for (int x = GRID / 2; x < W; x += GRID) {
          ++total;
          if (Distance(screen[y * W + x], At(r.image, x, y)) < 48) ++close;
        }
      }
      double score = static_cast<double>(close) / total;
      if (score > bestScore) {
        bestScore = score;
        best = r.scene;
      }
    }
    // Overlays (portraits, fighters, the prompt) hide part of a scene's picture; a
    // shutter or a stray picture leaves far less of any one of them.
    if (bestScore < 0.35) return "unknown";
    if (best == "fight" && KoStands(screen)) return "fight-ko";
    return best;
  }

 private:
  void Add(const std::string& scene, const std::string& path) {
    Reference r{scene, {}};
    if (!Load(path, &r.image)) {
      std::fprintf(stderr, "cannot read %s\n", path.c_str());
      ok_ = false;
    }
    refs_.push_back(std::move(r));
  }

  bool Grab(std::vector<std::uint32_t>* screen) {
    Window root = DefaultRootWindow(display_);
    XImage* image = XGetImage(display_, root, 0, 0, W, H, AllPlanes, ZPixmap);
    if (!image) return false;
    screen->resize(W * H);
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) (*screen)[y * W + x] = XGetPixel(image, x, y) & 0xFFFFFF;
    XDestroyImage(image);
    return true;
  }

  // Both halves of the K.O. caption stand at (64, 176): the opaque pixels of each half
  // show on the screen.
  bool KoStands(const std::vector<std::uint32_t>& screen) {
    int close = 0, total = 0;
    for (int half = 0; half < 2; ++half) {
      const platform::Image& k = ko_[half];
      for (int y = 0; y < k.height && 176 + y < H; y += 2) {
        for (int x = 0; x < k.width && 64 + x < W; x += 2) {
          std::uint32_t p = k.pixels[static_cast<std::size_t>(y) * k.width + x];
          if ((p >> 24) < 250) continue;
          const platform::Image& other = ko_[1 - half];
          if ((other.pixels[static_cast<std::size_t>(y) * other.width + x] >> 24) > 5) continue;
          ++total;
          if (Distance(screen[(176 + y) * W + 64 + x], p & 0xFFFFFF) < 48) ++close;
        }
      }
    }
    return total > 0 && close * 10 > total * 7;
  }

  std::vector<Reference> refs_;
  platform::Image ko_[2];
  Display* display_ = nullptr;
  bool ok_ = true;
};

bool Matches(const std::string& seen, const std::string& wanted) {
  if (seen == wanted) return true;
  if (wanted == "result") return seen.rfind("result-", 0) == 0;
  if (wanted == "fight") return seen == "fight-ko";
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s DATA_DIR now | wait SCENE SECONDS | watch SECONDS [FILE]\n",
                 argv[0]);
    return 2;
  }
  Probe probe(argv[1]);
  if (!probe.Ready()) {
    std::fprintf(stderr, "no pictures or no display\n");
    return 2;
  }
  std::string command = argv[2];
  if (command == "now") {
    std::printf("%s\n", probe.Scene().c_str());
    return 0;
  }
  if (command == "watch" && argc >= 4) {
    auto start = std::chrono::steady_clock::now();
    auto until = start + std::chrono::milliseconds(static_cast<long>(std::atof(argv[3]) * 1000));
    const char* clock = argc >= 5 ? argv[4] : nullptr;
    std::string last;
    while (std::chrono::steady_clock::now() < until) {
      std::string seen = probe.Scene();
      if (seen != last) {
        std::chrono::duration<double> t = std::chrono::steady_clock::now() - start;
        if (clock) {
          struct stat st {};
          long long bytes = stat(clock, &st) == 0 ? static_cast<long long>(st.st_size) : 0;
          std::printf("%.3f %s %lld\n", t.count(), seen.c_str(), bytes);
        } else {
          std::printf("%.3f %s\n", t.count(), seen.c_str());
        }
        std::fflush(stdout);
        last = seen;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return 0;
  }
  if (command != "wait" || argc < 5) return 2;
  std::string wanted = argv[3];
  auto until = std::chrono::steady_clock::now() +
               std::chrono::milliseconds(static_cast<long>(std::atof(argv[4]) * 1000));
  std::string seen;
  do {
    seen = probe.Scene();
    if (Matches(seen, wanted)) {
      std::printf("%s\n", seen.c_str());
      return 0;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  } while (std::chrono::steady_clock::now() < until);
  std::printf("%s\n", seen.c_str());
  return 1;
}
