// CComParserIcs: the parser of the Belimed washers' ICS export files, fed by
// the file transport with a marker line ahead of each file. The device
// subtype chooses the input (1: UTF-8 text read as ANSI; any other: control
// codes dropped) and the curve files' sensor layout; the input chain is made
// when the device is described.
#pragma once

#include <memory>

#include "parsers/belimed_ics/ics_ids.h"
#include "parsers/framework/com_parser_object.h"
#include "parsers/regex_module/com_parser_described.h"

class CComParserIcs : public CComParserDescribed {
 public:
  explicit CComParserIcs(CParserEvents* events);

  void GetClsidString(CString& out) const override;
  bool CreateStoreDevice(std::unique_ptr<CStoreDevice>& holder) override;

 protected:
  void MakeInputChain(LONG subtype) override;
};

// The COM object of the class.
using CComParserIcsObject = CComParserObject<CComParserIcs, IParserIcs>;
