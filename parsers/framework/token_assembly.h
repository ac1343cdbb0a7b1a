// Token assembly: cuts tokens out of the buffered bytes. CTokenAssemblyLine
// cuts lines at CR, LF, CR LF or LF CR and hands each line to MatchLine.
#pragma once

#include "platform/corelib/system/managed_object.h"
#include "parsers/framework/token.h"

namespace kelo::parsers {

class CComParser;
class CParserLog;

class CTokenAssembly : public virtual kelo::corelib::CManagedObject {
 public:
  explicit CTokenAssembly(CComParser* parser = nullptr) : parser_(parser) {}

  // The next token from the bytes, with the number of bytes it used.
  virtual CTokenPtr NextToken(const char* data, unsigned length, unsigned& consumed) = 0;
  virtual CTokenPtr PopToken() { return {}; }
  virtual void Reset() {}
  // Told by the parse data whenever bytes leave the front of its buffer.
  virtual void OnInputConsumed() {}
  // Where cuts are reported (given by the parse data); may be null.
  virtual void SetLog(kelo::parsers::CParserLog* log) { log_ = log; }

  CComParser* GetParser() const { return parser_; }
  kelo::parsers::CParserLog* GetLog() const { return log_; }

 protected:
  unsigned counter_ = 0;

 private:
  CComParser* parser_;
  kelo::parsers::CParserLog* log_ = nullptr;
};

class CTokenAssemblyLine : public CTokenAssembly {
 public:
  static constexpr int kNoLimit = -1;

  explicit CTokenAssemblyLine(int maxLineLength = kNoLimit, CComParser* parser = nullptr)
      : CTokenAssembly(parser), max_line_length_(maxLineLength) {}

  CTokenPtr NextToken(const char* data, unsigned length, unsigned& consumed) override;
  void OnInputConsumed() override { scanned_ = 0; }

  // One line without its terminator (possibly empty).
  virtual CTokenPtr MatchLine(const char* text, unsigned length) = 0;

  int GetMaxLineLength() const { return max_line_length_; }

 private:
  // Finds the line end b and the terminator end c; false while the line is
  // incomplete.
  bool CutLine(const char* data, unsigned length, unsigned& lineEnd, unsigned& terminatorEnd);

  int max_line_length_;
  // Leading bytes already known to hold no terminator, so that a long line
  // that arrives in small pieces is scanned once, not once per piece.
  unsigned scanned_ = 0;
  // The other half of a CR LF or LF CR pair whose first half ended the
  // bytes at hand: when it comes first in the next bytes it belongs to the
  // line already cut, so a pair split between two receptions is still one
  // terminator.
  char pair_rest_ = 0;
};

}  // namespace kelo::parsers
