// CComParserGetingeRegExWd: the parser of the printouts of Getinge
// washer-disinfectors. Describing the device chooses the road by its
// subtype: the printer subtype's bytes pass the printer filters and reach
// the table line by line, every other subtype's the character parse data.
#pragma once

#include <memory>

#include "parsers/framework/com_parser_object.h"
#include "parsers/getinge_regex/getinge_ids.h"
#include "parsers/regex_module/com_parser_ext.h"

class CComParserGetingeRegExWd final : public CComParserExt {
 public:
  explicit CComParserGetingeRegExWd(CParserEvents* events);

  // Hides the base's: the parser's COM object calls this one. Replacing the
  // parse data drops whatever the former one held.
  HRESULT DescribeDevice(IDispatch* storage);

  void GetClsidString(CString& out) const override;
  bool CreateStoreDevice(std::unique_ptr<CStoreDevice>& holder) override;

 private:
  // The described device's subtype; -1 before or without one.
  LONG subtype_ = -1;
};

// The COM object of the class.
using CComParserGetingeRegExWdObject = CComParserObject<CComParserGetingeRegExWd, IParserGetingeRegEx>;
