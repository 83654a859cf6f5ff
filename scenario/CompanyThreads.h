#pragma once
// One thread for each company of a class, as each team has a program of its own: a company's seat
// is opened, plays and is closed in its thread (a database connection belongs to the thread that
// opened it), and the companies' work of a round runs at once.
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace scenario {

class CompanyThreads {
 public:
  explicit CompanyThreads(int companies);
  ~CompanyThreads();
  CompanyThreads(const CompanyThreads&) = delete;
  CompanyThreads& operator=(const CompanyThreads&) = delete;

  int size() const { return static_cast<int>(threads_.size()); }
  // Runs work(i) in thread i for every company at once and returns when all have finished; the
  // failure of the lowest company that failed is thrown again here.
  void eachAtOnce(const std::function<void(int company)>& work);
  // Runs work in thread i alone and waits for it.
  void in(int company, const std::function<void()>& work);

 private:
  void serve(int company);

  std::mutex lock_;
  std::condition_variable wake_, done_;
  const std::function<void(int)>* work_ = nullptr;
  std::vector<char> pending_;  // whether thread i has yet to start the work given
  int running_ = 0;
  bool stopping_ = false;
  std::vector<std::exception_ptr> failures_;
  std::vector<std::thread> threads_;
};

}  // namespace scenario
