// Platform-internal helpers of picture loading.
#pragma once

#include "platform/file.h"

namespace platform {

// Larger pictures are refused: no picture of the game comes near it, and it bounds
// what a damaged header can make the decoder allocate.
constexpr unsigned long MAX_PICTURE_SIDE = 4096;

}  // namespace platform
