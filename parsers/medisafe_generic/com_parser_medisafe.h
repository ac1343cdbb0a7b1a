// CComParserMediSafeGeneric: the parser of what MediSafe washers send to
// their printer.
#pragma once

#include <memory>

#include "parsers/framework/com_parser.h"
#include "parsers/framework/com_parser_object.h"
#include "parsers/medisafe_generic/medisafe_ids.h"

// Installs its state engine and parse data in the base class on construction; after that it only
// answers for the class identity and creates the store device for the records.
class CComParserMediSafeGeneric : public CComParser {
 public:
  explicit CComParserMediSafeGeneric(CParserEvents* events);

  void GetClsidString(CString& out) const override;
  bool CreateStoreDevice(std::unique_ptr<CStoreDevice>& holder) override;
};

using CComParserMediSafeGenericObject = CComParserObject<CComParserMediSafeGeneric, IParserMediSafeGeneric>;
