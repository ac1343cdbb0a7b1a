// Input filters: each works on one received byte in a 4-byte scratch area and
// answers how many scratch bytes to keep (0 drops the byte). Filters form a
// chain through their inner filter; the innermost acts first.
#pragma once

#include <string>

#include "corelib/system/managed_object.h"

class CParseFilter : public CManagedObject {
 public:
  explicit CParseFilter(CParseFilter* inner = nullptr) : m_inner(inner) {}

  virtual unsigned char Filter(char* scratch) = 0;
  virtual void Reset() {}

  // The whole chain from the innermost filter out to this one.
  unsigned char Run(char* scratch);
  // Resets the inner filters first, innermost first, then this one.
  void ResetChain();

  CParseFilter* GetInner() const { return m_inner.Get(); }

 private:
  CManagedObjectPtr<CParseFilter> m_inner;
};

// A filter that keeps or drops one character and may change it in place.
class CParseFilterChar : public CParseFilter {
 public:
  using CParseFilter::CParseFilter;

  unsigned char Filter(char* scratch) override { return Transform(scratch) ? 1 : 0; }
  void Reset() override {}
  virtual bool Transform(char* scratch) = 0;
};

// Replaces one character, or every character of a set, by another.
class CParseFilterChange : public CParseFilterChar {
 public:
  CParseFilterChange(char from, char to, CParseFilter* inner = nullptr)
      : CParseFilterChar(inner), m_from(from), m_to(to) {}
  CParseFilterChange(const char* set, char to, CParseFilter* inner = nullptr);

  bool Transform(char* scratch) override;

 private:
  char m_from = 0;
  char m_to = 0;
  std::string m_set;
};

// Drops control characters; CR and LF always pass. Mode 1 drops 0x00-0x1E and
// 0x7F (0x1F and every byte from 0x80 pass); any other mode drops what the C
// library calls a control character.
class CParseFilterCtrl : public CParseFilterChar {
 public:
  explicit CParseFilterCtrl(int mode = 0, CParseFilter* inner = nullptr)
      : CParseFilterChar(inner), m_mode(mode) {}

  bool Transform(char* scratch) override;

 private:
  int m_mode;
};
