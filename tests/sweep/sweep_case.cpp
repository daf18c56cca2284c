// One case of the data sweep: a copy of the data directory with one file damaged, and
// the game run on it until the damage has shown what it does.
//
//   sweep_case prepare <missing|half|random> <source data dir> <file> <new data dir>
//     makes the copy: links to every file of the source but the one named, which is
//     left out, cut to half its length, or replaced by as many random bytes (the same
//     bytes for the same file on every run).
//   sweep_case run <wav|midi|frame> <file> <data dir>
//     runs the whole game headless (every service started in the shell's order, the
//     frame pace lifted) far enough to meet the damaged file, prints one line that says
//     what happened, and ends with 0 when that is what the file's kind calls for:
//       wav    the "ファイルオープンに失敗しました" box for each slot a missing file serves,
//              the slots it serves left empty, and play going on through a fight;
//       midi   silence in the scene that plays the tune (heard in what SDL's disk
//              audio driver writes) while the other scenes' tunes sound;
//       frame  a match of that file's character built through the loading scene, with
//              the load error the fight display shows as "error", and played on.
// Scene pictures need no runner: the executable itself is run on the copy.
#include <SDL.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "audio/music_player.h"
#include "audio/sound_player.h"
#include "game/game.h"
#include "game/play_mode.h"
#include "platform/music.h"
#include "replay.h"

extern const PlayMode g_titlePlayMode = MODE_VERSUS;

namespace fs = std::filesystem;

