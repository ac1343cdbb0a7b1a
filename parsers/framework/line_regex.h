// LineRegex: a small backtracking matcher for the plain expressions device
// printouts are read with (literals, classes, sets, quantified single
// characters, groups, alternation, ^ and $). It gives what the general
// engine gives for a line without line separators, in a fraction of the
// time; a pattern outside that subset does not compile, and a line where
// the matcher would work too hard is left to the general engine.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/pass_key.h"

namespace kelo::parsers {

class LineRegex {
 public:
  enum class Result { kNoMatch, kMatch, kUndecided };

  // Null for a pattern outside the subset (perl syntax, no flags assumed).
  static std::unique_ptr<LineRegex> Compile(const char* pattern);
  // Out of line: the members hold types only the source file completes.
  explicit LineRegex(kelo::PassKey<LineRegex>);
  ~LineRegex();

  // Groups (0 = the whole match) as offset pairs, -1 for an unmatched group.
  std::size_t GetGroupCount() const { return groups_; }

  // The first match in text, which must hold no CR, LF or form feed.
  // Undecided when the search grows beyond its step budget.
  Result Search(const char* text, unsigned length, std::vector<int>& slots) const;

  // Whether the expression only matches at the line start (so a line it
  // cannot begin at is rejected without a search).
  bool IsAnchored() const { return anchored_; }
  // Whether a match may begin at start (at most length), from the
  // character there alone.
  bool MayBeginAt(const char* text, unsigned length, unsigned start) const {
    if (start == length) return first_[0] == ~0ull && first_[3] == ~0ull;
    auto c = static_cast<unsigned char>(text[start]);
    return ((first_[c >> 6] >> (c & 63)) & 1) != 0;
  }

 private:
  struct Instruction;
  struct Frame;
  struct Step;
  struct Mark;
  using ByteSet = std::array<std::uint64_t, 4>;
  class Compiler;

  // States left without a match, one bit per (instruction, text position).
  using Memo = std::vector<std::uint64_t>;
  // The first position from start on where a match may begin; length + 1
  // when there is none.
  unsigned NextStart(const char* text, unsigned length, unsigned start) const;
  bool Run(const char* text, unsigned length, unsigned start, std::vector<int>& slots, unsigned& steps,
           unsigned& budget, Memo& memo) const;
  // One pass of the linear steps; the budget is looked at only when counted.
  // Aligned, so that where its loops fall against the processor's fetch
  // blocks does not shift with the code that lands before it.
  template <bool kCounted>
  [[gnu::aligned(64)]] bool RunSteps(const char* text, unsigned length, unsigned start, std::vector<int>& slots,
                                     unsigned& steps) const;

  std::vector<Instruction> program_;
  std::vector<ByteSet> sets_;
  // The sets again as one flag byte per character, for the matching loop.
  std::vector<std::array<std::uint8_t, 256>> tables_;
  std::size_t groups_ = 1;
  bool anchored_ = false;
  // Bytes that can begin a match; all when a match may be empty.
  ByteSet first_{};
  // The one byte that can begin a match, or -1.
  int first_byte_ = -1;
  // Without choices to go back to, the expression as steps run in one pass.
  bool linear_ = false;
  std::vector<Step> steps_;
  // Per fixed character of the steps, its set's table.
  std::vector<std::uint8_t> fixed_;
  std::vector<Mark> marks_;
  // Per step, where its run ended in the attempt under way.
  mutable std::vector<unsigned> ends_;
  // The choices to go back to, kept between searches for its memory.
  mutable std::vector<Frame> stack_;
};

}  // namespace kelo::parsers
