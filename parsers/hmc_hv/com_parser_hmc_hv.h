// CComParserHmcHv: the parser of the line stream of HMC HV sterilisers.
#pragma once

#include <memory>

#include "parsers/framework/com_parser.h"
#include "parsers/framework/com_parser_object.h"
#include "parsers/hmc_hv/hmc_hv_ids.h"

class CComParserHmcHv : public CComParser {
 public:
  explicit CComParserHmcHv(CParserEvents* events);

  void GetClsidString(CString& out) const override;
  bool CreateStoreDevice(std::unique_ptr<CStoreDevice>& holder) override;
};

using CComParserHmcHvObject = CComParserObject<CComParserHmcHv, IParserHmcHv>;
