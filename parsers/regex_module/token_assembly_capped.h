// CTokenAssemblyRegExCapped: a regex assembly whose lines are bounded. A line
// of the cap or more bytes is never matched, neither whole nor in parts: it
// is dropped up to its terminator and reported once (ParserLimit
// kUnreadableLine), so that an endless line neither grows the buffer nor
// reaches the handler as a truncated record.
#pragma once

#include <string>

#include "parsers/framework/parser_limits.h"
#include "parsers/regex_module/token_assembly_regex_module.h"

namespace kelo::parsers {

class CTokenAssemblyRegExCapped : public CTokenAssemblyRegExModule {
 public:
  // `cap` must be at least 1.
  explicit CTokenAssemblyRegExCapped(unsigned cap, kelo::parsers::CComParser* parser = nullptr)
      : CTokenAssemblyRegExModule(static_cast<int>(cap), parser), cap_(cap) {}

  kelo::parsers::CTokenPtr NextToken(const char* data, unsigned length, unsigned& consumed) override {
    input_end_ = data != nullptr ? data + length : nullptr;
    kelo::parsers::CTokenPtr token = CTokenAssemblyRegExModule::NextToken(data, length, consumed);
    input_end_ = nullptr;
    return token;
  }

  kelo::parsers::CTokenPtr MatchLine(const char* text, unsigned length) override {
    // The line assembly cuts a line at the cap when no terminator follows
    // within it; a terminated line has its terminator right behind it.
    const bool terminated = text + length < input_end_ && (text[length] == '\r' || text[length] == '\n');
    if (dropping_ || length >= cap_) {
      dropping_ = !terminated;
      ReportDropped();
      return {};
    }
    return CTokenAssemblyRegExModule::MatchLine(text, length);
  }

  void Reset() override {
    dropping_ = false;
    CTokenAssemblyRegExModule::Reset();
  }

  unsigned GetCap() const { return cap_; }
  bool IsDropping() const { return dropping_; }

 private:
  void ReportDropped() {
    if (GetLog() == nullptr) return;
    GetLog()->ReportOnce(kelo::parsers::ParserLimit::kUnreadableLine,
                         "a line of " + std::to_string(cap_) + " bytes or more was dropped unread");
  }

  const unsigned cap_;
  const char* input_end_ = nullptr;
  // Inside a line already found too long: its parts up to the terminator go.
  bool dropping_ = false;
};

}  // namespace kelo::parsers
