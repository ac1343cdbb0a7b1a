/*
 * Turns one unit of sealer output into an operation token, with a separate recogniser for each
 * format. A recogniser returns an empty pointer when the unit lacks the mark of its format.
 * Otherwise it creates a token with the unit's length and trimmed text, splits the text into
 * fields and fills the token's value map from a constant layout table. The tables address fields
 * by zero-based position, so nothing may remove or insert a field between splitting and reading.
 * The formats separated by semicolons also blank their placeholders first, because the error field
 * and the layout are read from the same vector. The recognisers share no changing state.
 */
#include "parsers/hawo_generic/token_hawo.h"

#include <algorithm>
#include <span>
#include <string_view>
#include <vector>

#include "parsers/stream/line_units.h"
#include "parsers/stream/stream_values.h"
#include "platform/atl/ccomvariant.h"

namespace kelo::parsers::hawo {

using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

using stream::FindNoCase;
using stream::Trimmed;

// A field that reads as "0" gives no value (an unset counter).
constexpr unsigned kSkipZero = 1;

// One field of a layout: which value it fills and as what.
struct FieldRule {
  // Zero-based position in the split line; a rule whose position lies beyond the last field is
  // skipped.
  std::size_t field;
  int value;
  VARTYPE type = VT_BSTR;
  unsigned flags = 0;
};

// Generic block: line, value, type.
constexpr FieldRule kGenericBlock[] = {
    {0, kSerialNumber}, {1, kOperator},           {2, kLoadNumber},        {3, kExpiryDate}, {4, kCounter},
    {5, kSealedAt},     {6, kTemperature, VT_I4}, {7, kPressure, VT_I4}, {8, kSealingTime},
};
// One more than the highest line index in kGenericBlock, so the two have to change together.
constexpr std::size_t kGenericLines = 9;

// Pressure is read as a floating-point number here, for example 2.5, where the other layouts take
// an integer. Fields 3 to 7 are missing because they are joined into one value separately.
constexpr FieldRule kValiPak380[] = {
    {0, kTemperature, VT_I4}, {1, kPressure, VT_R8}, {2, kSealingTime}, {8, kSerialNumber}, {9, kCounter},
    {10, kOperator},
};
// The fields the 380 joins into its date and time, and the joins before each.
constexpr std::size_t kValiPak380DateFields[] = {3, 4, 5, 6, 7};
// Walked with the same index as kValiPak380DateFields, so both arrays need the same length and
// order.
constexpr const char* kValiPak380DateJoins[] = {"", ".", ".", " ", ":"};

constexpr FieldRule kValiPak480[] = {
    {1, kSealedAt},  {2, kTemperature, VT_I4}, {3, kPressure, VT_I4}, {4, kSealingTime},
    {5, kOperator},  {7, kLoadNumber},         {10, kCounter},        {11, kSerialNumber},
};
// Joined in this order into one free text, which is why kValiPak480 has no rules for these
// positions.
constexpr std::size_t kValiPak480FreeText[] = {6, 8, 9};

constexpr FieldRule kEcoPak650[] = {
    {1, kSealedAt},      {2, kTemperature, VT_I4}, {3, kPressure, VT_I4}, {4, kSpeed},
    {5, kCounter, VT_BSTR, kSkipZero},             {6, kSerialNumber},    {7, kOperator},
    {8, kExpiryDate},    {9, kLot},                {10, kInformation},    {11, kPackage},
    {12, kReference},    {13, kProcess},
};

// Field 2 holds the layout's name, so temperature to counter stand one place later than in
// kNanoPak950Other. From field 7 to 17 the two tables agree; field 18 is the serial number here
// and the process there.
constexpr FieldRule kNanoPak950Sealing[] = {
    {1, kSealedAt},      {3, kTemperature, VT_I4}, {4, kPressure, VT_I4}, {5, kSealingTime},
    {6, kCounter, VT_BSTR, kSkipZero},             {18, kSerialNumber},   {7, kPackage},
    {8, kIdentifier},    {9, kExpiryDate},         {10, kLot},            {11, kInformation},
    {12, kSterilisation}, {13, kDevice},           {14, kCeMark},         {15, kQuantity, VT_BSTR, kSkipZero},
    {16, kScan},         {17, kReference},
};
constexpr FieldRule kNanoPak950Other[] = {
    {1, kSealedAt},      {2, kTemperature, VT_I4}, {3, kPressure, VT_I4}, {4, kSealingTime},
    {5, kCounter, VT_BSTR, kSkipZero},             {6, kSerialNumber},    {7, kPackage},
    {8, kIdentifier},    {9, kExpiryDate},         {10, kLot},            {11, kInformation},
    {12, kSterilisation}, {13, kDevice},           {14, kCeMark},         {15, kQuantity, VT_BSTR, kSkipZero},
    {16, kScan},         {17, kReference},         {18, kProcess},
};

// What the ValiPak 480 and the newer models print for "no value"; only a
// whole field that is one of them is empty, so that an operator "ANNA"
// keeps its name.
constexpr std::string_view kPlaceholders480[] = {"N.N", "NN"};
// The comparison is case-sensitive, so each spelling needs its own entry.
constexpr std::string_view kPlaceholdersNewer[] = {"N.N", "NN", "n/a", "N/A"};

// Cleaning of the Diy fields before they are read: the texts removed.
struct DiyField {
  FieldRule rule;
  // Applied in order, each to what the one before it left. Entries not filled in are empty views,
  // which Without passes over.
  std::string_view removed[3];
};
constexpr DiyField kDiyLine[] = {
    {{0, kTemperature, VT_I4}, {"T=", "\xB0", "C"}},
    {{1, kPressure, VT_I4}, {"F=", "N"}},
    {{2, kExpiryDate}, {}},
    {{3, kLoadNumber}, {}},
    {{4, kOperator}, {}},
    {{5, kSerialNumber}, {"[", "]"}},
    {{6, kSealedAt}, {}},
    {{7, kSpeed}, {"v=", "m/min"}},
    {{8, kCounter}, {}},
    {{9, kFreeText}, {}},
};

// Removes the occurrences in a single pass from left to right. The search goes on at the place of
// the last removal, so a match that only forms across the gap can stay: taking "ab" out of "aabb"
// leaves "ab".
std::string Without(std::string text, std::string_view removed) {
  // An empty text is found at every position and erasing it changes nothing, so the loop below
  // would never end.
  if (removed.empty()) return text;
  for (std::size_t at = text.find(removed); at != std::string::npos; at = text.find(removed, at)) {
    text.erase(at, removed.size());
  }
  return text;
}

std::vector<std::string> FieldsOf(const std::string& line, char separator) {
  return stream::Split(line, separator);
}

// A text value, or a number; a number that does not read stays as an
// error value, which the report shows as "***" and the limits refuse.
void SetValue(CProcessValueMap& values, const FieldRule& rule, std::string_view text) {
  const std::string_view trimmed = Trimmed(text);
  if (trimmed.empty()) return;
  // Only the exact text "0" counts as unset; "00" or "0.0" would be kept.
  if ((rule.flags & kSkipZero) != 0 && trimmed == "0") return;
  if (stream::SetFromText(values, rule.value, trimmed, rule.type, stream::kTextTrimmedNotEmpty, stream::kEnglish)) {
    return;
  }
  // A new variant owns nothing, so its type tag can be set directly without clearing it first.
  CComVariant failed;
  failed.vt = VT_ERROR;
  failed.scode = DISP_E_TYPEMISMATCH;
  values.Set(rule.value, failed);
}

void ApplyLayout(CProcessValueMap& values, std::span<const FieldRule> layout, const std::vector<std::string>& fields) {
  for (const FieldRule& rule : layout) {
    if (rule.field < fields.size()) SetValue(values, rule, fields[rule.field]);
  }
}

// Whole fields that are a placeholder become empty.
void ClearPlaceholders(std::vector<std::string>& fields, std::span<const std::string_view> placeholders) {
  for (std::string& field : fields) {
    const std::string_view trimmed = Trimmed(field);
    // The field is emptied but keeps its slot; erasing it would shift the later fields away from
    // their layout positions.
    if (std::find(placeholders.begin(), placeholders.end(), trimmed) != placeholders.end()) field.clear();
  }
}

// Field 0 of the newer models: anything but "ok" is the operation's error.
void SetErrorField(CProcessValueMap& values, const std::vector<std::string>& fields) {
  if (fields.empty()) return;
  const std::string_view error = Trimmed(fields[0]);
  // FindNoCase looks for a part of the text, so the length test is what makes this a comparison of
  // the whole field: "OK" passes, while "ok1" is stored as an error.
  if (error.empty() || (error.size() == 2 && FindNoCase(error, "ok") == 0)) return;
  values.Set(kErrorText, CComVariant(std::string(error).c_str()));
}

std::string LineUnit(const char* data, unsigned length) { return stream::UnitText(data, length); }

// Takes the unit and the text separately because they can differ: the length comes from the unit
// as it was received, the text may already have lost stars or leading line ends.
CManagedObjectPtr<CTokenHawoOperation> MakeOperation(TableCode table, const std::string& unit, std::string text) {
  return MakeManaged<CTokenHawoOperation>(table, static_cast<unsigned>(unit.size()),
                                          std::string(Trimmed(text)));
}

}  // namespace

