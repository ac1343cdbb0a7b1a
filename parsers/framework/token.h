// Tokens: what the token assembly hands to the state engine, a bag of typed
// values cut from one device line or telegram.
#pragma once

#include <cstddef>
#include <iterator>
#include <map>
#include <cstring>
#include <memory>
#include <optional>
#include <tuple>
#include <string>
#include <utility>
#include <vector>

#include <boost/container/small_vector.hpp>

#include "platform/atl/ccomvariant.h"
#include "platform/base/wintypes.h"
#include "platform/corelib/system/managed_object.h"
#include "platform/oleaut/oleaut_types.h"

struct IUnknown;

namespace kelo::parsers {

class CToken;
class CTokenValue;
using CTokenPtr = kelo::corelib::CManagedObjectPtr<CToken>;

class CToken : public kelo::corelib::CManagedObject {
 public:
  // Sends the token's reply (if any) through the host's ICommunication.
  virtual bool SendReply(IUnknown* host);
  virtual bool IsValid() const = 0;
  virtual int GetTokenId() const = 0;
  virtual int GetKind() const = 0;
  virtual bool IsEnd() const { return false; }
  virtual class CProcessValueMap* GetValues() { return nullptr; }
  virtual kelo::corelib::CManagedObject* GetOwner() const { return owner_; }
  virtual void SetOwner(kelo::corelib::CManagedObject* owner) { owner_ = owner; }
  virtual bool GetReply(VARIANT* /*out*/) { return false; }

  void MarkConsumed() { consumed_ = true; }
  bool IsConsumed() const { return consumed_; }

 private:
  kelo::corelib::CManagedObject* owner_ = nullptr;
  bool consumed_ = false;
};

// Sensor samples of a token by sensor key.
class CSensorsValueMap {
 public:
  void Set(const std::string& key, ULONG sample) { values_[key] = sample; }
  bool IsEmpty() const { return values_.empty(); }
  const std::map<std::string, ULONG>& Items() const { return values_; }

 private:
  std::map<std::string, ULONG> values_;
};

// Values of a token by kind, enumerated in ascending kind order. A value
// given as text to be read as some type is kept as the text and read when
// it is first looked at, so that a token nobody reads costs no conversion.
class CProcessValueMap {
 public:
  using Entry = std::pair<int, CComVariant>;

 private:
  // A text kept until its value is made, zero-terminated: a short one in
  // place, so that keeping it is a few moves, a longer one on the heap.
  class PendingText {
   public:
    PendingText() { inline_[0] = '\0'; }
    // A copy keeps the text up to its first zero, all that its value is
    // ever made from; values are copied when a parser keeps a line's values.
    PendingText(const PendingText& other) : PendingText() { *this = other; }
    PendingText& operator=(const PendingText& other) {
      if (this != &other) Assign(other.CStr(), std::strlen(other.CStr()));
      return *this;
    }
    PendingText(PendingText&&) noexcept = default;
    PendingText& operator=(PendingText&&) noexcept = default;
    void Assign(const char* text, std::size_t length);
    const char* CStr() const { return heap_ ? heap_.get() : inline_; }
    void Clear() {
      heap_.reset();
      inline_[0] = '\0';
    }

   private:
    static constexpr std::size_t kInline = 23;
    char inline_[kInline + 1];
    std::unique_ptr<char[]> heap_;
  };

  struct Slot {
    // Given, not defaulted: a defaulted constructor would have every new
    // slot zeroed whole before its members are set.
    explicit Slot(int k) : kind(k) {}
    int kind;
    // Made only when the value is first read or given: a text nobody reads
    // costs no VARIANT. While pending, the value is made from text:
    // CComVariant(text), then changed to readAs under locale unless readAs
    // is VT_EMPTY (a failed change leaves VT_EMPTY).
    std::optional<Entry> entry;
    bool pending = false;
    VARTYPE readAs = VT_EMPTY;
    LCID locale = 0;
    PendingText text;
  };
  using Slots = boost::container::small_vector<Slot, 1>;

 public:
  // The entries in ascending kind order, each with its value made.
  class Range {
   public:
    class Iterator {
     public:
      using iterator_category = std::forward_iterator_tag;
      using value_type = Entry;
      using difference_type = std::ptrdiff_t;
      using pointer = const Entry*;
      using reference = const Entry&;
      explicit Iterator(const Slot* slot = nullptr) : slot_(slot) {}
      const Entry& operator*() const { return *slot_->entry; }
      const Entry* operator->() const { return &*slot_->entry; }
      Iterator& operator++() {
        ++slot_;
        return *this;
      }
      Iterator operator++(int) {
        Iterator before = *this;
        ++slot_;
        return before;
      }
      bool operator==(const Iterator& other) const { return slot_ == other.slot_; }
      bool operator!=(const Iterator& other) const { return slot_ != other.slot_; }

