#include "shell/random.h"

#include <cstdlib>

std::time_t (*g_seedClock)() = nullptr;

int Random(int n) {
  // The game's arithmetic expects 15-bit values; glibc's rand is 31 bits wide.
  int r = std::rand() & 0x7FFF;
  return r * n / 32768;
}

void Toggle(bool* flag) { *flag = !*flag; }

void SeedRandomFromClock() {
  std::srand(static_cast<unsigned>(g_seedClock ? g_seedClock() : std::time(nullptr)));
}
