// CParseDataMmmUnread: the parse data of the serialised charge, which this
// build does not read. Its bytes are dropped and no record is written; the
// parser's log says so once per input (at the first bytes after the
// description or a reset), so that a device set to this kind is seen to
// record nothing rather than seeming to work.
#pragma once

#include "parsers/framework/parse_data.h"

namespace kelo::parsers::mmm {

class CParseDataMmmUnread final : public CParseData {
 public:
  bool Append(const BYTE* bytes, unsigned count) override;
  bool Consume(unsigned /*count*/) override { return true; }
  bool Clear() override { return true; }
  const BYTE* GetData() const override { return nullptr; }
  unsigned GetLength() const override { return 0; }
  CTokenPtr NextToken(CManagedObject* /*context*/) override { return CTokenPtr(); }
  void Reset() override { reported_ = false; }
  void SetLog(CParserLog* log) override { log_ = log; }

 private:
  CParserLog* log_ = nullptr;
  bool reported_ = false;
};

}  // namespace kelo::parsers::mmm
