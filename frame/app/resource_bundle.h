// CResourceBundle: the resources of one language or branding folder, read
// from three optional files:
//   strings.txt  one text per line, "id<TAB>text" (UTF-8; "\n", "\t" and
//                "\\" stand for a line feed, a tab and a backslash; empty
//                lines and lines beginning with "#" are skipped);
//   menus.xml    <menus><menu id="n"> with <popup text>, <item id text> and
//                <separator/> inside, nested;
//   forms.xml    <forms><form id="n" title width height> with
//                <control id kind x y width height text/> inside.
// The format is described in resources/README.md.
//
// A bundle is all or nothing: a file that is malformed, too large, not
// UTF-8, or that names an id twice or an id the reference bundle lacks
// refuses the whole bundle, which then holds nothing.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/wintypes.h"

namespace kelo::app {

struct MenuEntry {
  enum Kind { kItem, kPopup, kSeparator };
  Kind kind = kItem;
  UINT id = 0;
  std::u16string text;
  std::vector<MenuEntry> entries;  // of a popup
};

struct MenuResource {
  UINT id = 0;
  std::vector<MenuEntry> entries;
};

struct FormControl {
  UINT id = 0;
  std::string kind;  // "static", "edit", "button", "check", "list", "combo", "group", "control"
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  std::u16string text;
};

struct FormTemplate {
  UINT id = 0;
  std::u16string title;
  int width = 0;
  int height = 0;
  std::vector<FormControl> controls;
};

class CResourceBundle {
 public:
  // Bounds a bundle must keep.
  static constexpr std::size_t kMaxFileBytes = 4 * 1024 * 1024;
  static constexpr std::size_t kMaxTextBytes = 8 * 1024;
  static constexpr UINT kMaxId = 0xFFFF;
  static constexpr std::size_t kMaxEntries = 20000;
  static constexpr int kMaxMenuDepth = 8;
  static constexpr int kMaxCoordinate = 10000;

  // Reads the folder. With a reference, every id must be one the reference
  // has (a string id among its strings, a menu or form id among its menus
  // or forms). False, with the reason, when the bundle is refused; a
  // missing folder is refused too.
  bool Load(const std::string& folder, const CResourceBundle* reference, std::string* error);
  void Clear();

  std::optional<std::u16string> GetString(UINT id) const;
  const MenuResource* GetMenu(UINT id) const;
  const FormTemplate* GetForm(UINT id) const;
  bool HasString(UINT id) const { return strings_.count(id) != 0; }
  std::size_t StringCount() const { return strings_.size(); }

 private:
  std::map<UINT, std::u16string> strings_;
  std::map<UINT, MenuResource> menus_;
  std::map<UINT, FormTemplate> forms_;
};

}  // namespace kelo::app
