// Round-wide flags that the fighters set and read and the fight scene owns the
// lifetime of.
#pragma once

// A finishing hit has landed this round. Set only by the hit test; cleared at each
// round start and by every fighter constructor.
extern bool g_knockout;

// The round intro has finished; the computer opponents act only while it is set.
extern bool g_roundStarted;