namespace {

std::vector<char> ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int Prepare(const std::string& damage, const fs::path& source, const std::string& file,
            const fs::path& target) {
  fs::create_directories(target);
  bool found = false;
  for (const auto& entry : fs::directory_iterator(source)) {
    std::string name = entry.path().filename().string();
    if (name == file) {
      found = true;
      continue;
    }
    fs::create_symlink(fs::absolute(entry.path()), target / name);
  }
  if (!found) {
    std::printf("no %s in %s\n", file.c_str(), source.c_str());
    return 2;
  }
  std::vector<char> bytes = ReadAll(source / file);
  if (damage == "missing") return 0;
  if (damage == "half") {
    bytes.resize(bytes.size() / 2);
  } else if (damage == "random") {
    // Seeded by the name, so that a case found failing fails again.
    std::uint32_t state = 2166136261u;
    for (char c : file) state = (state ^ static_cast<unsigned char>(c)) * 16777619u;
    if (state == 0) state = 1;
    for (char& b : bytes) {
      state ^= state << 13;
      state ^= state >> 17;
      state ^= state << 5;
      b = static_cast<char>(state >> 24);
    }
  } else {
    std::printf("unknown damage %s\n", damage.c_str());
    return 2;
  }
  std::ofstream(target / file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return 0;
}

// Standard error caught while the game starts, to count the message boxes that fall
// back to it without a display; passed on afterwards.
class CaughtErrors {
 public:
  CaughtErrors() {
    std::fflush(stderr);
    saved_ = dup(2);
    file_ = std::tmpfile();
    if (file_) dup2(fileno(file_), 2);
  }
  std::string Finish() {
    std::fflush(stderr);
    std::string text;
    if (file_) {
      std::rewind(file_);
      char buf[512];
      std::size_t n;
      while ((n = std::fread(buf, 1, sizeof buf, file_)) > 0) text.append(buf, n);
      std::fclose(file_);
      file_ = nullptr;
    }
    dup2(saved_, 2);
    close(saved_);
    std::fputs(text.c_str(), stderr);
    return text;
  }

 private:
  int saved_ = -1;
  std::FILE* file_ = nullptr;
};

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// From the title through the select screen into the first round of a match between
// the two characters, the way a player gets there: a start press, both choices made.
bool IntoFight(replay::GameRun& run, CharacterId p1, CharacterId p2, PlayMode mode) {
  run.Run(5);
  run.Tap(0, {INPUT_A});
  g_game.playMode = mode;
  if (!run.RunUntil([] { return !g_game.inTransition; }, 200) || g_game.scene != SCENE_SELECT) return false;
  g_game.character[0] = p1;
  g_game.character[1] = p2;
  g_game.decided[0] = g_game.decided[1] = true;
  return run.RunUntil([] { return g_game.scene == SCENE_FIGHT && !g_game.inTransition; }, 400);
}

// Player 1 closes in and throws a straight now and then against the computer, until
// somebody has been hit (or the frames run out).
bool FightUntilHit(replay::GameRun& run, int frames) {
  for (int i = 0; i < frames; ++i) {
    run.controls.Set(0, {INPUT_RIGHT});
    run.controls.Set(0, {INPUT_B}, i % 40 == 0);
    run.Step();
    replay::TraceRow row = run.Row();
    if (row.hp[0] < 100 || row.hp[1] < 100) {
      run.controls.ReleaseAll(0);
      run.Run(120);  // and on, past the hit's sound
      return true;
    }
  }
  return false;
}

constexpr const char* BOX_TEXT = "ファイルオープンに失敗しました";

int RunWave(const std::string& file, const char* data, bool missing) {
  CaughtErrors caught;
  replay::GameRun run(1, false, data);
  std::string errors = caught.Finish();
  if (!run.started) return std::printf("FAIL: the game did not start\n"), 1;
  int slots = 0, empty = 0;
  for (int i = 0; i < SOUND_COUNT; ++i) {
    if (file != SOUND_FILES[i]) continue;
    ++slots;
    if (!g_sound.buffers[i]) ++empty;
  }
  int boxes = Count(errors, BOX_TEXT);
  if (slots == 0) return std::printf("FAIL: no sound slot reads %s\n", file.c_str()), 1;
  if (empty != slots) return std::printf("FAIL: %d of %d slots loaded from the damaged file\n", slots - empty, slots), 1;
  if (boxes != (missing ? slots : 0)) return std::printf("FAIL: %d boxes for %d slots\n", boxes, slots), 1;
  if (!IntoFight(run, CHAR_RED, CHAR_BLUE, MODE_VS_CPU)) return std::printf("FAIL: no fight\n"), 1;
  if (!FightUntilHit(run, 3000)) return std::printf("FAIL: nobody hit in the fight\n"), 1;
  std::printf("ok: %d box%s, %d slot%s empty, a fight played on\n", boxes, boxes == 1 ? "" : "es",
              slots, slots == 1 ? "" : "s");
  return 0;
}

// What the audio output played, captured by SDL's disk driver: whether a stretch of
// real time while the game stands still carried any sound at all.
class Capture {
 public:
  explicit Capture(std::string path) : path_(std::move(path)) {}
  // After `settle` ms (for the tail of what played before to die away), `ms` more:
  // -1 when nothing was written in that time, 0 for silence, 1 for sound. The output
  // is 32-bit float.
  int Listen(int settle, int ms) const {
    SDL_Delay(static_cast<Uint32>(settle));
    std::uintmax_t from = Size();
    SDL_Delay(static_cast<Uint32>(ms));
    std::ifstream in(path_, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(from));
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < sizeof(float)) return -1;
    for (std::size_t i = 0; i + sizeof(float) <= bytes.size(); i += sizeof(float)) {
      float v;
      std::memcpy(&v, bytes.data() + i, sizeof v);
      if (v > 1e-3f || v < -1e-3f) return 1;
    }
    return 0;
  }

 private:
  std::uintmax_t Size() const {
    std::error_code ec;
    std::uintmax_t n = fs::file_size(path_, ec);
    return ec ? 0 : n;
  }
  std::string path_;
};

int RunMidi(const std::string& file, const char* data, const std::string& capturePath) {
  replay::GameRun run(1, false, data);
  if (!run.started) return std::printf("FAIL: the game did not start\n"), 1;
  int tune = -1;
  for (int i = 0; i < TUNE_COUNT; ++i)
    if (file == TUNE_FILES[i]) tune = i;
  if (tune < 0) return std::printf("FAIL: no tune reads %s\n", file.c_str()), 1;
  if (static_cast<int>(g_music.tunes.size()) != TUNE_COUNT) return std::printf("FAIL: %zu tunes\n", g_music.tunes.size()), 1;
  if (!platform::MusicAudible(g_music.performance)) return std::printf("FAIL: no synthesizer to listen to\n"), 1;
  Capture capture(capturePath);
  // Each scene's music heard: the title's, the select screen's, then a fight's against
  // player 2's character (the damaged tune's own, or red's).
  static constexpr CharacterId FIGHT_TUNE_CHARACTER[TUNE_COUNT] = {
      CHAR_RED, CHAR_RED, CHAR_RED, CHAR_YELLOW, CHAR_BLUE, CHAR_GREEN, CHAR_PINK};
  const char* names[3] = {"title", "select screen", "fight"};
  int heard[3];
  run.Step();
  heard[0] = capture.Listen(1000, 1000);
  run.Run(4);
  run.Tap(0, {INPUT_A});
  g_game.playMode = MODE_VS_CPU;
  if (!run.RunUntil([] { return !g_game.inTransition; }, 200)) return std::printf("FAIL: no select screen\n"), 1;
  heard[1] = capture.Listen(1000, 1000);
  g_game.character[0] = CHAR_RED;
  g_game.character[1] = FIGHT_TUNE_CHARACTER[tune];
  g_game.decided[0] = g_game.decided[1] = true;
  if (!run.RunUntil([] { return g_game.scene == SCENE_FIGHT && !g_game.inTransition; }, 400)) {
    return std::printf("FAIL: no fight\n"), 1;
  }
  heard[2] = capture.Listen(1000, 1000);
  int silentScene = tune == TUNE_TITLE ? 0 : tune == TUNE_SELECT ? 1 : 2;
  for (int i = 0; i < 3; ++i) {
    if (heard[i] < 0) return std::printf("FAIL: nothing captured on the %s\n", names[i]), 1;
    if ((heard[i] == 0) != (i == silentScene)) {
      return std::printf("FAIL: %s on the %s\n", heard[i] ? "music" : "silence", names[i]), 1;
    }
  }
  if (!FightUntilHit(run, 3000)) return std::printf("FAIL: nobody hit in the fight\n"), 1;
  std::printf("ok: tune %s, silence on the %s, music elsewhere, a fight played on\n",
              g_music.tunes[tune] ? "taken but unplayable" : "left out", names[silentScene]);
  return 0;
}

CharacterId CharacterOfFile(const std::string& file) {
  static const std::pair<const char*, CharacterId> WORDS[] = {
      {"red_", CHAR_RED}, {"blue_", CHAR_BLUE}, {"green_", CHAR_GREEN},
      {"yellow_", CHAR_YELLOW}, {"pink_", CHAR_PINK}};
  for (auto [word, character] : WORDS)
    if (file.rfind(word, 0) == 0) return character;
  return CharacterId{};
}

int RunFrame(const std::string& file, const char* data) {
  CharacterId character = CharacterOfFile(file);
  if (!character) return std::printf("FAIL: no character reads %s\n", file.c_str()), 1;
  replay::GameRun run(1, true, data);
  if (!run.started) return std::printf("FAIL: the game did not start\n"), 1;
  // The character on both sides, so that both halves' loaders meet the file.
  if (!IntoFight(run, character, character, MODE_VS_CPU)) return std::printf("FAIL: no fight\n"), 1;
  if (!g_game.loadError) return std::printf("FAIL: the match loaded without error\n"), 1;
  if (!FightUntilHit(run, 3000)) return std::printf("FAIL: nobody hit in the fight\n"), 1;
  std::printf("ok: match built with \"error\" for the frame rate, played on\n");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_RENDER_DRIVER", "software", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  unsetenv("DISPLAY");  // a message box falls back to standard error
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  if (argc == 6 && std::strcmp(argv[1], "prepare") == 0) return Prepare(argv[2], argv[3], argv[4], argv[5]);
  if (argc == 5 && std::strcmp(argv[1], "run") == 0) {
    std::string kind = argv[2], file = argv[3];
    const char* data = argv[4];
    bool missing = !fs::exists(fs::path(data) / file);
    if (kind == "wav") return RunWave(file, data, missing);
    if (kind == "midi") {
      // The music is listened to in what SDL's disk driver writes beside the copy.
      std::string capture = (fs::path(data).parent_path() / "capture.raw").string();
      setenv("SDL_AUDIODRIVER", "disk", 1);
      setenv("SDL_DISKAUDIOFILE", capture.c_str(), 1);
      return RunMidi(file, data, capture);
    }
    if (kind == "frame") return RunFrame(file, data);
  }
  std::fprintf(stderr,
               "usage: %s prepare <missing|half|random> <source data> <file> <new data>\n"
               "       %s run <wav|midi|frame> <file> <data>\n",
               argv[0], argv[0]);
  return 2;
}
