// Work split over the processor's threads: task(i, worker) for i = 0 .. count - 1, each
// index taken by whichever thread is free next, the caller's thread among them; worker
// tells which thread runs it (0 .. Workers(count) - 1), for scratch of its own.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <functional>
#include <thread>
#include <vector>

// As many threads as there are cores, at least two, never more than there are tasks.
inline size_t Workers(size_t tasks) {
  return std::min<size_t>(tasks, std::max(2u, std::thread::hardware_concurrency()));
}

inline void SideBySide(size_t count, const std::function<void(size_t, size_t)>& task) {
  std::atomic<size_t> next{0};
  const auto work = [&](size_t worker) {
    for (size_t i = next++; i < count; i = next++) task(i, worker);
  };
  std::vector<std::thread> helpers;
  for (size_t t = 1; t < Workers(count); ++t) helpers.emplace_back(work, t);
  work(0);
  for (std::thread& helper : helpers) helper.join();
}
