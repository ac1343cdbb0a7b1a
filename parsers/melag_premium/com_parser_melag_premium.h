// CComParserMelagPremium: the parser of the printer output of Melag
// Premium sterilisers, one record per printed cycle.
#pragma once

#include <memory>

#include "parsers/framework/com_parser.h"
#include "parsers/framework/com_parser_object.h"
#include "parsers/melag_premium/melag_premium_ids.h"

class CComParserMelagPremium : public CComParser {
 public:
  explicit CComParserMelagPremium(CParserEvents* events);

  void GetClsidString(CString& out) const override;
  bool CreateStoreDevice(std::unique_ptr<CStoreDevice>& holder) override;
};

using CComParserMelagPremiumObject = CComParserObject<CComParserMelagPremium, IParserMelagPremium>;
