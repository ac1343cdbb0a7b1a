// PipeTrap: a named pipe, and a symbolic link to it, under the name of a
// file that some code opens, for the tests that check that such code never
// waits on it; and AnswersPromptly, the bounded check of one call.
//
// A pipe opened for reading waits for a writer, one opened for writing for
// a reader, and a read of a pipe opened both ways waits for data. A call
// that still runs after the bound is released by playing the other side
// (opening the ends and writing a byte) until it returns, so that the test
// reports the fault instead of hanging with it.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/sys/testing/wait_for.h"

namespace kelo::sys::testing {

class PipeTrap {
 public:
  // The pipe at `pipe`, and the link to it at `link` when one is given.
  explicit PipeTrap(std::filesystem::path pipe, std::filesystem::path link = {})
      : pipe_(std::move(pipe)), link_(std::move(link)) {
    if (::mkfifo(pipe_.c_str(), 0600) != 0) throw std::runtime_error("no pipe at " + pipe_.string());
    if (!link_.empty()) std::filesystem::create_symlink(pipe_, link_);
  }
  ~PipeTrap() {
    std::error_code ignored;
    if (!link_.empty()) std::filesystem::remove(link_, ignored);
    std::filesystem::remove(pipe_, ignored);
  }
  PipeTrap(const PipeTrap&) = delete;
  PipeTrap& operator=(const PipeTrap&) = delete;

  const std::filesystem::path& pipe() const { return pipe_; }
  const std::filesystem::path& link() const { return link_; }
  // The pipe itself and, when there is one, the link: the names to try.
  std::vector<std::filesystem::path> names() const {
    std::vector<std::filesystem::path> all{pipe_};
    if (!link_.empty()) all.push_back(link_);
    return all;
  }

  // True when `call` returned within the bound; otherwise it is released
  // and waited for, and the answer is false.
  template <class Call>
  bool AnswersPromptly(Call&& call, std::chrono::milliseconds bound = kEventBound) const {
    std::atomic<bool> done{false};
    std::thread runner([&] {
      call();
      done = true;
    });
    const bool prompt = WaitFor([&] { return done.load(); }, bound);
    if (!prompt) Release(done);
    runner.join();
    return prompt;
  }

 private:
  void Release(const std::atomic<bool>& done) const {
    // Kept open throughout, so that a writer released here never meets a
    // pipe without readers.
    const int reader = ::open(pipe_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    while (!done) {
      const int writer = ::open(pipe_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
      if (writer >= 0) {
        [[maybe_unused]] const ssize_t ignored = ::write(writer, "x", 1);
        ::close(writer);
      }
      char drained[4096];
      while (reader >= 0 && ::read(reader, drained, sizeof drained) > 0) {
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (reader >= 0) ::close(reader);
  }

  std::filesystem::path pipe_;
  std::filesystem::path link_;
};

}  // namespace kelo::sys::testing
