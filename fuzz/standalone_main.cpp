// Runs the fuzz entry without libFuzzer: every file named on the command line, each
// directory's files, and a fixed number of deterministic mutations of each (bit flips,
// byte changes, truncations, splices), so that a short run in the test suite covers
// the damaged forms that matter.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

std::uint32_t g_state = 0x2545F491u;
std::uint32_t Next() {
  g_state ^= g_state << 13;
  g_state ^= g_state >> 17;
  g_state ^= g_state << 5;
  return g_state;
}

void Mutate(std::vector<std::uint8_t>* bytes) {
  if (bytes->empty()) return;
  std::size_t at = Next() % bytes->size();
  switch (Next() % 5) {
    case 0:
      (*bytes)[at] ^= static_cast<std::uint8_t>(1u << (Next() % 8));
      break;
    case 1:
      (*bytes)[at] = static_cast<std::uint8_t>(Next());
      break;
    case 2:
      bytes->resize(at);
      break;
    case 3:
      bytes->insert(bytes->begin() + static_cast<std::ptrdiff_t>(at), static_cast<std::uint8_t>(Next()));
      break;
    default: {
      // A run of 0xFF or 0x00: marker and length fields taken to their extremes.
      std::uint8_t fill = (Next() & 1) ? 0xFF : 0x00;
      for (std::size_t i = at; i < bytes->size() && i < at + 4; ++i) (*bytes)[i] = fill;
      break;
    }
  }
}

void RunFile(const std::filesystem::path& file, int mutations) {
  std::ifstream in(file, std::ios::binary);
  std::vector<std::uint8_t> original((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  LLVMFuzzerTestOneInput(original.data(), original.size());
  for (int i = 0; i < mutations; ++i) {
    std::vector<std::uint8_t> bytes = original;
    int rounds = 1 + static_cast<int>(Next() % 4);
    for (int r = 0; r < rounds; ++r) Mutate(&bytes);
    LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
  }
}

}  // namespace

int main(int argc, char** argv) {
  int mutations = 0;
  int files = 0;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg.rfind("-runs=", 0) == 0) {
      mutations = std::atoi(arg.c_str() + 6);
      continue;
    }
    std::filesystem::path path(arg);
    if (std::filesystem::is_directory(path)) {
      for (const auto& entry : std::filesystem::directory_iterator(path)) {
        RunFile(entry.path(), mutations);
        files += 1;
      }
    } else {
      RunFile(path, mutations);
      files += 1;
    }
  }
  std::printf("ran %d inputs with %d mutations each\n", files, mutations);
  return files > 0 ? 0 : 1;
}
