// assetgen DIR [CONTACT_SHEET.png]: writes every picture, sound and tune the game
// reads into DIR, and optionally one sheet of all fighter frames.
#include <sys/stat.h>

#include <atomic>
#include <cstdio>
#include <set>
#include <thread>

#include "assetgen.h"

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: %s DIR [CONTACT_SHEET.png]\n", argv[0]);
    return 2;
  }
  const std::string dir = argv[1];
  mkdir(dir.c_str(), 0755);

  std::vector<assetgen::Job> jobs;
  assetgen::AddPictureJobs(jobs);
  assetgen::AddFighterJobs(jobs);
  assetgen::AddSoundJobs(jobs);
  assetgen::AddMusicJobs(jobs);

  std::set<std::string> names;
  for (const auto& job : jobs) {
    if (!names.insert(job.name).second) {
      std::fprintf(stderr, "assetgen: %s is made twice\n", job.name.c_str());
      return 1;
    }
  }

  // Each file is independent of the others, so the order the threads take them in
  // never changes a byte.
  std::atomic<size_t> next{0};
  std::atomic<int> failures{0};
  auto worker = [&] {
    for (size_t i = next++; i < jobs.size(); i = next++) {
      if (!jobs[i].write(dir + "/" + jobs[i].name)) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", jobs[i].name.c_str());
        ++failures;
      }
    }
  };
  unsigned count = std::thread::hardware_concurrency();
  if (count == 0) count = 1;
  if (count > 4) count = 4;
  std::vector<std::thread> threads;
  for (unsigned i = 0; i < count; ++i) threads.emplace_back(worker);
  for (auto& t : threads) t.join();

  if (argc == 3 && !assetgen::WriteContactSheet(argv[2])) {
    std::fprintf(stderr, "assetgen: cannot write %s\n", argv[2]);
    ++failures;
  }
  if (failures > 0) return 1;
  std::printf("assetgen: %zu files in %s\n", jobs.size(), dir.c_str());
  return 0;
}