CTokenHawoOperation::CTokenHawoOperation(TableCode table, unsigned unit_length, std::string text)
    : CTokenStream(unit_length), table_(table) {
  SetText(std::move(text));
}

CTokenHawoRubbish::CTokenHawoRubbish(const char* data, unsigned length) {
  const std::string unit = LineUnit(data, length);
  SetUnitLength(static_cast<unsigned>(unit.size()));
  SetText(std::string(Trimmed(unit)));
}

// The kind is checked before the cast, and a null token is accepted. The result is a plain pointer
// that owns nothing, so the caller has to keep its handle to the token.
CTokenHawoOperation* AsOperation(CToken* token) {
  return token != nullptr && token->GetKind() == kKindOperation ? static_cast<CTokenHawoOperation*>(token) : nullptr;
}

CTokenPtr RecogniseGenericBlock(const char* data, unsigned length) {
  const std::string unit(data, length);
  // A block that begins with the line feed of the one before it (a sealer
  // that ends its blocks with CR LF) keeps its lines in their places.
  const std::size_t first = unit.find_first_not_of("\r\n");
  if (first == std::string::npos) return {};
  const std::string block = unit.substr(first);
  auto token = MakeOperation(kTableGeneric, unit, block);
  // The last line of a block has no line feed of its own, hence the added one: eight line feeds
  // are nine lines. A shorter block keeps its text but returns before the layout is applied.
  if (static_cast<std::size_t>(std::count(block.begin(), block.end(), '\n')) + 1 < kGenericLines) {
    token->MarkIncomplete();
    return token;
  }
  ApplyLayout(token->Edit(), kGenericBlock, FieldsOf(block, '\n'));
  return token;
}

