// A small parser on the framework for the framework's own tests: a few line
// patterns that start and end cycles, carry text and ask for sends.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/com/com_object.h"
#include "parsers/framework/com_parser.h"
#include "parsers/framework/com_parser_object.h"
#include "parsers/framework/generic_config.h"
#include "parsers/framework/parse_filter.h"
#include "parsers/framework/parse_filter_utf8.h"
#include "parsers/framework/token_assembly_regex.h"

namespace kelo::parsers::testing {

// Each id is given to an expression and comes back as the id argument of OnMatch, which switches
// on it.
enum TestTokenId { kStart = 1, kEnd, kText, kSend, kMark, kQuiet, kOwnTimeout, kSeal };

class CTestConfig : public CGenericConfigExt {
 public:
  CTestConfig(CComParser* parser, const std::map<int, int>& settings) : CGenericConfigExt(parser) {
    for (auto [key, value] : settings) SetValue(key, value);
  }
  UINT GetStateNamesStringId() const override { return 1104; }
};

class CTestAssembly : public CTokenAssemblyRegEx {
 public:
  explicit CTestAssembly(CComParser* parser) : CTokenAssemblyRegEx(kNoLimit, parser) {
    AddExpression("^START\\s+(\\d+)", kStart);
    AddExpression("^END", kEnd);
    // TEXT and SEND take exactly one blank as the separator; a second blank already belongs to the
    // captured text.
    AddExpression("^TEXT (.*)$", kText);
    AddExpression("^SEND (.*)$", kSend);
    AddExpression("^MARK (\\d+)", kMark);
    AddExpression("^QUIET", kQuiet);
    AddExpression("^TIMEOUT (\\d+)", kOwnTimeout);
    AddExpression("^SEAL (\\d+)", kSeal);
  }

  void OnMatch(const char* text, int id, int group) override {
    // Expressions with a capture act on group 1, END and QUIET on the whole match, as they capture
    // nothing. Without this test a START line reported for group 0 as well would queue a second
    // token.
    if (group != 1 && !(group == 0 && (id == kEnd || id == kQuiet))) return;
    switch (id) {
      case kStart:
        // AddValue only collects; FlushToken turns both values into one token, so the running
        // state and its counter arrive together.
        AddValue(CTokenValueRunning(true));
        AddValue(CTokenValueCycleCounter(text));
        FlushToken();
        break;
      case kEnd:
        EmitValue(CTokenValueRunning(false));
        break;
      case kText:
        EmitValue(CTokenValueText(text));
        break;
      case kSend:
        EmitValue(CTokenValueString(tvkSend, text));
        break;
      case kMark:
        EmitText(tvkMarker, text, 0x409);
        break;
      case kOwnTimeout:
        EmitText(tvkTimeout, text, 0x409);
        break;
      case kSeal:
        AddSeal(text);
        break;
      // QUIET ends here: the line is recognised but yields no token.
      default:
        break;
    }
  }

 private:
  void AddSeal(const char* total);
};

// One token with every value of a seal of a sealer's batch.
inline void CTestAssembly::AddSeal(const char* total) {
  // The one captured number serves all five integer kinds: SEAL 12 stores 12 as the total, the
  // daily count, the batch id and the rest.
  for (int kind : {tvkSealTotal, tvkSealsUntilService, tvkSealDailyCount, tvkBatchCount, tvkBatchId}) {
    AddValue(CTokenValueInteger(kind, total));
  }
  for (int kind : {tvkSealUser, tvkFirmware, tvkSealMarker, tvkDeviceName}) AddValue(CTokenValueString(kind, "x"));
  CTokenValue end(tvkEndOfRow);
  end.SetValue(CComVariant(true));
  AddValue(end);
  // 46387 counts days from 30 December 1899 and is 31 December 2026.
  AddValue(CTokenValueDate(46387.0, tvkServiceDate));
  FlushToken();
}

class CTestParser : public CComParser {
 public:
  static constexpr const char* kClsid = "{0C1F5E2A-7B3D-4E8F-9A6B-5D4C3B2A1908}";

  CTestParser(CParserEvents* events, std::map<int, int> settings = {}) : CComParser(events), m_settings(settings) {
    SetStates(new CStatesGeneric(new CTestConfig(this, m_settings)));
    // Built from the inside out, as each filter takes the next one in its constructor: ctrl is
    // given tab, and tab is given utf8.
    auto* utf8 = new CParseFilterUtf8Ext2();
    auto* tab = new CParseFilterChange('\t', ' ', utf8);
    auto* ctrl = new CParseFilterCtrl(1, tab);
    SetParseData(new CParseDataExt(new CTestAssembly(this), ctrl));
  }

  void GetClsidString(CString& out) const override { out = kClsid; }
  bool CreateStoreDevice(std::unique_ptr<CStoreDevice>& holder) override {
    kelo::corelib::CManagedObjectPtr<CTestConfig> config(new CTestConfig(const_cast<CTestParser*>(this), m_settings));
    return config->CreateStoreDevice(holder);
  }

 private:
  // Kept after construction because CreateStoreDevice builds a fresh config from the same
  // settings.
  std::map<int, int> m_settings;
};

using CComTestParser = CComParserObject<CTestParser, IParser>;

inline CComPtr<IParser> MakeTestParser(std::map<int, int> settings = {}) {
  CComPtr<CComTestParser> object = MakeComObject<CComTestParser>(std::move(settings));
  CComPtr<IParser> parser;
  // QueryInterface adds a reference of its own, so the parser outlives object, which lets go of
  // its reference on return. The result is null when creation or the query fails.
  if (object) object->QueryInterface(IParser::kIid, reinterpret_cast<void**>(&parser));
  return parser;
}

}  // namespace kelo::parsers::testing
