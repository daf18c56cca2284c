/*
 * Defines the two round-wide flags, both starting cleared.
 */
#include "fighter/round_flags.h"

bool g_knockout = false;
bool g_roundStarted = false;
