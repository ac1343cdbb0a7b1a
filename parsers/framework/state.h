// The parser's state machine: CState is one state, answering for each event
// the state to continue with (none: stay). CStateExt adds entry, activity,
// time-out and the device link (link state, sending to the device).
#pragma once

#include <set>

#include "platform/base/wintypes.h"
#include "platform/corelib/system/managed_object.h"
#include "platform/oleaut/oleaut_types.h"
#include "parsers/framework/token.h"
#include "parsers/framework/token_value_kind.h"

namespace kelo::parsers {

class CComParser;
class CState;
using CStatePtr = kelo::corelib::CManagedObjectPtr<CState>;

enum ParserStateId : int {
  psiDisconnected = 0,
  psiConnected = 1,
  psiRecording = 2,
};

class CState : public kelo::corelib::CManagedObject {
 public:
  virtual int GetStateId() const = 0;
  virtual CStatePtr OnToken(CComParser* parser, IUnknown* host, CToken* token);
  // Hands every token of the parse data to the state it leads to.
  virtual CStatePtr OnData(CComParser* parser, IUnknown* host);
  virtual CStatePtr OnTick(CComParser* parser, IUnknown* host);
  virtual CStatePtr OnRequest(CComParser* parser, IUnknown* host, const VARIANT& hint, const VARIANT& in,
                              VARIANT* out);

  bool IsEntered() const { return entered_; }
  kelo::corelib::CManagedObject* GetContext() const { return context_.Get(); }
  unsigned GetFlags() const { return flags_; }

 protected:
  kelo::corelib::CManagedObjectPtr<kelo::corelib::CManagedObject> context_;
  bool entered_ = false;
  // Bit 0: a line that only says "seen" (kind 25) is no activity, and the
  // time-out is checked after every token.
  unsigned flags_ = 0;
};

inline constexpr unsigned kStateFlagNopIsIdle = 1;

class CStateExt : public CState {
 public:
  CStatePtr OnToken(CComParser* parser, IUnknown* host, CToken* token) override;
  CStatePtr OnTick(CComParser* parser, IUnknown* host) override;

  virtual bool IsActive() const { return true; }
  // Milliseconds; -1 none.
  virtual int GetTimeout(CComParser* parser) const = 0;
  virtual CStatePtr OnEnter(CComParser* parser, IUnknown* host, CToken* token) = 0;
  virtual CStatePtr HandleToken(CComParser* parser, IUnknown* host, CToken* token) = 0;
  virtual CStatePtr OnTimeout(CComParser* parser, IUnknown* host) = 0;

  // Writes UnitLinkState (3, 4 or 5) over a value that is one of them.
  static bool SetLinkState(CComParser* parser, ULONG value);
  static bool SendToDevice(const VARIANT& value, IUnknown* host);
  static bool SendBytes(const BYTE* bytes, ULONG count, IUnknown* host);
  static bool SendText(const char* text, IUnknown* host);
  static bool SendTextW(const OLECHAR* text, IUnknown* host);
  // The transport's Control with the value as Hint.
  static bool SendVariant(const VARIANT& value, IUnknown* host);

  ULONGLONG GetLastActivity() const { return last_activity_; }

 protected:
  // The 64-bit tick count of the last activity: time-outs must not misfire
  // when the 32-bit count wraps.
  ULONGLONG last_activity_ = 0;
};

// Integer markers of kind 19, bounded.
class CMarkerSet {
 public:
  void Add(CComParser* parser, LONG marker);
  bool Has(LONG marker) const { return markers_.count(marker) != 0; }
  void Remove(LONG marker) { markers_.erase(marker); }
  std::size_t GetCount() const { return markers_.size(); }

 private:
  std::set<LONG> markers_;
};

}  // namespace kelo::parsers
