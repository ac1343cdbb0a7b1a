// CId: the identity of one record on a device, made of numbered parts; the
// parts marked as key parts, in index order, form the key that orders
// identities. CIdGeneric: an identity of one text, right-aligned in 24
// characters so that the byte order of keys is the order of decimal numbers.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/corelib/system/managed_object.h"
#include "platform/base/wintypes.h"

namespace kelo::http {

class CId : public kelo::corelib::CManagedObject {
 public:
  static constexpr LONG kKeyIndex = -1;
  // Part flags.
  static constexpr ULONG kKeyPart = 1;
  static constexpr ULONG kRightAligned = 16;
  static constexpr size_t kFieldWidth = 24;

  ~CId() override = default;

  virtual bool IsEmpty() const;
  // Replaces the part (and drops the composed key); a blank text only removes.
  virtual void Set(std::string_view text, LONG index, ULONG flags);
  // The part's text; index kKeyIndex builds the key first.
  virtual std::string Get(LONG index);
  // 1 for no other identity, else the byte order of the two keys.
  virtual int Compare(CId* other);
  virtual std::string Format(std::string_view text, ULONG flags) const;
  virtual void BuildKey();

 private:
  std::map<LONG, std::string> texts_;
  std::map<LONG, ULONG> flags_;
};

class CIdGeneric : public CId {
 public:
  explicit CIdGeneric(std::string_view text) { Set(text, 1, kKeyPart | kRightAligned); }
};

}  // namespace kelo::http
