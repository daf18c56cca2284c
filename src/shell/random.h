#pragma once

// A random integer from 0 to n - 1 for n >= 1; every random choice of the game goes
// through it.
int Random(int n);

// Inverts a flag in place.
void Toggle(bool* flag);
