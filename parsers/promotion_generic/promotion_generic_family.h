// The family of a registered parser class without device logic: no parse
// data, no state engine and no device store. Its parser answers the IParser
// calls (bytes are dropped, ticks and requests fail, a device cannot be
// described), writes its "Parser" section, and never produces a record.
#pragma once

#include <memory>

#include "platform/contracts/parser_ids.h"
#include "parsers/framework/com_parser.h"
#include "parsers/shell/parser_identity.h"

namespace kelo::parsers::promotion_generic {

class CParserWithoutDevice : public CComParser {
 public:
  using CComParser::CComParser;

  void GetClsidString(CString& out) const override { out = kGuidText<CLSID_ComParserXyGeneric>.text; }
  // Creates nothing: the parser never has a device store.
  bool CreateStoreDevice(std::unique_ptr<CStoreDevice>&) override { return false; }
};

struct XyGenericFamily {
  static constexpr shell::ParserIdentity kRow = {kParserXyGeneric, IID_IParserXyGeneric, u"Quorvane"};
  using Parser = CParserWithoutDevice;
};

}  // namespace kelo::parsers::promotion_generic
