// Input filters: each works on one received byte in a 4-byte scratch area and
// answers how many scratch bytes to keep (0 drops the byte). Filters form a
// chain through their inner filter; the innermost acts first.
#pragma once

#include <string>

#include "platform/corelib/system/managed_object.h"

namespace kelo::parsers {

class CParseFilter : public kelo::corelib::CManagedObject {
 public:
  static constexpr unsigned char kScratchBytes = 4;

  explicit CParseFilter(CParseFilter* inner = nullptr) : inner_(inner) {}

  virtual unsigned char Filter(char* scratch) = 0;
  virtual void Reset() {}

  // The whole chain from the innermost filter out to this one.
  unsigned char Run(char* scratch);
  // Resets the inner filters first, innermost first, then this one.
  void ResetChain();

  // Whether each byte given to this filter yields at most that one byte.
  virtual bool HandsOnOneByte() const { return false; }
  // Whether every filter of the chain does: the chain may then work on
  // whole runs of bytes, each filter over the run in turn, which gives what
  // byte by byte gives (each filter's state follows only its own input).
  bool ChainHandsOnOneByte() const;
  // The whole chain over a run in place; requires ChainHandsOnOneByte().
  // Answers how many bytes it kept, moved to the front of the run.
  unsigned RunOnRun(char* bytes, unsigned count);
  // The same from `in` to `out`, which has room for `count` bytes and does
  // not overlap `in`: the innermost filter reads `in`, the others work on
  // `out` in place, so that the run is not copied first.
  unsigned RunOnRun(const char* in, unsigned count, char* out);
  // This filter alone over a run in place; the kept bytes to the front.
  virtual unsigned FilterRun(char* bytes, unsigned count);
  // This filter alone from `in` to `out`, which may also be the same place.
  virtual unsigned FilterRunInto(const char* in, unsigned count, char* out);

  CParseFilter* GetInner() const { return inner_.Get(); }

 private:
  kelo::corelib::CManagedObjectPtr<CParseFilter> inner_;
};

// A filter that keeps or drops one character and may change it in place.
class CParseFilterChar : public CParseFilter {
 public:
  using CParseFilter::CParseFilter;

  unsigned char Filter(char* scratch) override { return Transform(scratch) ? 1 : 0; }
  void Reset() override {}
  bool HandsOnOneByte() const override { return true; }
  virtual bool Transform(char* scratch) = 0;

 protected:
  // A run through a filter's own transform, called without a virtual call
  // per byte: filters whose class is known pass it their Transform.
  template <class TFilter>
  static unsigned TransformRun(TFilter& filter, char* bytes, unsigned count) {
    unsigned kept = 0;
    for (unsigned i = 0; i < count; ++i) {
      // Transform may use the whole scratch area a byte has in a chain.
      char scratch[4] = {bytes[i], 0, 0, 0};
      if (filter.TFilter::Transform(scratch)) bytes[kept++] = scratch[0];
    }
    return kept;
  }
};

// Replaces one character, or every character of a set, by another.
class CParseFilterChange final : public CParseFilterChar {
 public:
  CParseFilterChange(char from, char to, CParseFilter* inner = nullptr)
      : CParseFilterChar(inner), from_(from), to_(to) {}
  CParseFilterChange(const char* set, char to, CParseFilter* inner = nullptr);

  bool Transform(char* scratch) override;
  unsigned FilterRun(char* bytes, unsigned count) override { return FilterRunInto(bytes, count, bytes); }
  unsigned FilterRunInto(const char* in, unsigned count, char* out) override;

 private:
  char from_ = 0;
  char to_ = 0;
  std::string set_;
};

// Drops control characters; CR and LF always pass. Mode 1 drops 0x00-0x1E and
// 0x7F (0x1F and every byte from 0x80 pass); any other mode drops what the C
// library calls a control character.
class CParseFilterCtrl final : public CParseFilterChar {
 public:
  explicit CParseFilterCtrl(int mode = 0, CParseFilter* inner = nullptr)
      : CParseFilterChar(inner), mode_(mode) {}

  bool Transform(char* scratch) override;
  unsigned FilterRun(char* bytes, unsigned count) override { return FilterRunInto(bytes, count, bytes); }
  unsigned FilterRunInto(const char* in, unsigned count, char* out) override;

 private:
  bool Keeps(unsigned char c) const {
    if (c == '\n' || c == '\r') return true;
    if (mode_ == 1) return !(c == 0x7F || c < 0x1F);
    // The "C" classification: 0x00-0x1F and 0x7F, whatever locale is set.
    return !(c < 0x20 || c == 0x7F);
  }

  int mode_;
};

}  // namespace kelo::parsers
