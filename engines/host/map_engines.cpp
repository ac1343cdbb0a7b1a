/*
 * Turns class ids into text keys and holds one counted reference for each engine added.
 */
#include "engines/host/map_engines.h"

#include "platform/com/guid_text.h"

namespace kelo::engines {

std::string CMapEngines::KeyOf(REFCLSID clsid) { return kelo::com::GuidToString(clsid); }

bool CMapEngines::Add(REFCLSID clsid, IEngine* engine) {
  std::string key = KeyOf(clsid);
  if (key.empty() || !engine) return false;
  // An entry already present is left as it is, and second is then false.
  return engines_.emplace(std::move(key), CComPtr<IEngine>(engine)).second;
}

CComPtr<IEngine> CMapEngines::Find(const std::string& key) const {
  auto found = engines_.find(key);
  return found == engines_.end() ? CComPtr<IEngine>() : found->second;
}

}  // namespace kelo::engines
