// CResourceLibrary: the language and branding resources of the frame, read
// from the bundles under a resources folder (lang/<xxx>/ and oem/<name>/,
// installed as share/kelo/). Once loaded, every text the frame library
// loads by id comes from them, the branding bundle answering first; menus
// and form templates are asked of it by id. The loaded language is also the
// process's interface language, in which the other modules answer from
// their own string tables; unloading returns them to their built-in texts.
//
// The reference language "deu" holds every id the program knows; another
// language or a branding may only give texts for those ids. A language is
// named by three lower-case letters, a branding by letters, digits, "_"
// and "-": the names choose folders, so nothing else is taken.
//
// Loading replaces what was loaded before only when both bundles are
// accepted. Thread safe: texts may be asked from any thread.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/base/mutex.h"
#include "platform/base/no_destructor.h"
#include "platform/base/wintypes.h"
#include "frame/app/resource_bundle.h"

namespace kelo::app {

inline constexpr const char* kReferenceLanguage = "deu";

class CResourceLibrary {
 public:
  static CResourceLibrary& GetInstance();

  // An empty branding loads none. False, with the reason, when a name is
  // not valid or a bundle is refused; what was loaded stays.
  bool Load(const std::string& resources_root, const std::string& language, const std::string& branding,
            std::string* error);
  // Back to no bundles: texts by id answer nothing.
  void Unload();

  std::string GetLanguage() const;
  std::optional<std::u16string> GetString(UINT id) const;
  // Copies, so that a later Load cannot pull them away.
  std::optional<MenuResource> GetMenu(UINT id) const;
  std::optional<FormTemplate> GetForm(UINT id) const;

  static bool IsValidLanguageName(const std::string& name);
  static bool IsValidBrandingName(const std::string& name);
  // The language used without a "lang" key: the first of the program's
  // languages whose bundle exists under the root; empty when none does.
  static std::string FindDefaultLanguage(const std::string& resources_root);
  // share/kelo beside the program's folder.
  static std::string InstalledResourcesRoot();

 private:
  friend class kelo::NoDestructor<CResourceLibrary>;
  CResourceLibrary() = default;
  void Attach(const std::string& language);

  mutable kelo::Mutex lock_;
  std::shared_ptr<const CResourceBundle> language_bundle_ KELO_GUARDED_BY(lock_);
  std::shared_ptr<const CResourceBundle> branding_bundle_ KELO_GUARDED_BY(lock_);
  std::string language_ KELO_GUARDED_BY(lock_);
};

}  // namespace kelo::app
