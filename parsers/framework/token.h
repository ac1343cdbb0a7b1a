// Tokens: what the token assembly hands to the state engine, a bag of typed
// values cut from one device line or telegram.
#pragma once

#include <deque>
#include <map>
#include <string>

#include "atl/ccomvariant.h"
#include "base/wintypes.h"
#include "corelib/managed_object.h"
#include "oleaut/oleaut_types.h"

struct IUnknown;
class CToken;
class CTokenValue;
using CTokenPtr = CManagedObjectPtr<CToken>;

class CToken : public CManagedObject {
 public:
  // Sends the token's reply (if any) through the host's ICommunication.
  virtual bool SendReply(IUnknown* host);
  virtual bool IsValid() const = 0;
  virtual int GetTokenId() const = 0;
  virtual int GetKind() const = 0;
  virtual bool IsEnd() const { return false; }
  virtual class CProcessValueMap* GetValues() { return nullptr; }
  virtual CManagedObject* GetOwner() const { return m_owner; }
  virtual void SetOwner(CManagedObject* owner) { m_owner = owner; }
  virtual bool GetReply(VARIANT* /*out*/) { return false; }

  void MarkConsumed() { m_consumed = true; }
  bool IsConsumed() const { return m_consumed; }

 private:
  CManagedObject* m_owner = nullptr;
  bool m_consumed = false;
};

// Sensor samples of a token by sensor key.
class CSensorsValueMap {
 public:
  void Set(const std::string& key, ULONG sample) { m_values[key] = sample; }
  bool IsEmpty() const { return m_values.empty(); }
  const std::map<std::string, ULONG>& Items() const { return m_values; }

 private:
  std::map<std::string, ULONG> m_values;
};

// Values of a token by kind, enumerated in ascending kind order.
class CProcessValueMap {
 public:
  void Set(int kind, const VARIANT& value);
  // VT_EMPTY when absent.
  CComVariant Get(int kind) const;
  const VARIANT* Find(int kind) const;
  bool Has(int kind, bool nonEmpty = false) const;
  bool IsEmpty() const { return m_values.empty(); }
  const std::map<int, CComVariant>& Items() const { return m_values; }

  // Typed reads: 0 or the empty text for another type or an absent kind.
  BYTE GetByte(int kind) const;
  USHORT GetUShort(int kind) const;
  ULONG GetULong(int kind) const;
  ULONGLONG GetULongLong(int kind) const;
  std::u16string GetText(int kind) const;

 private:
  std::map<int, CComVariant> m_values;
};

class CTokenGeneric : public CToken {
 public:
  bool IsValid() const override { return true; }
  int GetTokenId() const override { return 0; }
  int GetKind() const override { return -1; }
  CProcessValueMap* GetValues() override { return &m_byKind; }

  // A value with a kind goes under its kind (replacing), a named VT_UI4
  // value under its name; anything else is ignored.
  void AddValue(const CTokenValue& value);

  CProcessValueMap& ByKind() { return m_byKind; }
  const CProcessValueMap& ByKind() const { return m_byKind; }
  CSensorsValueMap& ByName() { return m_byName; }
  const CSensorsValueMap& ByName() const { return m_byName; }

 private:
  CSensorsValueMap m_byName;
  CProcessValueMap m_byKind;
};

// The generic token behind a token, or null for another kind of token.
CTokenGeneric* AsGeneric(CToken* token);

class CTokenArray : public CManagedObject {
 public:
  void Append(CToken* token) {
    if (token != nullptr) m_tokens.emplace_back(token);
  }
  CTokenPtr TakeFirst();
  std::size_t GetCount() const { return m_tokens.size(); }
  void Clear() { m_tokens.clear(); }
  const std::deque<CTokenPtr>& Items() const { return m_tokens; }

 private:
  std::deque<CTokenPtr> m_tokens;
};