CTokenPtr RecogniseDiyLine(const char* data, unsigned length) {
  const std::string unit = LineUnit(data, length);
  if (FindNoCase(unit, "T=") == std::string_view::npos) return {};
  // Stars go before the split, so they disappear from every field, while the original unit is kept
  // for the length.
  const std::string line = Without(unit, "*");
  auto token = MakeOperation(kTableDiy, unit, line);
  const std::vector<std::string> fields = FieldsOf(line, ',');
  for (const DiyField& diy : kDiyLine) {
    if (diy.rule.field >= fields.size()) continue;
    std::string text = fields[diy.rule.field];
    // Works on a copy of the field: "T=180\xB0" followed by "C" becomes "180", and "v=10m/min"
    // becomes "10".
    for (std::string_view removed : diy.removed) text = Without(std::move(text), removed);
    SetValue(token->Edit(), diy.rule, text);
  }
  return token;
}

CTokenPtr RecogniseValiPak380(const char* data, unsigned length) {
  const std::string unit = LineUnit(data, length);
  if (unit.find(',') == std::string::npos) return {};
  const std::string line = Without(unit, "*");
  auto token = MakeOperation(kTableValiPak380, unit, line);
  const std::vector<std::string> fields = FieldsOf(line, ',');
  ApplyLayout(token->Edit(), kValiPak380, fields);
  // The last date field is number 7, so at least eight fields are needed before any of them is
  // read.
  if (fields.size() > kValiPak380DateFields[std::size(kValiPak380DateFields) - 1]) {
    std::string at;
    for (std::size_t i = 0; i < std::size(kValiPak380DateFields); ++i) {
      // The join comes before its field: "01", "06", "24", "10", "15" become "01.06.24 10:15".
      at += kValiPak380DateJoins[i];
      at += Trimmed(fields[kValiPak380DateFields[i]]);
    }
    // SetValue does not look at the rule's field position, so the 0 has no effect here.
    SetValue(token->Edit(), {0, kSealedAt}, at);
  }
  return token;
}

