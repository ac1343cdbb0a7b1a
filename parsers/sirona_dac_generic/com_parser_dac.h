// CComParserDacGeneric: the parser of what Sirona DAC Universal units send
// to their printer.
#pragma once

#include <memory>

#include "parsers/framework/com_parser.h"
#include "parsers/framework/com_parser_object.h"
#include "parsers/sirona_dac_generic/dac_ids.h"

class CComParserDacGeneric : public CComParser {
 public:
  explicit CComParserDacGeneric(CParserEvents* events);

  void GetClsidString(CString& out) const override;
  bool CreateStoreDevice(std::unique_ptr<CStoreDevice>& holder) override;
};

using CComParserDacGenericObject = CComParserObject<CComParserDacGeneric, IParserDacGeneric>;
