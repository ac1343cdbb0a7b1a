// Token assembly: cuts tokens out of the buffered bytes. CTokenAssemblyLine
// cuts lines at CR, LF, CR LF or LF CR and hands each line to MatchLine.
#pragma once

#include "corelib/system/managed_object.h"
#include "parsers/framework/token.h"

class CComParser;
namespace kelo::parsers {
class CParserLog;
}

class CTokenAssembly : public virtual CManagedObject {
 public:
  explicit CTokenAssembly(CComParser* parser = nullptr) : m_parser(parser) {}

  // The next token from the bytes, with the number of bytes it used.
  virtual CTokenPtr NextToken(const char* data, unsigned length, unsigned& consumed) = 0;
  virtual CTokenPtr PopToken() { return {}; }
  virtual void Reset() {}
  // Told by the parse data whenever bytes leave the front of its buffer.
  virtual void OnInputConsumed() {}
  // Where cuts are reported (given by the parse data); may be null.
  virtual void SetLog(kelo::parsers::CParserLog* log) { m_log = log; }

  CComParser* GetParser() const { return m_parser; }
  kelo::parsers::CParserLog* GetLog() const { return m_log; }

 protected:
  unsigned m_counter = 0;

 private:
  CComParser* m_parser;
  kelo::parsers::CParserLog* m_log = nullptr;
};

class CTokenAssemblyLine : public CTokenAssembly {
 public:
  static constexpr int kNoLimit = -1;

  explicit CTokenAssemblyLine(int maxLineLength = kNoLimit, CComParser* parser = nullptr)
      : CTokenAssembly(parser), m_maxLineLength(maxLineLength) {}

  CTokenPtr NextToken(const char* data, unsigned length, unsigned& consumed) override;
  void OnInputConsumed() override { m_scanned = 0; }

  // One line without its terminator (possibly empty).
  virtual CTokenPtr MatchLine(const char* text, unsigned length) = 0;

  int GetMaxLineLength() const { return m_maxLineLength; }

 private:
  // Finds the line end b and the terminator end c; false while the line is
  // incomplete.
  bool CutLine(const char* data, unsigned length, unsigned& lineEnd, unsigned& terminatorEnd);

  int m_maxLineLength;
  // Leading bytes already known to hold no terminator, so that a long line
  // that arrives in small pieces is scanned once, not once per piece.
  unsigned m_scanned = 0;
  // The other half of a CR LF or LF CR pair whose first half ended the
  // bytes at hand: when it comes first in the next bytes it belongs to the
  // line already cut, so a pair split between two receptions is still one
  // terminator.
  char m_pairRest = 0;
};
