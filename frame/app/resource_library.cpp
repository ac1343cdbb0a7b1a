/*
 * Reads the reference, language and optional branding bundles, publishes them together under one
 * lock and hooks the result into the frame module's text lookup. Load fills local bundles first,
 * then swaps the three guarded members, then calls Attach, whose callback leads back to GetString.
 * Lookups ask the branding before the language. Unload empties the members and resets the language
 * ids but leaves the callback installed, which then finds no text.
 */
#include "frame/app/resource_library.h"

#include <filesystem>

#include "frame/app/interface_language.h"
#include "frame/app/kelo_app.h"
#include "platform/com/module_resources.h"

namespace kelo::app {
namespace {

// Languages without an entry of the table still get a language id, so the
// module asks the loader.
constexpr LANGID kUnknownLanguage = 0x0400;

// Works only for a to z, which it shifts down by 32: 'd' (100) becomes 'D' (68). Load has checked
// the name before Attach passes it here; other characters would turn into unrelated ones.
std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(c - 'a' + 'A');
  return text;
}

}  // namespace

CResourceLibrary& CResourceLibrary::GetInstance() {
  static kelo::NoDestructor<CResourceLibrary> library;
  return *library;
}

bool CResourceLibrary::IsValidLanguageName(const std::string& name) {
  if (name.size() != 3) return false;
  for (char c : name)
    if (c < 'a' || c > 'z') return false;
  return true;
}

bool CResourceLibrary::IsValidBrandingName(const std::string& name) {
  if (name.empty() || name.size() > 64) return false;
  for (char c : name) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
                       c == '-';
    if (!plain) return false;
  }
  return true;
}

std::string CResourceLibrary::FindDefaultLanguage(const std::string& resources_root) {
  return FirstInstalledLanguage(resources_root);
}

// The qualified name reaches the free function; unqualified, the call would find this member and
// recurse without end.
std::string CResourceLibrary::InstalledResourcesRoot() { return kelo::app::InstalledResourcesRoot(); }

bool CResourceLibrary::Load(const std::string& resources_root, const std::string& language,
                            const std::string& branding, std::string* error) {
  std::string ignored;
  if (error == nullptr) error = &ignored;
  if (!IsValidLanguageName(language)) return (*error = "not a language name", false);
  if (!branding.empty() && !IsValidBrandingName(branding)) return (*error = "not a branding name", false);

  auto reference = std::make_shared<CResourceBundle>();
  // The reference is read even for another language, because its ids are the measure for the other
  // two bundles. For "deu" it doubles as the language bundle and is not read twice.
  if (!reference->Load(resources_root + "/lang/" + kReferenceLanguage, nullptr, error)) return false;
  std::shared_ptr<CResourceBundle> chosen = reference;
  if (language != kReferenceLanguage) {
    chosen = std::make_shared<CResourceBundle>();
    if (!chosen->Load(resources_root + "/lang/" + language, reference.get(), error)) return false;
  }
  std::shared_ptr<CResourceBundle> brand;
  if (!branding.empty()) {
    brand = std::make_shared<CResourceBundle>();
    if (!brand->Load(resources_root + "/oem/" + branding, reference.get(), error)) return false;
  }
  {
    // No member has changed up to here, so each early return keeps the former bundles. An empty
    // branding stores null and thereby drops an earlier one.
    kelo::MutexLock lock(lock_);
    language_bundle_ = chosen;
    branding_bundle_ = brand;
    language_ = language;
  }
  // Runs after the lock is released, since the callback installed there takes lock_ itself through
  // GetString.
  Attach(language);
  return true;
}

void CResourceLibrary::Unload() {
  {
    kelo::MutexLock lock(lock_);
    language_bundle_ = nullptr;
    branding_bundle_ = nullptr;
    language_.clear();
  }
  kelo::com::SetModuleLanguage(kelo::com::CurrentModule(), 0);
  kelo::com::SetInterfaceLanguage(0);
}

void CResourceLibrary::Attach(const std::string& language) {
  const std::string frame_module = kelo::com::ModulePath(kelo::com::CurrentModule());
  kelo::com::SetLanguageTextLoader([frame_module](HINSTANCE module, LANGID, UINT id) -> std::optional<std::u16string> {
    if (kelo::com::ModulePath(module) != frame_module) return std::nullopt;
    return CResourceLibrary::GetInstance().GetString(id);
  });
  const DWORD lcid = CKeloApp::GetLcId(CString(Upper(language).c_str()));
  // An LCID is cut to its low 16 bits, the language id. A zero from GetLcId is replaced for the
  // module only; the interface language below receives the zero.
  kelo::com::SetModuleLanguage(kelo::com::CurrentModule(), lcid ? static_cast<LANGID>(lcid) : kUnknownLanguage);
  // The plug-ins carry their texts in their own tables: the language the
  // frame speaks is theirs too, whoever loaded it.
  kelo::com::SetInterfaceLanguage(static_cast<LANGID>(lcid));
}

std::string CResourceLibrary::GetLanguage() const {
  kelo::MutexLock lock(lock_);
  return language_;
}

std::optional<std::u16string> CResourceLibrary::GetString(UINT id) const {
  std::shared_ptr<const CResourceBundle> language;
  std::shared_ptr<const CResourceBundle> branding;
  {
    // The lock covers just the copying of the pointers. The copies keep both bundles alive during
    // the search, even if Load or Unload replaces them meanwhile.
    kelo::MutexLock lock(lock_);
    language = language_bundle_;
    branding = branding_bundle_;
  }
  if (branding)
    if (auto text = branding->GetString(id)) return text;
  if (language) return language->GetString(id);
  return std::nullopt;
}

std::optional<MenuResource> CResourceLibrary::GetMenu(UINT id) const {
  kelo::MutexLock lock(lock_);
  // The first bundle that has the menu supplies it whole; entries of the two are not merged.
  for (const auto& bundle : {branding_bundle_, language_bundle_})
    if (bundle)
      if (const MenuResource* menu = bundle->GetMenu(id)) return *menu;
  return std::nullopt;
}

std::optional<FormTemplate> CResourceLibrary::GetForm(UINT id) const {
  kelo::MutexLock lock(lock_);
  for (const auto& bundle : {branding_bundle_, language_bundle_})
    if (bundle)
      if (const FormTemplate* form = bundle->GetForm(id)) return *form;
  return std::nullopt;
}

}  // namespace kelo::app
