// CComParserMelagGeneric: the parser of Melag sterilisers that speak the
// packet protocol; it polls the device through the host's transport.
#pragma once

#include <memory>

#include "parsers/framework/com_parser.h"
#include "parsers/framework/com_parser_object.h"
#include "parsers/melag_generic/melag_ids.h"

class CComParserMelagGeneric : public CComParser {
 public:
  explicit CComParserMelagGeneric(CParserEvents* events);

  void GetClsidString(CString& out) const override;
  bool CreateStoreDevice(std::unique_ptr<CStoreDevice>& holder) override;
};

using CComParserMelagGenericObject = CComParserObject<CComParserMelagGeneric, IParserMelagGeneric>;
