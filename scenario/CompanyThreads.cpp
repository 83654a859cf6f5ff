/*
 * Keeps one worker thread per company, all sharing one mutex: eachAtOnce publishes a work pointer,
 * marks every pending slot and sleeps on done_ until running_ falls to zero, while each serve loop
 * clears its slot, runs the work with the lock released and records its exception. The destructor
 * sets stopping_ and joins every thread.
 */
#include "scenario/CompanyThreads.h"

namespace scenario {

CompanyThreads::CompanyThreads(int companies)
    : pending_(static_cast<size_t>(companies), 0), failures_(static_cast<size_t>(companies)) {
  threads_.reserve(static_cast<size_t>(companies));
  for (int i = 0; i < companies; ++i) threads_.emplace_back([this, i] { serve(i); });
}

CompanyThreads::~CompanyThreads() {
  {
    std::lock_guard<std::mutex> hold(lock_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread& t : threads_) t.join();
}

void CompanyThreads::serve(int company) {
  const auto me = static_cast<size_t>(company);
  std::unique_lock<std::mutex> hold(lock_);
  for (;;) {
    wake_.wait(hold, [&] { return stopping_ || pending_[me] != 0; });
    if (stopping_) return;
    pending_[me] = 0;
    // The pointer stays valid while the work runs, because eachAtOnce keeps work_ set until
    // running_ reaches zero, and that needs this thread's decrement.
    const std::function<void(int)>& work = *work_;
    hold.unlock();
    std::exception_ptr failure;
    try {
      work(company);
    } catch (...) {
      failure = std::current_exception();
    }
    hold.lock();
    failures_[me] = failure;
    if (--running_ == 0) done_.notify_all();
  }
}

void CompanyThreads::eachAtOnce(const std::function<void(int)>& work) {
  std::unique_lock<std::mutex> hold(lock_);
  work_ = &work;
  running_ = size();
  for (char& p : pending_) p = 1;
  wake_.notify_all();
  done_.wait(hold, [&] { return running_ == 0; });
  work_ = nullptr;
  // Each thread has set its slot in this round: a failure of an earlier round is gone.
  for (const std::exception_ptr& failure : failures_)
    if (failure) std::rethrow_exception(failure);
}

void CompanyThreads::in(int company, const std::function<void()>& work) {
  eachAtOnce([&](int i) {
    // The other threads take part in the round but do nothing, so each of them still decrements
    // running_ and the wait can end.
    if (i == company) work();
  });
}

}  // namespace scenario
