/*
 * Reads a file in binary mode, chunk by chunk, into a byte vector, failing when it cannot be
 * opened or read.
 */
#include "platform/file.h"

#include <cstdio>

namespace platform {

bool ReadWholeFile(const char* file, std::vector<std::uint8_t>* bytes) {
  bytes->clear();
  if (!file) return false;
  std::FILE* f = std::fopen(file, "rb");
  if (!f) return false;
  std::uint8_t chunk[65536];
  std::size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, f)) > 0) bytes->insert(bytes->end(), chunk, chunk + got);
  // fread stops at end of file or on error; ferror tells which, so a failed read counts as
  // failure.
  bool ok = !std::ferror(f);
  std::fclose(f);
  return ok;
}

}  // namespace platform
