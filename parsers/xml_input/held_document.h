// CHeldDocument: keeps the tokens of a document that is still open from the
// state engine, so that a cycle is written only once its document is
// complete. A document broken off (the reader reset in the middle, a new
// document begun over it) gives no record at all rather than half of one.
//
// The parse data that owns the token queue calls Begin when a document's
// cycle opens, Complete when it is whole, Drop when it is given up, and
// answers its NextToken with Next. Each of them first takes what the queue
// holds (so the queue never holds more than one delivery's tokens): tokens
// queued outside a document pass as they come, those of an open document
// wait here, at most kMaxHeldTokens; a document with more is given up whole
// when it completes.
#pragma once

#include <cstddef>
#include <deque>

#include "parsers/framework/token.h"
#include "parsers/framework/token_helper.h"

namespace kelo::parsers {

class CHeldDocument {
 public:
  static constexpr std::size_t kMaxHeldTokens = std::size_t{1} << 20;

  enum class Outcome { kReleased, kDropped, kTooLarge };

  bool IsOpen() const { return open_; }

  void Begin(kelo::parsers::CTokenHelper& queue) {
    Take(queue);
    open_ = true;
  }
  // The document's tokens go to the engine, unless there were too many.
  Outcome Complete(kelo::parsers::CTokenHelper& queue) {
    Take(queue);
    open_ = false;
    if (overflow_) {
      Forget();
      return Outcome::kTooLarge;
    }
    for (kelo::parsers::CTokenPtr& token : held_) ready_.push_back(std::move(token));
    held_.clear();
    return Outcome::kReleased;
  }
  // The held tokens of an open document are forgotten; answers how many
  // there were (0 when no document was open).
  std::size_t Drop(kelo::parsers::CTokenHelper& queue) {
    if (!open_) return 0;
    Take(queue);
    open_ = false;
    const std::size_t dropped = held_.size();
    Forget();
    return dropped;
  }
  kelo::parsers::CTokenPtr Next(kelo::parsers::CTokenHelper& queue) {
    Take(queue);
    if (ready_.empty()) return kelo::parsers::CTokenPtr();
    kelo::parsers::CTokenPtr token = std::move(ready_.front());
    ready_.pop_front();
    return token;
  }

 private:
  void Take(kelo::parsers::CTokenHelper& queue) {
    for (kelo::parsers::CTokenPtr token = queue.PopToken(); token; token = queue.PopToken()) {
      if (!open_) {
        ready_.push_back(std::move(token));
      } else if (held_.size() < kMaxHeldTokens) {
        held_.push_back(std::move(token));
      } else {
        overflow_ = true;
      }
    }
  }
  void Forget() {
    held_.clear();
    overflow_ = false;
  }

  bool open_ = false;
  bool overflow_ = false;
  std::deque<kelo::parsers::CTokenPtr> ready_;
  std::deque<kelo::parsers::CTokenPtr> held_;
};

}  // namespace kelo::parsers
