// A language's texts and menu keys as the program reads them: its bundle
// under the build's resources, the branding's names put in place of their
// marks. A window test that finds windows by these texts and presses these
// keys fails where the language's bundle lacks a text or gives a key that
// the program does not take.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <string>
#include <utility>

#include "frame/app/message_ids.h"
#include "frame/app/resource_bundle.h"
#include "frame/app/resource_library.h"
#include "platform/text/code_page.h"

namespace kelo::main::testing {

class Catalogue {
 public:
  // `language` names a folder under lang/ (e.g. "deu"); the bundles are
  // checked against the reference language as the program checks them.
  explicit Catalogue(const std::string& language, const std::string& branding = "kelo") {
    const std::string root = kelo::app::CResourceLibrary::InstalledResourcesRoot();
    std::string error;
    EXPECT_TRUE(reference_.Load(root + "/lang/" + kelo::app::kReferenceLanguage, nullptr, &error)) << error;
    EXPECT_TRUE(language_.Load(root + "/lang/" + language, &reference_, &error)) << language << ": " << error;
    EXPECT_TRUE(branding_.Load(root + "/oem/" + branding, &reference_, &error)) << branding << ": " << error;
  }

  // UTF-8; empty, with a failure, when neither bundle has the id.
  std::string Text(UINT id) const {
    std::optional<std::u16string> text = branding_.GetString(id);
    if (!text) text = language_.GetString(id);
    EXPECT_TRUE(text) << "no text " << id;
    return text ? Branded(*text) : std::string();
  }
  // One of the "\n"-separated fields of a text, as a document template's.
  std::string Field(UINT id, std::size_t field) const {
    std::string text = Text(id);
    for (std::size_t at; field > 0 && (at = text.find('\n')) != std::string::npos; --field) text.erase(0, at + 1);
    return text.substr(0, text.find('\n'));
  }
  // The key that opens the popup of that menu resource: its letter after
  // "&", as xdotool names it.
  std::string TitleKey(UINT menu) const {
    const kelo::app::MenuResource* resource = language_.GetMenu(menu);
    EXPECT_TRUE(resource && !resource->entries.empty()) << "no menu " << menu;
    return resource && !resource->entries.empty() ? Mnemonic(resource->entries.front().text) : std::string();
  }
  // The key of the command's item in the first menu resource that holds it.
  std::string ItemKey(UINT command) const { return Mnemonic(ItemText(command)); }
  // Of the command's item in that menu resource: its key, and its label as
  // the menu shows it, without the key's mark and the shortcut.
  std::string ItemKey(UINT menu, UINT command) const { return Mnemonic(ItemText(menu, command)); }
  std::string ItemLabel(UINT menu, UINT command) const { return Label(ItemText(menu, command)); }
  // The letter of the command's key in that menu resource, lower case; a
  // key of a letter beyond ASCII too, which the language's keyboard bears.
  char16_t ItemLetter(UINT menu, UINT command) const {
    const std::u16string text = ItemText(menu, command);
    const std::size_t at = text.find(u'&');
    char16_t letter = at == std::u16string::npos || at + 1 >= text.size() ? u'\0' : text[at + 1];
    if (letter < 0x80) return static_cast<char16_t>(std::tolower(letter));
    // Latin-1's capitals lie 0x20 below their small letters.
    return letter >= 0xC0 && letter <= 0xDE && letter != 0xD7 ? static_cast<char16_t>(letter + 0x20) : letter;
  }
  // The label of the resource's first popup, as the bar or the popup above
  // shows it.
  std::string TitleLabel(UINT menu) const {
    const kelo::app::MenuResource* resource = language_.GetMenu(menu);
    return resource && !resource->entries.empty() ? Label(resource->entries.front().text) : std::string();
  }
  // The shortcut the item names after its tab ("Ctrl+P"), as xdotool
  // names it ("ctrl+p").
  std::string Shortcut(UINT command) const {
    const std::u16string text = ItemText(command);
    const std::size_t tab = text.find(u'\t');
    EXPECT_NE(tab, std::u16string::npos) << "no shortcut for " << command;
    std::string keys = tab == std::u16string::npos ? std::string() : kelo::text::Utf16ToUtf8(text.substr(tab + 1));
    for (char& letter : keys) letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    return keys;
  }

 private:
  std::string Branded(std::u16string text) const {
    const std::pair<std::u16string, UINT> marks[] = {{u"[OEM_APP_LONG]", kelo::app::kStrAppLongName},
                                                     {u"[OEM_APP_SHORT]", kelo::app::kStrAppShortName}};
    for (const auto& [mark, id] : marks) {
      const std::u16string name = branding_.GetString(id).value_or(u"");
      for (std::size_t at; (at = text.find(mark)) != std::u16string::npos;) text.replace(at, mark.size(), name);
    }
    return kelo::text::Utf16ToUtf8(text);
  }

  std::u16string ItemText(UINT menu, UINT command) const {
    const kelo::app::MenuResource* resource = language_.GetMenu(menu);
    const std::u16string* text = resource ? Find(resource->entries, command) : nullptr;
    EXPECT_TRUE(text) << "no item " << command << " in menu " << menu;
    return text ? *text : std::u16string();
  }
  std::string Label(std::u16string text) const {
    text = text.substr(0, text.find(u'\t'));
    for (std::size_t at; (at = text.find(u'&')) != std::u16string::npos;) text.erase(at, 1);
    return Branded(text);
  }
  std::u16string ItemText(UINT command) const {
    for (UINT menu = 0; menu <= kelo::app::CResourceBundle::kMaxId; ++menu) {
      const kelo::app::MenuResource* resource = language_.GetMenu(menu);
      if (!resource) continue;
      if (const std::u16string* text = Find(resource->entries, command)) return *text;
    }
    ADD_FAILURE() << "no menu item " << command;
    return {};
  }
  static const std::u16string* Find(const std::vector<kelo::app::MenuEntry>& entries, UINT command) {
    for (const kelo::app::MenuEntry& entry : entries) {
      if (entry.kind == kelo::app::MenuEntry::kItem && entry.id == command) return &entry.text;
      if (entry.kind != kelo::app::MenuEntry::kPopup) continue;
      if (const std::u16string* text = Find(entry.entries, command)) return text;
    }
    return nullptr;
  }
  // Only letters and digits of ASCII are keys by their own name.
  static std::string Mnemonic(const std::u16string& text) {
    const std::size_t at = text.find(u'&');
    const char16_t letter = at == std::u16string::npos || at + 1 >= text.size() ? u'\0' : text[at + 1];
    EXPECT_TRUE(letter < 0x80 && std::isalnum(letter)) << "no key in " << kelo::text::Utf16ToUtf8(text);
    return letter < 0x80 && std::isalnum(letter) ? std::string(1, static_cast<char>(std::tolower(letter))) : "";
  }

  kelo::app::CResourceBundle reference_;
  kelo::app::CResourceBundle language_;
  kelo::app::CResourceBundle branding_;
};

}  // namespace kelo::main::testing
