// CComParserHmcHg: the parser of the printouts of HMC HG sterilisers.
#pragma once

#include <memory>

#include "parsers/framework/com_parser.h"
#include "parsers/framework/com_parser_object.h"
#include "parsers/hmc_hg/hmc_hg_ids.h"

class CComParserHmcHg : public CComParser {
 public:
  explicit CComParserHmcHg(CParserEvents* events);

  void GetClsidString(CString& out) const override;
  bool CreateStoreDevice(std::unique_ptr<CStoreDevice>& holder) override;
};

using CComParserHmcHgObject = CComParserObject<CComParserHmcHg, IParserHmcHg>;
