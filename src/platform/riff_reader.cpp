#include "platform/riff_reader.h"

#include <cstring>

#include "platform/file.h"

namespace platform {

bool RiffReader::OpenFile(const char* fileName) {
  Close();
  if (ReadWholeFile(fileName, &bytes_)) return true;
  Close();
  return false;
}

void RiffReader::OpenMemory(const std::uint8_t* data, std::size_t size) {
  Close();
  if (size > 0) bytes_.assign(data, data + size);
}

void RiffReader::Close() {
  bytes_.clear();
  bytes_.shrink_to_fit();
  position_ = 0;
}

bool RiffReader::ReadU32(std::uint32_t* value) {
  std::uint8_t b[4];
  if (Read(b, 4) != 4) return false;
  *value = static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
           static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24;
  return true;
}

bool RiffReader::Descend(RiffChunk* chunk, const RiffChunk* parent, unsigned flags) {
  if (!chunk) return false;
  const std::size_t fileSize = bytes_.size();
  // A search stays inside the parent, or inside the file where the parent claims more.
  std::size_t end = fileSize;
  if (parent) {
    std::size_t parentEnd = parent->dataOffset + parent->size;
    if (parentEnd < end) end = parentEnd;
  }
  const FourCC wantedId = (flags & RIFF_FIND_RIFF) ? FOURCC_RIFF : chunk->id;
  const FourCC wantedForm = chunk->formType;
  for (;;) {
    std::size_t start = position_;
    if (start > end || end - start < 8) return false;
    RiffChunk found;
    if (!ReadU32(&found.id) || !ReadU32(&found.size)) return false;
    found.dataOffset = start + 8;
    bool inFile = found.size <= fileSize - found.dataOffset;
    bool hasForm = found.id == FOURCC_RIFF || found.id == FOURCC_LIST;
    if (hasForm && found.size >= 4 && !ReadU32(&found.formType)) return false;
    if (hasForm && !inFile) {
      // A form only bounds the searches inside it: one that claims more than the file
      // holds ends with the file.
      found.size = static_cast<std::uint32_t>(fileSize - found.dataOffset);
      inFile = true;
    }

    bool match = flags == RIFF_DESCEND_HERE ||
                 (found.id == wantedId && (!(flags & RIFF_FIND_RIFF) || found.formType == wantedForm));
    if (match) {
      // Any other chunk is taken only whole, so its size can be trusted for a read.
      if (!inFile) return false;
      *chunk = found;
      // A search for a RIFF form stops after its form type, at the form's first chunk;
      // any other descend stops at the data, form type or not, whatever the id says.
      if (!(flags & RIFF_FIND_RIFF)) position_ = found.dataOffset;
      return true;
    }
    // Not this one: step over it and its pad byte.
    if (!inFile) return false;
    std::size_t next = found.dataOffset + found.size;
    if (found.size % 2 != 0 && next < end) ++next;
    position_ = next;
  }
}

bool RiffReader::Ascend(const RiffChunk& chunk) {
  std::size_t size = bytes_.size();
  if (chunk.dataOffset > size || chunk.size > size - chunk.dataOffset) return false;
  std::size_t next = chunk.dataOffset + chunk.size;
  if (chunk.size % 2 != 0 && next < size) ++next;
  position_ = next;
  return true;
}

std::size_t RiffReader::Read(void* out, std::size_t count) {
  std::size_t left = position_ < bytes_.size() ? bytes_.size() - position_ : 0;
  if (count > left) count = left;
  if (count > 0) std::memcpy(out, bytes_.data() + position_, count);
  position_ += count;
  return count;
}

}  // namespace platform
