#pragma once

#include <ctime>

// A random integer from 0 to n - 1 for n >= 1; every random choice of the game goes
// through it.
int Random(int n);

// Inverts a flag in place.
void Toggle(bool* flag);

// Seeds the random numbers with the current time in seconds.
void SeedRandomFromClock();

// For tests: where SeedRandomFromClock reads the time (null: the system clock), so
// that a replay that passes through a reseed stays the same run after run.
extern std::time_t (*g_seedClock)();
