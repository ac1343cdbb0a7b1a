/*
 * Keeps one map of texts per reply block and turns stored texts back into strings and numbers. A
 * root name picks the block, the block picks a map through Slot, and reading, storing and removing
 * all go through that choice. A map exists only from its first Store until Drop, so the readers
 * treat a missing map like a missing value.
 */
#include "parsers/zared_xkm/family_85xx30/values_85xx30.h"

#include <cerrno>
#include <cstdlib>

#include "platform/corelib/storage_client/wrapper_support.h"

namespace kelo::parsers::zared_xkm::family_85xx30 {

using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

struct RootBlock {
  const char* root;
  Block block;
};
// The four Headers roots share one map. kEventItem has no root here, so a caller must name that
// block itself.
constexpr RootBlock kRoots[] = {
    {"KeloDataCycleContent", Block::kCycle},       {"KeloDataGraphicContent", Block::kGraphic},
    {"KeloDataSpuprosContent", Block::kList},      {"KeloDataStateContent", Block::kState},
    {"KeloDataCycleHeaders", Block::kHeaders},     {"KeloDataGraphicHeaders", Block::kHeaders},
    {"KeloDataSpuprosHeaders", Block::kHeaders},   {"KeloDataStateHeaders", Block::kHeaders},
};

}  // namespace

Block BlockOfRoot(const std::string& root) {
  for (const RootBlock& entry : kRoots) {
    if (root == entry.root) return entry.block;
  }
  return Block::kNone;
}

CManagedObjectPtr<CValuesMap>& CValues85xx30::Slot(Block block) {
  switch (block) {
    case Block::kCycle: return cycle_;
    case Block::kGraphic: return graphic_;
    case Block::kList: return list_;
    case Block::kState: return state_;
    case Block::kHeaders: return headers_;
    case Block::kEventItem: return event_item_;
    case Block::kNone: break;
  }
  // Store turns kNone away, so this slot stays empty and Get(kNone) gives null.
  return none_;
}

const CValuesMap* CValues85xx30::Get(Block block) const {
  // The cast keeps the promise of const: Slot only picks a member and creates nothing.
  return const_cast<CValues85xx30*>(this)->Slot(block).Get();
}

bool CValues85xx30::Store(Block block, const std::string& path, const std::string& text) {
  if (block == Block::kNone) return true;
  CManagedObjectPtr<CValuesMap>& map = Slot(block);
  if (!map) map = MakeManaged<CValuesMap>();
  // With 1024 values held, a path already in the map is still let through; only a new path is
  // refused.
  if (map->GetCount() >= kMaxEntries && !map->Has(path.c_str())) return false;
  map->SetValue(path.c_str(), CComVariant(text.c_str()));
  return true;
}

void CValues85xx30::Drop(Block block) { Slot(block).Reset(); }

CComVariant CValues85xx30::Read(Block block, const char* root, const char* member) const {
  const CValuesMap* map = Get(block);
  if (map == nullptr) return CComVariant();
  // Nothing is put between the two parts, so root must end in "|": kCycleRoot with "id" looks up
  // "KeloDataCycleContent|process_data_block|id".
  return map->Lookup((std::string(root) + member).c_str());
}

std::string CValues85xx30::Text(Block block, const char* root, const char* member) const {
  return TextOf(Read(block, root, member));
}

void CValues85xx30::Consume(Block block, const char* path) {
  CManagedObjectPtr<CValuesMap>& map = Slot(block);
  if (map) map->Remove(path);
}

bool CValues85xx30::Has(Block block, const char* path) const {
  const CValuesMap* map = Get(block);
  return map != nullptr && map->Has(path);
}

std::string TextOf(const VARIANT& value) {
  if (value.vt != VT_BSTR) return {};
  return kelo::corelib::AnsiOf(value.bstrVal).GetString();
}

long NumberOf(const std::string& text) {
  errno = 0;
  const long number = std::strtol(text.c_str(), nullptr, 10);
  // A number out of range for long gives 0 too, not the limit strtol returns.
  return errno == 0 ? number : 0;
}

bool ReadsAsNumber(const std::string& text, long& number) {
  if (text.empty()) return false;
  char* end = nullptr;
  errno = 0;
  number = std::strtol(text.c_str(), &end, 10);
  // " 12" passes, since strtol skips leading blanks, but "12 " and "12a" fail. Both still leave 12
  // in number, so use it only after true.
  return errno == 0 && end != text.c_str() && *end == '\0';
}

}  // namespace kelo::parsers::zared_xkm::family_85xx30
