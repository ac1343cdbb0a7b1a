/*
 * Keeps VARIANT copies under text keys and treats a null key as absent. Prefix extraction relies
 * on the map's byte order, so another key comparison would break it.
 */
#include "parsers/value_maps/values_map.h"

#include <cstring>

namespace kelo::parsers {

using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

bool CValuesMap::SetValue(const char* key, const VARIANT& value) {
  if (key == nullptr) return false;
  entries_[key] = value;
  return true;
}

CComVariant CValuesMap::Lookup(const char* key) const {
  if (key == nullptr) return {};
  auto it = entries_.find(key);
  return it == entries_.end() ? CComVariant() : it->second;
}

bool CValuesMap::Has(const char* key) const { return key != nullptr && entries_.count(key) != 0; }

void CValuesMap::Remove(const char* key) {
  if (key != nullptr) entries_.erase(key);
}

std::string CValuesMap::GetKey(const char* key) const {
  if (key == nullptr) return entries_.empty() ? std::string() : entries_.begin()->first;
  auto it = entries_.find(key);
  return it == entries_.end() ? std::string() : it->first;
}

CManagedObjectPtr<CValuesMap> CValuesMap::ExtractPrefix(const char* prefix) const {
  if (prefix == nullptr) return {};
  const std::string head(prefix);
  CManagedObjectPtr<CValuesMap> extracted;
  // The keys that begin with the prefix stand together from the first key
  // not below it, in byte order.
  for (auto it = entries_.lower_bound(head); it != entries_.end(); ++it) {
    // Because of that order, the first key without the prefix ends the run.
    if (it->first.compare(0, head.size(), head) != 0) break;
    // Made at the first match, before the length is looked at, so a key equal to the prefix gives
    // an empty map instead of null.
    if (!extracted) extracted = MakeManaged<CValuesMap>();
    // Under the prefix "Cycle|" the key "Cycle|End" is stored as "End"; distinct keys keep
    // distinct rests, so no entry is lost.
    if (it->first.size() > head.size()) extracted->entries_.emplace(it->first.substr(head.size()), it->second);
  }
  return extracted;
}

}  // namespace kelo::parsers
