// CComParserBelimedRegEx: the parser of Belimed steriliser printouts. The
// device subtype chooses the variant (1: the short German printout B, any
// other: the multi-language printout A); its configuration, states and input
// chain are made together when the device is described.
#pragma once

#include <memory>

#include "parsers/belimed_regex/belimed_ids.h"
#include "parsers/framework/com_parser_object.h"
#include "parsers/framework/generic_config.h"
#include "parsers/regex_module/com_parser_described.h"

class CComParserBelimedRegEx : public CComParserDescribed {
 public:
  explicit CComParserBelimedRegEx(CParserEvents* events);

  void GetClsidString(CString& out) const override;
  // Over the current variant's configuration; none before there is one.
  bool CreateStoreDevice(std::unique_ptr<CStoreDevice>& holder) override;

 protected:
  void MakeInputChain(LONG subtype) override;

 private:
  CManagedObjectPtr<CGenericConfig> config_;
};

// The COM object of the class.
using CComParserBelimedRegExObject = CComParserObject<CComParserBelimedRegEx, IParserBelimedRegEx>;
