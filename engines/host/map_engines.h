// CMapEngines: the engines that booted, keyed by the registry text of their
// class id. Keys compare byte by byte, so a walk runs in ascending order of
// those texts.
#pragma once

#include <map>
#include <string>

#include "platform/com/com_ptr.h"
#include "platform/contracts/engine_interfaces.h"

namespace kelo::engines {

class CMapEngines {
 public:
  // The key of a class id: braces, upper-case digits, hyphens.
  static std::string KeyOf(REFCLSID clsid);

  // False for an empty key, a null engine or a key already present (the
  // engine held under it stays).
  bool Add(REFCLSID clsid, IEngine* engine);
  CComPtr<IEngine> Find(const std::string& key) const;
  bool IsEmpty() const { return engines_.empty(); }

  template <class F>
  void ForEach(F&& visit) const {
    for (const auto& [key, engine] : engines_) visit(key, engine.Get());
  }
  void Clear() { engines_.clear(); }

 private:
  std::map<std::string, CComPtr<IEngine>> engines_;
};

}  // namespace kelo::engines
