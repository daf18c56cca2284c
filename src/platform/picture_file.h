// Platform-internal helpers of picture loading.
#pragma once

#include <cstdint>
#include <vector>

namespace platform {

// Larger pictures are refused: no picture of the game comes near it, and it bounds
// what a damaged header can make the decoder allocate.
constexpr unsigned long MAX_PICTURE_SIDE = 4096;

bool ReadWholeFile(const char* file, std::vector<std::uint8_t>* bytes);

}  // namespace platform