CTokenPtr RecogniseValiPak480(const char* data, unsigned length) {
  const std::string unit = LineUnit(data, length);
  if (unit.find(';') == std::string::npos) return {};
  auto token = MakeOperation(kTableValiPak480, unit, unit);
  std::vector<std::string> fields = FieldsOf(unit, ';');
  // Has to come before the error field is read, so that a placeholder in field 0 counts as no
  // error.
  ClearPlaceholders(fields, kPlaceholders480);
  SetErrorField(token->Edit(), fields);
  ApplyLayout(token->Edit(), kValiPak480, fields);
  std::string free_text;
  for (std::size_t field : kValiPak480FreeText) {
    if (field >= fields.size() || Trimmed(fields[field]).empty()) continue;
    if (!free_text.empty()) free_text += ", ";
    free_text += Trimmed(fields[field]);
  }
  // If all three fields were empty or missing, the text is empty and no value is set.
  SetValue(token->Edit(), {0, kFreeText}, free_text);
  return token;
}

CTokenPtr RecogniseEcoPak650(const char* data, unsigned length) {
  const std::string unit = LineUnit(data, length);
  if (unit.find(';') == std::string::npos) return {};
  auto token = MakeOperation(kTableEcoPak650, unit, unit);
  std::vector<std::string> fields = FieldsOf(unit, ';');
  ClearPlaceholders(fields, kPlaceholdersNewer);
  SetErrorField(token->Edit(), fields);
  ApplyLayout(token->Edit(), kEcoPak650, fields);
  return token;
}

CTokenPtr RecogniseNanoPak950(const char* data, unsigned length) {
  const std::string unit = LineUnit(data, length);
  if (unit.find(';') == std::string::npos) return {};
  auto token = MakeOperation(kTableNanoPak950, unit, unit);
  std::vector<std::string> fields = FieldsOf(unit, ';');
  // The word is looked for in the whole line and in any case, not just in field 2. The count check
  // also protects the access to fields[2] below.
  if (FindNoCase(unit, "Event") != std::string_view::npos || fields.size() < 3) {
    token->MarkNotOperation();
    return token;
  }
  ClearPlaceholders(fields, kPlaceholdersNewer);
  SetErrorField(token->Edit(), fields);
  const std::string_view layout = Trimmed(fields[2]);
  // Seven characters with the match at position 0 mean that the field is exactly "Sealing", in any
  // case. Whatever else stands there selects the other layout, which reads the same field as the
  // temperature.
  const bool sealing = layout.size() == 7 && FindNoCase(layout, "Sealing") == 0;
  if (sealing) {
    ApplyLayout(token->Edit(), kNanoPak950Sealing, fields);
  } else {
    ApplyLayout(token->Edit(), kNanoPak950Other, fields);
  }
  return token;
}

}  // namespace kelo::parsers::hawo
