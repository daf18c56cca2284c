// Reading a whole file into memory, for the readers that take it apart there.
#pragma once

#include <cstdint>
#include <vector>

namespace platform {

// Replaces `bytes` with the file's content; false when it cannot be opened or read.
bool ReadWholeFile(const char* file, std::vector<std::uint8_t>* bytes);

}  // namespace platform
