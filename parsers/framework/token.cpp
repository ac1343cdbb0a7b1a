/*
 * Keeps a token's values in slots sorted by kind, makes them from text when they are first read,
 * and recycles the memory of generic tokens. SetText only stores the characters and the wanted
 * type; Find and Items, on which the typed reads and Has rest, pass through Made, which converts
 * what is pending. Even a const read can thus change a slot. Token memory runs in a circle:
 * operator delete offers a block to a cache of the current thread, and operator new takes from
 * there before it turns to the heap.
 */
#include "parsers/framework/token.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/atl/ccombstr.h"
#include "platform/com/com_ptr.h"
#include "platform/oleaut/bstr.h"
#include "platform/oleaut/variant.h"
#include "platform/contracts/parser_interfaces.h"
#include "platform/contracts/transport_interfaces.h"
#include "parsers/framework/token_bytes.h"
#include "parsers/framework/token_value.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

namespace kelo::parsers {

using kelo::transports::ICommunication;

// True means that the reply was sent or that it was empty. A null host, a host without
// ICommunication, a GetReply that returns false and a failed Send all give false.
bool CToken::SendReply(IUnknown* host) {
  if (host == nullptr) return false;
  CComPtr<ICommunication> communication;
  if (FAILED(host->QueryInterface(ICommunication::kIid, reinterpret_cast<void**>(&communication))) ||
      !communication) {
    return false;
  }
  CComVariant reply;
  if (!GetReply(&reply)) return false;
  if (reply.vt == VT_EMPTY || reply.vt == VT_NULL) return true;
  return SUCCEEDED(communication->Send(reply));
}

namespace {

// A kept block is closed to the address checker, so that a token used
// after its release is still caught rather than reading the next one.
#if defined(__SANITIZE_ADDRESS__)
void CloseBlock(void* block) { ASAN_POISON_MEMORY_REGION(block, sizeof(CTokenGeneric)); }
void OpenBlock(void* block) { ASAN_UNPOISON_MEMORY_REGION(block, sizeof(CTokenGeneric)); }
#else
void CloseBlock(void*) {}
void OpenBlock(void*) {}
#endif

// Freed token blocks kept for reuse on this thread. Bounded, so that a
// burst of tokens does not hold its memory for good. Trivially destructible,
// so that it can still be asked after the thread's release below has run
// (a token destroyed late in the thread's exit is then simply freed).
struct TokenBlock {
  // The link is written into the released token's own memory, so keeping a block needs no further
  // allocation.
  TokenBlock* next;
};

struct TokenBlockCache {
  static constexpr std::size_t kMaxBlocks = 256;
  TokenBlock* head;
  std::size_t count;
  bool closed;
};

thread_local TokenBlockCache t_tokenBlocks{};

// Gives the kept blocks back when the thread ends.
struct TokenBlockRelease {
  ~TokenBlockRelease() {
    while (t_tokenBlocks.head != nullptr) {
      // The block has to be opened before its link can be read, and the link read before the block
      // is freed.
      OpenBlock(t_tokenBlocks.head);
      TokenBlock* next = t_tokenBlocks.head->next;
      ::operator delete(t_tokenBlocks.head);
      t_tokenBlocks.head = next;
    }
    t_tokenBlocks.count = 0;
    // A token deleted on this thread after this point is refused by KeepTokenBlock and goes to the
    // heap, as nothing would release the cache again.
    t_tokenBlocks.closed = true;
  }
};

void* TakeTokenBlock() {
  TokenBlockCache& cache = t_tokenBlocks;
  TokenBlock* block = cache.head;
  if (block == nullptr) return nullptr;
  // Opened before the link is read, and left open for the token about to be constructed in it.
  OpenBlock(block);
  cache.head = block->next;
  --cache.count;
  return block;
}

// Takes memory whose token is already destroyed. False leaves the block with the caller, who must
// free it.
bool KeepTokenBlock(void* memory) {
  TokenBlockCache& cache = t_tokenBlocks;
  if (cache.closed || cache.count >= TokenBlockCache::kMaxBlocks) return false;
  // The count returns to zero whenever the cache is drained, but a thread_local is constructed
  // only once per thread, so passing here again does no harm.
  if (cache.count == 0) {
    // The first block kept on this thread arranges the release.
    static thread_local TokenBlockRelease release;
    (void)release;
    if (cache.closed) return false;
  }
  auto* block = static_cast<TokenBlock*>(memory);
  block->next = cache.head;
  cache.head = block;
  ++cache.count;
  // Closed last, because writing the link into a closed block would itself be reported.
  CloseBlock(block);
  return true;
}

}  // namespace

void CProcessValueMap::PendingText::Assign(const char* text, std::size_t length) {
  // Up to 23 characters fit in place with their terminator; 24 go to the heap in a block of 25.
  // The old heap block goes before the characters are copied, so text must not point into it.
  if (length <= kInline) {
    heap_.reset();
    kelo::parsers::CopyShort(inline_, text, length);
    inline_[length] = '\0';
    return;
  }
  heap_ = std::make_unique<char[]>(length + 1);
  std::memcpy(heap_.get(), text, length);
  heap_[length] = '\0';
}

void CProcessValueMap::Make(Slot& slot) {
  slot.pending = false;
  CComVariant value(slot.text.CStr());
  if (slot.readAs != VT_EMPTY) {
    CComVariant converted;
    // A text such as 4x2 read as VT_UI4 fails here and leaves an empty value, which is then kept:
    // the conversion is not tried again.
    if (FAILED(VariantChangeTypeEx(&converted, &value, slot.locale, 0, slot.readAs))) converted = CComVariant();
    value = std::move(converted);
  }
  slot.entry.emplace(slot.kind, std::move(value));
  slot.text.Clear();
}

void CProcessValueMap::MakeEmpty(Slot& slot) {
  // Made in place: a temporary would cost a move and a second release.
  slot.entry.emplace(std::piecewise_construct, std::forward_as_tuple(slot.kind), std::forward_as_tuple());
}

CProcessValueMap::Entry& CProcessValueMap::Made(Slot& slot) {
  if (slot.pending) Make(slot);
  if (!slot.entry) MakeEmpty(slot);
  return *slot.entry;
}

// Adding a slot can move the others, so pointers from Find and references to slots do not survive
// a call with a new kind.
CProcessValueMap::Slot& CProcessValueMap::SlotFor(int kind) {
  // Values mostly come in ascending kinds, most tokens hold one.
  if (slots_.empty() || slots_.back().kind < kind) return slots_.emplace_back(kind);
  // The last slot's kind is at least kind here, so the search always ends on a real slot. With 3
  // and 7 present, 5 lands on 7 and is inserted before it.
  auto it = std::lower_bound(slots_.begin(), slots_.end(), kind,
                             [](const Slot& slot, int k) { return slot.kind < k; });
  if (it->kind == kind) return *it;
  return *slots_.emplace(it, kind);
}

namespace {

// Types whose VARIANT owns nothing: copying one is copying its bytes.
bool OwnsNothing(VARTYPE vt) {
  // An array carries VT_ARRAY in its type and so falls to the default, whatever its elements are.
  switch (vt) {
    case VT_EMPTY: case VT_NULL: case VT_I1: case VT_UI1: case VT_I2: case VT_UI2: case VT_I4: case VT_UI4:
    case VT_I8: case VT_UI8: case VT_INT: case VT_UINT: case VT_R4: case VT_R8: case VT_CY: case VT_DATE:
    case VT_BOOL: case VT_ERROR:
      return true;
    default:
      return false;
  }
}

}  // namespace

void CProcessValueMap::Set(int kind, const VARIANT& value) {
  if (OwnsNothing(value.vt)) {
    // Taken before the slot is made: value may be one of this map's own.
    VARIANT plain = value;
    Slot& slot = SlotFor(kind);
    slot.pending = false;
    slot.text.Clear();
    if (!slot.entry) MakeEmpty(slot);
    CComVariant& held = slot.entry->second;
    // Bytes may be written over the old value only if that owns nothing; an old string would
    // otherwise never be freed.
    if (OwnsNothing(held.vt)) {
      static_cast<VARIANT&>(held) = plain;
    } else {
      held = CComVariant(plain);
    }
    return;
  }
  // Copied before SlotFor, which may move the slot that value refers to.
  CComVariant copy(value);
  Slot& slot = SlotFor(kind);
  slot.pending = false;
  slot.text.Clear();
  if (slot.entry) {
    slot.entry->second = std::move(copy);
  } else {
    slot.entry.emplace(kind, std::move(copy));
  }
}

void CProcessValueMap::SetText(int kind, const char* text, std::size_t length, VARTYPE readAs, LCID locale) {
  Slot& slot = SlotFor(kind);
  // The old value goes at once, while the new one waits as text for the first read.
  slot.entry.reset();
  slot.pending = true;
  slot.readAs = readAs;
  slot.locale = locale;
  slot.text.Assign(text, length);
}

CComVariant CProcessValueMap::Get(int kind) const {
  const VARIANT* v = Find(kind);
  return v != nullptr ? CComVariant(*v) : CComVariant();
}

const VARIANT* CProcessValueMap::Find(int kind) const {
  for (Slot& slot : slots_) {
    if (slot.kind < kind) continue;
    // Kinds ascend, so the first higher one proves that the kind is absent.
    if (slot.kind > kind) break;
    return &Made(slot).second;
  }
  return nullptr;
}

CProcessValueMap::Range CProcessValueMap::Items() const {
  // The iterators read each slot's entry without checking that it exists, so all have to be made
  // first.
  for (Slot& slot : slots_) Made(slot);
  return Range(slots_.data(), slots_.data() + slots_.size());
}

bool CProcessValueMap::Has(int kind, bool nonEmpty) const {
  const VARIANT* v = Find(kind);
  if (v == nullptr) return false;
  // A text whose conversion failed counts as present, but not when nonEmpty is asked for.
  return !nonEmpty || (v->vt != VT_EMPTY && v->vt != VT_NULL);
}

BYTE CProcessValueMap::GetByte(int kind) const {
  const VARIANT* v = Find(kind);
  // The type must match exactly, nothing is converted: a 5 stored as VT_UI4 reads as 0 here.
  return v != nullptr && v->vt == VT_UI1 ? v->bVal : 0;
}

USHORT CProcessValueMap::GetUShort(int kind) const {
  const VARIANT* v = Find(kind);
  return v != nullptr && v->vt == VT_UI2 ? v->uiVal : 0;
}

ULONG CProcessValueMap::GetULong(int kind) const {
  const VARIANT* v = Find(kind);
  return v != nullptr && v->vt == VT_UI4 ? v->ulVal : 0;
}

ULONGLONG CProcessValueMap::GetULongLong(int kind) const {
  const VARIANT* v = Find(kind);
  return v != nullptr && v->vt == VT_UI8 ? v->ullVal : 0;
}

std::u16string CProcessValueMap::GetText(int kind) const {
  const VARIANT* v = Find(kind);
  if (v == nullptr || v->vt != VT_BSTR || v->bstrVal == nullptr) return {};
  // The length comes from the string itself, so zeros inside the text do not cut it short.
  return std::u16string(v->bstrVal, SysStringLen(v->bstrVal));
}

void CTokenGeneric::AddValue(const CTokenValue& value) {
  switch (value.GetAddressing()) {
    case 1:
      by_kind_.Set(value.GetKind(), value.GetValue());
      break;
    case 2:
      if (value.GetValue().vt == VT_UI4) by_name_.Set(value.GetNameAnsi(), value.GetValue().ulVal);
      break;
    default:
      break;
  }
}

void* CTokenGeneric::operator new(std::size_t size) {
  // A derived class of another size bypasses the cache, whose blocks are all exactly this large.
  if (size == sizeof(CTokenGeneric)) {
    if (void* block = TakeTokenBlock()) return block;
  }
  return ::operator new(size);
}

void CTokenGeneric::operator delete(void* block, std::size_t size) noexcept {
  if (block == nullptr) return;
  if (size == sizeof(CTokenGeneric) && KeepTokenBlock(block)) return;
  ::operator delete(block);
}

CTokenGeneric* AsGeneric(CToken* token) {
  // The cheap test for -1 comes first; the cast then turns away another class that reports the
  // same kind.
  if (token == nullptr || token->GetKind() != -1) return nullptr;
  return dynamic_cast<CTokenGeneric*>(token);
}

void CTokenArray::DropTaken() {
  // With 64 of 128 places taken, the 64 waiting tokens move to the front, and first_ must return
  // to 0 to match.
  tokens_.erase(tokens_.begin(), tokens_.begin() + static_cast<std::ptrdiff_t>(first_));
  first_ = 0;
}

}  // namespace kelo::parsers
