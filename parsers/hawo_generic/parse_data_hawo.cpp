#include "parsers/hawo_generic/parse_data_hawo.h"

#include <array>
#include <cstring>
#include <string>

#include "platform/corelib/storage_client/kelo_property.h"
#include "parsers/framework/com_parser.h"
#include "parsers/framework/parser_limits.h"
#include "parsers/framework/store_device.h"
#include "parsers/framework/store_device_information.h"

namespace kelo::parsers::hawo {

using kelo::storage::sofNoCreate;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CManagedObject;
using kelo::corelib::MakeManaged;
using kelo::corelib::MakeManagedAs;

namespace {

// Blank runs, empty lines and carriage returns are the sealer's layout.
constexpr ULONG kKeepAsSent = CParseDataCharWhitespaceRepetition::kKeepBlankRuns |
                              CParseDataCharWhitespaceRepetition::kKeepEmptyLines |
                              CParseDataCharWhitespaceRepetition::kKeepCarriageReturns;

// Which bytes are text: all but the C0 controls and DEL (tab, CR and LF
// never reach the test). Bytes of 0x80 and above are letters of the
// sealer's code page, among them "§ Ä Ö Ü ß ä ö ü".
constexpr std::array<bool, 256> kTextBytes = [] {
  std::array<bool, 256> table{};
  for (std::size_t byte = 0x20; byte < table.size(); ++byte) table[byte] = byte != 0x7F;
  return table;
}();

CTokenPtr MakeRubbish(const char* data, unsigned length) {
  return MakeManagedAs<CToken, CTokenHawoRubbish>(data, length);
}

// A generic block that lost its end: an operation without values, which
// puts its record out of order instead of vanishing.
CTokenPtr MakeCutBlock(const char* data, unsigned length) {
  auto token = MakeManaged<CTokenHawoOperation>(kTableGeneric, length, std::string());
  token->MarkIncomplete();
  return token;
}

unsigned LengthOf(const CToken& token, unsigned unit) {
  const auto* hawo = dynamic_cast<const CTokenStream*>(&token);
  return hawo != nullptr && hawo->GetUnitLength() != 0 ? hawo->GetUnitLength() : unit;
}

}  // namespace

const HawoInput kGenericInput = {'\r', 0, RecogniseGenericBlock, MakeCutBlock};
const HawoInput kDiyInput = {'\n', kShortLineChars, RecogniseDiyLine, MakeRubbish};

const HawoInput& ValiPakInput(LONG model) {
  static const HawoInput k380 = {'\n', kShortLineChars, RecogniseValiPak380, MakeRubbish};
  static const HawoInput k480 = {'\n', kShortLineChars, RecogniseValiPak480, MakeRubbish};
  static const HawoInput k950 = {'\n', 0, RecogniseNanoPak950, MakeRubbish};
  static const HawoInput k650 = {'\n', 0, RecogniseEcoPak650, MakeRubbish};
  switch (model) {
    case kModelValiPak480: return k480;
    case kModelNanoPak950: return k950;
    case kModelEcoPak650: return k650;
    default: return k380;
  }
}

LONG ReadModelIndex(const CComParser* parser) {
  CStoreDevice* device = parser != nullptr ? parser->GetStoreDevice() : nullptr;
  if (device == nullptr || !device->IsValid()) return -1;
  CStoreDeviceInformation* information = device->GetDeviceInformation();
  if (information == nullptr || !information->IsValid()) return -1;
  CKeloProperty model = information->GetProperty(kInfoModelIndex, sofNoCreate);
  return model.IsValid() && model.HasValue() ? model.GetValueLong() : -1;
}

CParseDataHawo::CParseDataHawo(const HawoInput& input) : CParseDataCharWhitespaceRepetition(kKeepAsSent), input_(input) {}

bool CParseDataHawo::AcceptChar(BYTE byte) { return kTextBytes[byte]; }

bool CParseDataHawo::Resynchronise(const HawoInput& input) {
  const char* end = static_cast<const char*>(std::memchr(GetText(), input.unit_end, GetLength()));
  if (end == nullptr) {
    Clear();
    return false;
  }
  Consume(static_cast<unsigned>(end - GetText() + 1));
  skipping_ = false;
  return true;
}

CTokenPtr CParseDataHawo::CutOverLong(const HawoInput& input, std::size_t kept, Recogniser make) {
  if (Log() != nullptr) {
    Log()->ReportOnce(ParserLimit::kUnreadableLine, "a sealer line longer than " + std::to_string(kept - 1) +
                                                        " characters without its end; the rest up to its end was dropped");
  }
  CTokenPtr token = make(GetText(), static_cast<unsigned>(kept));
  skipping_ = true;
  Consume(static_cast<unsigned>(kept));
  Resynchronise(input);
  return token;
}

CTokenPtr CParseDataHawo::NextToken(CManagedObject*) {
  const HawoInput& input = Input();
  for (;;) {
    if (skipping_ && !Resynchronise(input)) return {};
    const char* text = GetText();
    const std::size_t length = GetLength();
    if (length == 0) return {};
    if (input.unit_end == '\n' && text[0] == '*') {
      CTokenPtr star = MakeRubbish(text, 1);
      Consume(1);
      return star;
    }
    const char* end = static_cast<const char*>(std::memchr(text, input.unit_end, length));
    const std::size_t unit = end != nullptr ? static_cast<std::size_t>(end - text + 1) : 0;
    // The bound counts the characters before the unit end, however the
    // text arrived.
    const std::size_t content = end != nullptr ? unit - 1 : length;
    if (input.rubbish_after != 0 && content > input.rubbish_after) {
      return CutOverLong(input, input.rubbish_after + 1, MakeRubbish);
    }
    if (content > kMaxUnitChars) return CutOverLong(input, kMaxUnitChars, input.overflow);
    if (end == nullptr) return {};
    CTokenPtr token = input.recognise(text, static_cast<unsigned>(unit));
    if (!token && input.unit_end == '\n') token = MakeRubbish(text, static_cast<unsigned>(unit));
    Consume(token ? std::min<unsigned>(LengthOf(*token, static_cast<unsigned>(unit)), static_cast<unsigned>(GetLength()))
                  : static_cast<unsigned>(unit));
    if (token) return token;
  }
}

CParseDataHawoValiPak::CParseDataHawoValiPak(const CComParser* parser)
    : CParseDataHawo(ValiPakInput(kModelValiPak380)), parser_(parser) {}

const HawoInput& CParseDataHawoValiPak::Input() {
  if (!model_read_) {
    CStoreDevice* device = parser_ != nullptr ? parser_->GetStoreDevice() : nullptr;
    if (device != nullptr && device->IsValid()) {
      model_ = ReadModelIndex(parser_);
      model_read_ = true;
    }
  }
  return ValiPakInput(model_);
}

}  // namespace kelo::parsers::hawo
