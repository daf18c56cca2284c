// Reads RIFF files chunk by chunk: descend into a chunk (at the current position or by
// searching for an id), read from the file, ascend past the chunk. Every step is checked
// against the file's real size, so a chunk that claims more bytes than the file holds
// is refused before anyone allocates for it (a RIFF or LIST form, which only bounds
// the searches inside it, is cut back to the file's end instead). Uses nothing but the
// standard library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

using FourCC = std::uint32_t;

constexpr FourCC MakeFourCC(char a, char b, char c, char d) {
  return static_cast<FourCC>(static_cast<unsigned char>(a)) |
         static_cast<FourCC>(static_cast<unsigned char>(b)) << 8 |
         static_cast<FourCC>(static_cast<unsigned char>(c)) << 16 |
         static_cast<FourCC>(static_cast<unsigned char>(d)) << 24;
}

constexpr FourCC FOURCC_RIFF = MakeFourCC('R', 'I', 'F', 'F');
constexpr FourCC FOURCC_LIST = MakeFourCC('L', 'I', 'S', 'T');

struct RiffChunk {
  FourCC id = 0;
  std::uint32_t size = 0;        // bytes of data after the 8-byte header
  FourCC formType = 0;           // RIFF and LIST chunks only
  std::size_t dataOffset = 0;    // file offset of the data (the form type, for RIFF/LIST)
};

enum RiffDescend : unsigned {
  RIFF_DESCEND_HERE = 0,        // take the chunk at the current position
  RIFF_FIND_CHUNK = 1,          // search for a chunk with the given id
  RIFF_FIND_RIFF = 2,           // search for a RIFF chunk with the given form type
};

class RiffReader {
 public:
  // Reads the whole file; false when it cannot be opened or read.
  bool OpenFile(const char* fileName);
  // Reads from a copy of the given bytes.
  void OpenMemory(const std::uint8_t* data, std::size_t size);
  void Close();

  // Descends into a chunk, leaving the position at its data; only a RIFF_FIND_RIFF
  // search leaves it after the form type, at the form's first chunk. A search looks at
  // chunk ids (and form types for RIFF_FIND_RIFF) given in `chunk`, from the current
  // position to the end of `parent`, or of the file when there is no parent. False when no such chunk starts inside the parent, or when
  // the one found, not being a form, passes the file's end.
  bool Descend(RiffChunk* chunk, const RiffChunk* parent, unsigned flags);
  // Moves past the chunk's end and its pad byte; false when the chunk passes the file's end.
  bool Ascend(const RiffChunk& chunk);
  // Copies up to `count` bytes from the current position; returns how many were copied.
  std::size_t Read(void* out, std::size_t count);

  std::size_t Position() const { return position_; }
  std::size_t Size() const { return bytes_.size(); }

 private:
  bool ReadU32(std::uint32_t* value);

  std::vector<std::uint8_t> bytes_;
  std::size_t position_ = 0;
};

}  // namespace platform
