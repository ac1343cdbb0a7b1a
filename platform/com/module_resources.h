// Module handles and the resources compiled into each module: its string
// table and its version information.
//
// A module is a loaded shared object (a plug-in, a library or the program).
// An HINSTANCE is either the handle that loaded it or any address inside it;
// a null HINSTANCE is the program. Each module declares its texts once:
//
//   constexpr kelo::com::StringEntry kStrings[] = {{100, u"Zared parser"}, ...};
//   KELO_STRING_TABLE(kStrings);
//   KELO_MODULE_VERSION(1, 4, 210, 0, u"Kelo", u"Quorvane");
//
// and reads them with kelo::com::LoadString(id). Beside the built-in table a
// module may carry its texts in further languages, each table with the ids
// it words in that language:
//
//   constexpr kelo::com::StringEntry kEnglish[] = {{100, u"Zared parser"}, ...};
//   KELO_STRING_TRANSLATION(kelo::com::kLanguageEnglish, kEnglish);
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/base/hresult.h"
#include "platform/com/export.h"


// Copies text `uID` of the module into lpBuffer, truncated to cchBufferMax - 1
// characters and terminated; answers the characters copied, 0 when the
// module has no such text. With cchBufferMax 0, *lpBuffer receives a
// read-only pointer to the text (not terminated) and the answer is its length.
KELO_COM_API int LoadStringW(HINSTANCE hInstance, UINT uID, LPWSTR lpBuffer, int cchBufferMax);

namespace kelo::com {

struct StringEntry {
  UINT id;
  const char16_t* text;
};

struct ModuleVersion {
  WORD major;
  WORD minor;
  WORD build;
  WORD revision;
  const char16_t* product;
  const char16_t* company;
};

namespace detail {
// One per module: hidden visibility keeps every module's copy its own.
[[gnu::visibility("hidden")]] inline const char module_marker = 0;
}  // namespace detail

// The module whose code calls this.
[[gnu::visibility("hidden")]] inline HINSTANCE CurrentModule() {
  return reinterpret_cast<HINSTANCE>(const_cast<char*>(&detail::module_marker));
}

// The file the module was loaded from, empty when the handle names none.
KELO_COM_API std::string ModulePath(HINSTANCE module);

KELO_COM_API std::optional<std::u16string> LoadModuleString(HINSTANCE module, UINT id);
KELO_COM_API std::optional<ModuleVersion> GetModuleVersion(HINSTANCE module);

[[gnu::visibility("hidden")]] inline std::u16string LoadString(UINT id) {
  return LoadModuleString(CurrentModule(), id).value_or(std::u16string());
}

// Localisation: once a module is set to a language, its texts are asked of
// the loader first (which reads them from that language's resource
// library); ids the loader does not answer come from the built-in table.
using LanguageTextLoader =
    std::function<std::optional<std::u16string>(HINSTANCE module, LANGID language, UINT id)>;
KELO_COM_API void SetLanguageTextLoader(LanguageTextLoader loader);
// Language 0 returns the module to its built-in texts.
KELO_COM_API void SetModuleLanguage(HINSTANCE module, LANGID language);

// The primary languages (the low ten bits of a LANGID) that modules carry
// translations for.
inline constexpr LANGID kLanguageGerman = 0x07;
inline constexpr LANGID kLanguageEnglish = 0x09;

// The process's interface language: every module answers in it where its
// table of that primary language has the id, and with its built-in text
// where not. 0, the start, leaves every module to its built-in texts. A
// module set to a language of its own above asks the loader before both.
KELO_COM_API void SetInterfaceLanguage(LANGID language);
KELO_COM_API LANGID GetInterfaceLanguage();

// Called by the macros below from each module's static initialisers; a
// null table or version takes the registration back. The entries are
// copied; the texts they point to must live as long as the module.
KELO_COM_API void RegisterStringTable(HINSTANCE module, const StringEntry* entries, std::size_t count);
// The module's texts in the primary language of `language`.
KELO_COM_API void RegisterStringTranslation(HINSTANCE module, LANGID language, const StringEntry* entries,
                                            std::size_t count);
KELO_COM_API void RegisterModuleVersion(HINSTANCE module, const ModuleVersion* version);

namespace detail {
class [[gnu::visibility("hidden")]] StringTableRegistrar {
 public:
  StringTableRegistrar(const StringEntry* entries, std::size_t count) {
    RegisterStringTable(CurrentModule(), entries, count);
  }
  ~StringTableRegistrar() { RegisterStringTable(CurrentModule(), nullptr, 0); }
};
class [[gnu::visibility("hidden")]] TranslationRegistrar {
 public:
  TranslationRegistrar(LANGID language, const StringEntry* entries, std::size_t count) : language_(language) {
    RegisterStringTranslation(CurrentModule(), language, entries, count);
  }
  ~TranslationRegistrar() { RegisterStringTranslation(CurrentModule(), language_, nullptr, 0); }

 private:
  LANGID language_;
};
class [[gnu::visibility("hidden")]] VersionRegistrar {
 public:
  explicit VersionRegistrar(const ModuleVersion* version) {
    RegisterModuleVersion(CurrentModule(), version);
  }
  ~VersionRegistrar() { RegisterModuleVersion(CurrentModule(), nullptr); }
};
}  // namespace detail

}  // namespace kelo::com

#define KELO_STRING_TABLE(entries)                                    \
  static ::kelo::com::detail::StringTableRegistrar kelo_string_table_{ \
      entries, sizeof(entries) / sizeof((entries)[0])}

#define KELO_STRING_TRANSLATION_NAME_(line) kelo_string_translation_##line##_
#define KELO_STRING_TRANSLATION_AT_(line, language, entries)                                  \
  static ::kelo::com::detail::TranslationRegistrar KELO_STRING_TRANSLATION_NAME_(line){      \
      language, entries, sizeof(entries) / sizeof((entries)[0])}
#define KELO_STRING_TRANSLATION_LINE_(line, language, entries) KELO_STRING_TRANSLATION_AT_(line, language, entries)
#define KELO_STRING_TRANSLATION(language, entries) KELO_STRING_TRANSLATION_LINE_(__LINE__, language, entries)

#define KELO_MODULE_VERSION(major, minor, build, revision, product, company)     \
  static constexpr ::kelo::com::ModuleVersion kelo_module_version_ = {            \
      major, minor, build, revision, product, company};                          \
  static ::kelo::com::detail::VersionRegistrar kelo_module_version_registrar_{   \
      &kelo_module_version_}
