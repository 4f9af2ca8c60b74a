// Runs a few independent parts of one job side by side: part 0 on the calling thread, the
// others on helper threads (or one after another where no thread can be had), and returns
// when all are done.
#pragma once

#include <cstddef>
#include <system_error>
#include <thread>
#include <vector>

template <typename Part>
void RunInParts(size_t parts, const Part& part) {
  std::vector<std::thread> helpers;
  for (size_t p = 1; p < parts; ++p) {
    try {
      helpers.emplace_back([&part, p] { part(p); });
    } catch (const std::system_error&) {
      part(p);
    }
  }
  if (parts > 0) part(0);
  for (std::thread& helper : helpers) helper.join();
}

// As many parts as cores, up to `most`.
inline size_t CoreParts(size_t most) {
  const size_t cores = std::thread::hardware_concurrency();
  return cores == 0 ? 1 : (cores < most ? cores : most);
}
