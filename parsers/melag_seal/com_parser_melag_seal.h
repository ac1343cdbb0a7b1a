// CComParserMelagSeal: the parser of the line protocol of Melag heat
// sealers, one record per device and day (or line limit, or request).
#pragma once

#include <memory>

#include "parsers/framework/com_parser.h"
#include "parsers/framework/com_parser_object.h"
#include "parsers/melag_seal/melag_seal_ids.h"

class CComParserMelagSeal : public CComParser {
 public:
  explicit CComParserMelagSeal(CParserEvents* events);

  void GetClsidString(CString& out) const override;
  bool CreateStoreDevice(std::unique_ptr<CStoreDevice>& holder) override;
};

using CComParserMelagSealObject = CComParserObject<CComParserMelagSeal, IParserMelagSeal>;
