#include "parsers/char_data/parse_data_regex.h"

#include <algorithm>
#include <string>

#include "platform/oleaut/safearray.h"
#include "parsers/framework/parser_limits.h"
#include "parsers/framework/token_value_kind.h"

namespace kelo::parsers {

using kelo::parsers::CTokenGeneric;
using kelo::parsers::CTokenPtr;
using kelo::parsers::tvkCounter;
using kelo::parsers::tvkProperty;
using kelo::corelib::CManagedObject;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

std::string Trimmed(const char* text, ULONG flags) {
  std::string value = text;
  constexpr const char* kBlanks = " \t\r\n";
  if ((flags & CParseDataRegEx::kTrimRight) != 0) value.erase(value.find_last_not_of(kBlanks) + 1);
  if ((flags & CParseDataRegEx::kTrimLeft) != 0) value.erase(0, value.find_first_not_of(kBlanks));
  return value;
}

// A VARIANT array of the given elements; false when it cannot be made.
bool MakeArray(std::initializer_list<const VARIANT*> elements, CComVariant& out) {
  SAFEARRAY* array = SafeArrayCreateVector(VT_VARIANT, 0, static_cast<ULONG>(elements.size()));
  if (array == nullptr) return false;
  LONG index = 0;
  for (const VARIANT* element : elements) {
    if (FAILED(SafeArrayPutElement(array, &index, const_cast<VARIANT*>(element)))) {
      SafeArrayDestroy(array);
      return false;
    }
    ++index;
  }
  out.Clear();
  out.vt = VT_ARRAY | VT_VARIANT;
  out.parray = array;
  return true;
}

bool IsLineEndOnly(const char* begin, const char* end) {
  if (begin == end) return false;
  for (const char* p = begin; p != end; ++p) {
    if (*p != '\r' && *p != '\n') return false;
  }
  return true;
}

}  // namespace

bool CParseDataRegEx::AddExpression(const char* pattern, int token_id, unsigned syntax_flags) {
  if (pattern == nullptr) return false;
  try {
    rows_.push_back({kelo::parsers::AnsiRegex(pattern, static_cast<boost::regex_constants::syntax_option_type>(
                                                           syntax_flags)),
                     token_id});
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

std::size_t CParseDataRegEx::AddExpressions(std::span<const ExpressionRow> rows) {
  std::size_t rejected = 0;
  for (const ExpressionRow& row : rows) {
    if (!AddExpression(row.pattern, row.token_id, row.syntax_flags)) ++rejected;
  }
  return rejected;
}

CTokenPtr CParseDataRegEx::NextToken(CManagedObject* context) {
  while (queue_.empty()) {
    const unsigned before = GetLength();
    CParseDataCharExt::NextToken(context);
    // No unit was complete, or nothing could be settled: wait for data.
    if (GetLength() == before) break;
  }
  if (queue_.empty()) return {};
  CTokenPtr token = queue_.front();
  queue_.pop_front();
  return token;
}

CTokenPtr CParseDataRegEx::CreateToken(const char* text, unsigned length) {
  if (text != nullptr && length != 0) MatchUnit(text, length);
  return {};
}

void CParseDataRegEx::MatchUnit(const char* text, unsigned length) {
  const char* end = text + length;
  bool matched_any = false;
  for (const Row& row : rows_) {
    try {
      using Iterator = boost::regex_iterator<const char*, char, boost::regex_traits<char, kelo::parsers::AnsiRegexTraits>>;
      for (Iterator match(text, end, row.expression), last; match != last; ++match) {
        bool called = false;
        for (int group = static_cast<int>(match->size()) - 1; group >= 0; --group) {
          const auto& capture = (*match)[group];
          if (!capture.matched || capture.length() == 0) continue;
          // Noted before the call: a handler that raises has been called.
          called = matched_any = true;
          OnMatch(capture.str().c_str(), row.token_id, group);
        }
        if (!called) continue;
        auto settled = static_cast<unsigned>((*match)[0].second - text);
        // A match that ends at "$" leaves the unit's line end; alone it is
        // no printed line, and would be stored as an empty one.
        if (IsLineEndOnly(text + settled, end)) settled = length;
        Consume(settled > 0 ? std::min(settled, GetLength()) : std::min(length, GetLength()));
        return;
      }
    } catch (...) {
      // The expression engine gave up on this row (complexity, a stack
      // limit), or a handler raised. After handler calls the unit is
      // settled as a whole, so that it is never matched, and its tokens
      // emitted, again.
      if (matched_any) {
        Consume(std::min(length, GetLength()));
        return;
      }
    }
  }
  Consume(std::min(length, GetLength()));
}

bool CParseDataRegEx::Emit(int kind, const VARIANT& value) {
  if (queue_.size() >= kelo::parsers::kMaxQueuedTokens) return false;
  CManagedObjectPtr<CTokenGeneric> token = MakeManaged<CTokenGeneric>();
  token->ByKind().Set(kind, value);
  queue_.emplace_back(token.Get());
  return true;
}

bool CParseDataRegEx::SetText(CTokenGeneric& token, int kind, const char* text, VARTYPE type, ULONG parse_flags,
                              LCID locale) {
  if (text == nullptr) return false;
  std::string value = Trimmed(text, parse_flags);
  // A value read as a number or date never includes the line end that a
  // pattern's "(.*)" captured with it.
  if (type != VT_BSTR) value.erase(value.find_last_not_of("\r\n") + 1);
  if ((parse_flags & kRefuseEmpty) != 0 && value.empty()) return false;
  const VARTYPE read_as = type == VT_BSTR ? static_cast<VARTYPE>(VT_EMPTY) : type;
  token.ByKind().SetText(kind, value.c_str(), value.size(), read_as, locale);
  return true;
}

bool CParseDataRegEx::EmitText(int kind, const char* text, VARTYPE type, ULONG parse_flags, LCID locale) {
  CManagedObjectPtr<CTokenGeneric> token = MakeManaged<CTokenGeneric>();
  return SetText(*token, kind, text, type, parse_flags, locale) && QueueToken(token.Get());
}

bool CParseDataRegEx::QueueToken(CTokenGeneric* token) {
  if (token == nullptr || queue_.size() >= kelo::parsers::kMaxQueuedTokens) return false;
  queue_.emplace_back(token);
  return true;
}

bool CParseDataRegEx::EmitULong(int kind, ULONG value) { return Emit(kind, CComVariant(value, VT_UI4)); }
bool CParseDataRegEx::EmitBool(int kind, bool flag) { return Emit(kind, CComVariant(flag)); }
bool CParseDataRegEx::EmitDouble(int kind, double value) { return Emit(kind, CComVariant(value)); }

bool CParseDataRegEx::EmitProperty(const char16_t* section, ULONG property, const VARIANT& value) {
  if (section == nullptr) return false;
  const CComVariant name(reinterpret_cast<LPCOLESTR>(section));
  const CComVariant id(property, VT_UI4);
  CComVariant array;
  return MakeArray({&name, &id, &value}, array) && Emit(tvkProperty, array);
}

bool CParseDataRegEx::EmitCounter(const char* name, const VARIANT& value) {
  if (name == nullptr) return false;
  const CComVariant text(name);
  CComVariant array;
  return MakeArray({&text, &value}, array) && Emit(tvkCounter, array);
}

}  // namespace kelo::parsers
