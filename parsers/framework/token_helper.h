// CTokenHelper: the token queue of an assembly and the token under
// construction, with the operations vendor handlers build tokens with.
#pragma once

#include <cstddef>

#include "platform/atl/ccomvariant.h"
#include "platform/corelib/system/managed_object.h"
#include "parsers/framework/parser_limits.h"
#include "parsers/framework/token.h"
#include "parsers/framework/token_value.h"

namespace kelo::parsers {

class CParserLog;

class CTokenHelper {
 public:
  virtual ~CTokenHelper() = default;

  virtual CTokenPtr PopToken() { return tokens_.TakeFirst(); }

  void QueueToken(CToken* token);
  void AddValue(const CTokenValue& value);
  static void AddValueTo(const CTokenValue& value, CTokenGeneric* token);
  void FlushToken();
  void EmitValue(const CTokenValue& value);
  void EmitULong(int kind, ULONG value);
  void EmitBool(int kind, bool value);
  void EmitDouble(int kind, double value);
  // The text read as the kind's usual type: a number for the counting kinds,
  // a date for the date and time kinds, a text otherwise.
  void EmitText(int kind, const char* text, LCID locale);
  // The same for the length bytes at text, which need not end with a zero:
  // for a caller that knows the length, or holds a view into a line.
  void EmitText(int kind, const char* text, std::size_t length, LCID locale);
  void EmitParameters(const char* sectionClass, ULONG propertyId, const VARIANT& value);
  void EmitCounter(const char* name, const VARIANT& value);
  void AppendTokens(CTokenArray* list);
  void ClearTokens();

  std::size_t GetQueuedCount() const { return tokens_.GetCount(); }

 protected:
  void SetHelperLog(kelo::parsers::CParserLog* log) { log_ = log; }

 private:
  // A new token with one value that owns nothing, queued.
  void EmitPlain(int kind, const VARIANT& value);
  // Queues the token held by the caller, passing its reference on.
  void QueueHeld(CTokenPtr token) {
    if (token && tokens_.GetCount() < kelo::parsers::kMaxQueuedTokens) {
      tokens_.Append(std::move(token));
    } else {
      QueueBeyondLimit(std::move(token));
    }
  }
  // A null token or one beyond the limit: dropped, the limit reported once.
  void QueueBeyondLimit(CTokenPtr token);

  CTokenArray tokens_;
  kelo::corelib::CManagedObjectPtr<CTokenGeneric> current_;
  kelo::parsers::CParserLog* log_ = nullptr;
};

}  // namespace kelo::parsers
