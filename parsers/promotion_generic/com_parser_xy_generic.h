// CComParserXyGeneric: a registered parser class with the framework's COM
// class and no device logic: no parse data, no state engine and no device
// store. It answers the IParser calls (bytes are dropped, ticks and
// requests fail, a device cannot be described), writes its "Parser"
// section, and never produces a record.
#pragma once

#include <memory>

#include "platform/com/unknown.h"
#include "contracts/parser_ids.h"
#include "contracts/parser_interfaces.h"
#include "parsers/framework/com_parser.h"
#include "parsers/framework/com_parser_object.h"

struct IParserXyGeneric : IParser {
  KELO_IID(0x67688308, 0xA361, 0x4DC9, 0xB0, 0x11, 0xA7, 0xC5, 0x81, 0x43, 0x28, 0x33);
  using Base = IParser;
};

class CComParserXyGeneric : public CComParser {
 public:
  explicit CComParserXyGeneric(CParserEvents* events) : CComParser(events) {}

  void GetClsidString(CString& out) const override;
  // Creates nothing: the parser never has a device store.
  bool CreateStoreDevice(std::unique_ptr<CStoreDevice>&) override { return false; }
};

using CComParserXyGenericObject = CComParserObject<CComParserXyGeneric, IParserXyGeneric>;