     private:
      const Slot* slot_;
    };
    Range(const Slot* first, const Slot* last) : first_(first), last_(last) {}
    Iterator begin() const { return Iterator(first_); }
    Iterator end() const { return Iterator(last_); }
    std::size_t size() const { return static_cast<std::size_t>(last_ - first_); }
    bool empty() const { return first_ == last_; }

   private:
    const Slot* first_;
    const Slot* last_;
  };

  void Set(int kind, const VARIANT& value);
  // The value of the kind made from text (ANSI) when it is first read:
  // as CComVariant(text) gives it, changed to readAs under locale unless
  // readAs is VT_EMPTY; a failed change leaves the value VT_EMPTY.
  void SetText(int kind, const char* text, std::size_t length, VARTYPE readAs, LCID locale);
  // VT_EMPTY when absent.
  CComVariant Get(int kind) const;
  const VARIANT* Find(int kind) const;
  bool Has(int kind, bool nonEmpty = false) const;
  bool IsEmpty() const { return slots_.empty(); }
  Range Items() const;

  // Typed reads: 0 or the empty text for another type or an absent kind.
  BYTE GetByte(int kind) const;
  USHORT GetUShort(int kind) const;
  ULONG GetULong(int kind) const;
  ULONGLONG GetULongLong(int kind) const;
  std::u16string GetText(int kind) const;

 private:
  // The slot of the kind, made when absent.
  Slot& SlotFor(int kind);
  // The slot's value, made from its text when pending; VT_EMPTY when none
  // was ever given.
  static Entry& Made(Slot& slot);
  static void MakeEmpty(Slot& slot);
  static void Make(Slot& slot);

  // Ascending kinds, each once; mutable for the values made on reading.
  mutable Slots slots_;
};

class CTokenGeneric : public CToken {
 public:
  // Given, not defaulted: MakeManaged would have every token zeroed whole
  // before its members are made.
  CTokenGeneric() {}

  bool IsValid() const override { return true; }
  int GetTokenId() const override { return 0; }
  int GetKind() const override { return -1; }
  CProcessValueMap* GetValues() override { return &by_kind_; }

  // A value with a kind goes under its kind (replacing), a named VT_UI4
  // value under its name; anything else is ignored.
  void AddValue(const CTokenValue& value);

  CProcessValueMap& ByKind() { return by_kind_; }
  const CProcessValueMap& ByKind() const { return by_kind_; }
  CSensorsValueMap& ByName() { return by_name_; }
  const CSensorsValueMap& ByName() const { return by_name_; }

  // A token comes and goes with every line: the memory of tokens gone is
  // kept (per thread, a bounded number) for the next ones.
  static void* operator new(std::size_t size);
  static void operator delete(void* block, std::size_t size) noexcept;

 private:
  CSensorsValueMap by_name_;
  CProcessValueMap by_kind_;
};

// The generic token behind a token, or null for another kind of token.
CTokenGeneric* AsGeneric(CToken* token);

// Tokens in the order they were queued, taken from the front. One flat
// array: the taken front is skipped and the array starts over once it is
// empty (or drops it once it is half of the array), so queueing and taking
// a token per line moves nothing and allocates nothing after the first
// lines.
class CTokenArray : public kelo::corelib::CManagedObject {
 public:
  void Append(CToken* token) {
    if (token != nullptr) tokens_.emplace_back(token);
  }
  void Append(CTokenPtr token) {
    if (token) tokens_.push_back(std::move(token));
  }
  // Inline: a token is queued and taken for every line.
  CTokenPtr TakeFirst() {
    if (first_ == tokens_.size()) return {};
    CTokenPtr first = std::move(tokens_[first_++]);
    if (first_ == tokens_.size()) {
      Clear();
    } else if (first_ >= 64 && first_ * 2 >= tokens_.size()) {
      DropTaken();
    }
    return first;
  }
  std::size_t GetCount() const { return tokens_.size() - first_; }
  void Clear() {
    tokens_.clear();
    first_ = 0;
  }
  // The tokens not yet taken, first to last.
  const CTokenPtr* begin() const { return tokens_.data() + first_; }
  const CTokenPtr* end() const { return tokens_.data() + tokens_.size(); }

 private:
  // A queue that never runs empty must not keep its taken places: they go
  // once they are half of it, which moves each token once at most.
  void DropTaken();

  std::vector<CTokenPtr> tokens_;
  // Tokens before it are taken (their places hold null).
  std::size_t first_ = 0;
};

}  // namespace kelo::parsers
