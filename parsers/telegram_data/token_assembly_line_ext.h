// CTokenAssemblyLineExt: the line token assembly of parsers whose device
// output is text lines that a vendor handler turns into typed values. The
// line splitter hands every complete line to HandleLine, which calls the
// vendor's OnLine and queues what it built: the one-value tokens it
// emitted first, then the token it added values to. A line that yields no
// token gets one holding a Nop value, so that every line gives the state
// engine a token to keep its time-outs by.
//
// Tokens leave in queue order; a queued token is handed out before the
// next line is cut, so the queue holds one line's tokens at most. Not
// thread-safe; the assembly runs on the thread that calls PutData.
#pragma once

#include "parsers/data_tokens/token_assembly_data.h"
#include "parsers/framework/token_assembly.h"

namespace kelo::parsers {

class CTokenAssemblyLineExt : public kelo::parsers::CTokenAssemblyLine {
 public:
  // No limit on a line's length; `parser` may be null (a vendor that needs
  // its parser passes it).
  explicit CTokenAssemblyLineExt(kelo::parsers::CComParser* parser = nullptr) : kelo::parsers::CTokenAssemblyLine(kNoLimit, parser) {}
  // Lines of at most `max_line_length` bytes: a longer one is cut into
  // pieces of that length, each handed on as a line.
  CTokenAssemblyLineExt(kelo::parsers::CComParser* parser, int max_line_length) : kelo::parsers::CTokenAssemblyLine(max_line_length, parser) {}

  // A queued token, taking no input; otherwise the first token of the next
  // complete line.
  kelo::parsers::CTokenPtr NextToken(const char* data, unsigned length, unsigned& consumed) override;
  kelo::parsers::CTokenPtr PopToken() override { return data_.PopToken(); }
  // Nothing here; a vendor may forget what it tracks.
  void Reset() override {}
  void SetLog(kelo::parsers::CParserLog* log) override {
    kelo::parsers::CTokenAssemblyLine::SetLog(log);
    data_.SetLog(log);
  }

  // The line's tokens queued (a Nop token when the handler made none), then
  // the first of the queue; none for a null text.
  virtual kelo::parsers::CTokenPtr HandleLine(const char* text, unsigned length);
  // The vendor's handler of one line (without its terminator): values go
  // to Data() through AddValue or EmitValue. What it throws stays here: the
  // line is logged as unreadable and keeps what was queued of it.
  virtual bool OnLine(const char* text, unsigned length) = 0;

  CTokenAssemblyData& Data() { return data_; }

 private:
  kelo::parsers::CTokenPtr MatchLine(const char* text, unsigned length) final { return HandleLine(text, length); }

  CTokenAssemblyData data_;
};

}  // namespace kelo::parsers
