// The companies' threads of a class played at once: each company's work runs in its own thread, the
// same thread every time (its connection lives there), and a company's failure comes back to the
// caller without leaving the others stuck.
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "scenario/CompanyThreads.h"

namespace {

TEST(CompanyThreads, EachCompanyKeepsItsThreadAndTheLowestFailureComesBack) {
  constexpr int kCompanies = 4;
  scenario::CompanyThreads threads(kCompanies);
  std::vector<std::thread::id> first(kCompanies), again(kCompanies);
  threads.eachAtOnce([&](int i) { first[static_cast<size_t>(i)] = std::this_thread::get_id(); });
  threads.eachAtOnce([&](int i) { again[static_cast<size_t>(i)] = std::this_thread::get_id(); });
  EXPECT_EQ(first, again);
  for (int i = 0; i < kCompanies; ++i) {
    EXPECT_NE(first[static_cast<size_t>(i)], std::this_thread::get_id());
    for (int j = i + 1; j < kCompanies; ++j) EXPECT_NE(first[static_cast<size_t>(i)], first[static_cast<size_t>(j)]);
  }

  // Companies 1 and 3 fail: every company still finishes its work, and company 1's failure is thrown.
  std::atomic<int> finished{0};
  try {
    threads.eachAtOnce([&](int i) {
      ++finished;
      if (i % 2 == 1) throw std::runtime_error("company " + std::to_string(i));
    });
    ADD_FAILURE() << "no failure came back";
  } catch (const std::runtime_error& failure) {
    EXPECT_STREQ(failure.what(), "company 1");
  }
  EXPECT_EQ(finished.load(), kCompanies);

  // The next round runs as before, and one company's work runs in that company's thread alone.
  std::atomic<int> ran{0};
  threads.eachAtOnce([&](int) { ++ran; });
  EXPECT_EQ(ran.load(), kCompanies);
  std::thread::id where;
  threads.in(2, [&] { where = std::this_thread::get_id(); });
  EXPECT_EQ(where, first[2]);
}

}  // namespace
