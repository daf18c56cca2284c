#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "audio/sound_player.h"
#include "graphics/graphics.h"
#include "platform/audio_output.h"
#include "platform/window.h"
#include "shell/shell.h"

namespace {

// A clock the test drives: each read returns `now` and then advances it by `step`.
platform::Tick g_now = 0;
platform::Tick g_step = 1;
int g_reads = 0;
platform::Tick ScriptedTick() {
  ++g_reads;
  platform::Tick t = g_now;
  g_now += g_step;
  return t;
}

std::vector<std::string> g_released;
void RecordRelease(const char* service) { g_released.emplace_back(service); }

class ShellTest : public testing::Test {
 protected:
  void SetUp() override {
    platform::ResetMessageQueue();
    platform::SetTickSource(ScriptedTick);
    g_now = 100000;
    g_step = 1;
    g_reads = 0;
    g_running = 0;
    g_fps = 0;
    g_frameCount = 0;
    g_fpsPeriodStart = 0;
    g_fpsPeriodOpen = false;
    g_lastFrameTick = 0;
    g_released.clear();
    g_releaseObserver = RecordRelease;
  }
  void TearDown() override {
    g_releaseObserver = nullptr;
    platform::SetTickSource(nullptr);
    platform::ResetMessageQueue();
    g_hWnd = nullptr;
  }
  void OpenWindow() {
    platform::RegisterWindowClass("zendry", WndProc);
    g_hWnd = platform::CreateMainWindow("zendry", "zendry", 640, 480);
    ASSERT_NE(g_hWnd, nullptr);
  }
};

TEST_F(ShellTest, FirstFrameDoesNotWaitAndPublishesZero) {
  g_step = 0;  // a frame that waited would never end
  RunFrame(true, true);
  EXPECT_EQ(g_fps, 0);
  EXPECT_EQ(g_lastFrameTick, 100000u);
  EXPECT_TRUE(g_fpsPeriodOpen);
}

TEST_F(ShellTest, FramesArePacedEightMillisecondsApart) {
  RunFrame(true, true);
  platform::Tick first = g_lastFrameTick;
  RunFrame(true, true);
  EXPECT_EQ(g_lastFrameTick - first, 8u);
}

TEST_F(ShellTest, FpsStaysZeroUntilThePeriodEndsThenCountsItsFrames) {
  // Every frame costs exactly 8 ms of ticks, so a period holds its frames up to the
  // first one that finds more than 1000 ms elapsed.
  int frames = 0;
  while (g_fpsPeriodOpen || frames == 0) {
    RunFrame(true, true);
    ++frames;
    if (g_fpsPeriodOpen) {
      EXPECT_EQ(g_fps, 0) << frames;
    }
  }
  RunFrame(true, true);  // publishes the count and opens the next period
  EXPECT_EQ(g_fps, frames);
  EXPECT_GT(frames, 100);
  EXPECT_LT(frames, 130);
}

TEST_F(ShellTest, SlowFrameDoesNotWait) {
  RunFrame(true, true);
  // The next frame's work already took 20 ms: one read of the clock ends the wait.
  g_now = g_lastFrameTick + 20;
  g_step = 0;
  g_reads = 0;
  RunFrame(true, true);
  EXPECT_EQ(g_lastFrameTick, g_now);
  EXPECT_EQ(g_reads, 2);  // the period test and the single wait read
}

TEST_F(ShellTest, TickWrapDuringWaitEndsAfterEightMilliseconds) {
  g_lastFrameTick = 0xFFFFFFFCu;
  g_now = 0xFFFFFFFDu;
  g_fpsPeriodOpen = true;
  g_fpsPeriodStart = 0xFFFFFFF0u;
  RunFrame(true, true);
  EXPECT_EQ(g_lastFrameTick, 4u);
  EXPECT_TRUE(g_fpsPeriodOpen);  // the wrap did not look like a long period
}

TEST_F(ShellTest, OneMessagePerFrameWhileFramesKeepRunning) {
  OpenWindow();
  g_running = 1;
  for (int i = 0; i < 5; ++i) platform::PostMessage(g_hWnd, platform::MSG_USER + i, 0, 0);
  for (int pass = 1; pass <= 5; ++pass) {
    int code = -1;
    ASSERT_FALSE(MessageLoopPass(&code));
    EXPECT_EQ(platform::QueuedMessageCount(), static_cast<std::size_t>(5 - pass));
    EXPECT_EQ(g_frameCount, pass);
  }
}

void PushMoves(int count) {
  for (int i = 0; i < count; ++i) {
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = i % 640;
    move.motion.y = i % 480;
    ASSERT_EQ(SDL_PushEvent(&move), 1);
  }
}

void PushKey(SDL_Keycode key) {
  SDL_Event down{};
  down.type = SDL_KEYDOWN;
  down.key.keysym.sym = key;
  ASSERT_EQ(SDL_PushEvent(&down), 1);
}

TEST_F(ShellTest, PointerMovesMergeIntoOnePendingMessageAheadOfKeys) {
  OpenWindow();
  PushKey(SDLK_a);
  PushMoves(100);
  PushKey(SDLK_b);
  PushMoves(100);
  std::vector<std::pair<unsigned, std::uintptr_t>> taken;
  platform::Msg msg;
  while (platform::PeekMessage(&msg)) {
    ASSERT_TRUE(platform::GetMessage(&msg));
    taken.emplace_back(msg.message, msg.wParam);
  }
  using P = std::pair<unsigned, std::uintptr_t>;
  EXPECT_EQ(taken, (std::vector<P>{{platform::MSG_KEYDOWN, 'a'},
                                   {platform::MSG_SETCURSOR, 0},
                                   {platform::MSG_KEYDOWN, 'b'}}));
  // Once the pending move has been taken, the next move is a message again.
  PushMoves(3);
  ASSERT_TRUE(platform::PeekMessage(&msg));
  EXPECT_EQ(msg.message, platform::MSG_SETCURSOR);
  EXPECT_EQ(platform::QueuedMessageCount(), 1u);
}

TEST_F(ShellTest, EscapeAfterAFloodOfPointerMovesEndsWithinThreeLoopPasses) {
  OpenWindow();
  g_running = 1;
  PushMoves(2000);
  PushKey(SDLK_ESCAPE);
  int code = -1;
  int passes = 1;
  while (!MessageLoopPass(&code)) ASSERT_LT(++passes, 2000);
  // The merged move, the Escape that destroys the window, the quit message.
  EXPECT_EQ(passes, 3);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(g_released.size(), 5u);
}

TEST_F(ShellTest, OtherKeysDoNothingThroughTheWindowProcedure) {
  OpenWindow();
  g_running = 1;
  EXPECT_EQ(WndProc(g_hWnd, platform::MSG_KEYDOWN, 'A', 0), 1);
  EXPECT_EQ(g_running, 1);
  EXPECT_TRUE(g_released.empty());
  EXPECT_EQ(platform::QueuedMessageCount(), 0u);
}

TEST_F(ShellTest, CursorIsHiddenOverTheWindow) {
  OpenWindow();
  platform::SetCursor(&g_now);  // any non-null cursor shows
  EXPECT_EQ(WndProc(g_hWnd, platform::MSG_SETCURSOR, 0, 0), 1);
  EXPECT_FALSE(platform::CursorVisible());
}

TEST_F(ShellTest, EscapeReleasesInOrderAndQuitsWithZero) {
  OpenWindow();
  g_running = 1;
  platform::PostMessage(g_hWnd, platform::MSG_KEYDOWN, platform::VK_ESCAPE, 0);
  platform::PostMessage(g_hWnd, platform::MSG_USER, 0, 0);  // still dispatched, no frame
  int code = -1;
  int passes = 0;
  int framesAfterDestroy = 0;
  while (!MessageLoopPass(&code)) {
    ASSERT_LT(++passes, 10);
    if (!g_released.empty() && g_frameCount > 1) ++framesAfterDestroy;
  }
  EXPECT_EQ(code, 0);
  EXPECT_EQ(g_running, 0);
  EXPECT_EQ(framesAfterDestroy, 0);
  EXPECT_EQ(g_released, (std::vector<std::string>{"sound", "game", "graphics", "input", "music"}));
}

TEST_F(ShellTest, WindowCloseTakesTheSameDestroyPath) {
  OpenWindow();
  g_running = 1;
  platform::PostMessage(g_hWnd, platform::MSG_CLOSE, 0, 0);
  int code = -1;
  for (int i = 0; i < 5 && !MessageLoopPass(&code); ++i) {
  }
  EXPECT_EQ(code, 0);
  EXPECT_EQ(g_released.size(), 5u);
}

// Set before the program starts anything, so that it runs after the layer's own closing
// at process end and before any static object is destroyed: ends the process with 0 only
// when the audio output is closed by then.
void ExitWithOutputState() {
  std::_Exit(platform::OutputOpen() || SDL_WasInit(SDL_INIT_AUDIO) ? 1 : 0);
}

TEST(ShellStartup, SoundLeftRunningByAFailedStartIsClosedBeforeTheProcessEnds) {
  auto dir = std::filesystem::temp_directory_path() / "zendry-shell-empty";
  std::filesystem::create_directories(dir);
  EXPECT_EXIT(
      {
        std::atexit(ExitWithOutputState);
        std::filesystem::current_path(dir);
        WinMain(nullptr, 1);
        // The failure path leaves the sound player and its audio thread running.
        if (!platform::OutputOpen()) std::_Exit(2);
        std::exit(0);
      },
      testing::ExitedWithCode(0), "");
}

TEST(ShellStartup, NoDisplayMeansNoWindowAndZero) {
  EXPECT_EXIT(
      {
        // Neither a display nor a driver asked for: the headless drivers are not taken.
        unsetenv("SDL_VIDEODRIVER");
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        int result = WinMain(nullptr, 1);
        std::_Exit(result == 0 && !g_hWnd && !g_sound.directSound && !g_running ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

TEST(ShellStartup, FailedPictureStartShowsTheBoxAndReturnsZero) {
  // An empty working directory holds none of the pictures the drawing service needs.
  auto dir = std::filesystem::temp_directory_path() / "zendry-shell-empty";
  std::filesystem::create_directories(dir);
  auto previous = std::filesystem::current_path();
  std::filesystem::current_path(dir);
  g_released.clear();
  g_releaseObserver = RecordRelease;
  testing::internal::CaptureStderr();
  int result = WinMain(nullptr, 1);
  std::string err = testing::internal::GetCapturedStderr();
  std::filesystem::current_path(previous);
  g_releaseObserver = nullptr;
  EXPECT_EQ(result, 0);
  EXPECT_NE(err.find("error: 絵"), std::string::npos) << err;
  EXPECT_EQ(g_running, 0);
  // Only the drawing service is given back; the sound player started before it stays
  // up until the process ends.
  EXPECT_EQ(g_graphics.device, nullptr);
  EXPECT_NE(g_sound.directSound, nullptr);
  g_sound.Release(nullptr);
}

}  // namespace
