/*
 * Assembles menus as plain entry lists: resources are fetched through the context's source, copied
 * entry by entry into the target, and then edited in place by passes that also descend into
 * popups. Popups and sections share the same copying functions, so the unwrapping of a resource's
 * outer popup and the text limit apply to both. Deleting commands can leave separators side by
 * side or at an end, so RemoveRedundantSeparators belongs after DeleteCommand.
 */
#include "frame/menus/dynamic_menu.h"

#include "platform/text/code_page.h"
#include "frame/app/profile_settings.h"
#include "frame/app/resource_library.h"

namespace kelo::menus {
namespace {

using kelo::app::MenuEntry;

// The branded program names, as the application core puts them in.
constexpr UINT kStrAppLongName = 128;
constexpr UINT kStrAppShortName = 57344;

class CBundleMenus final : public IMenuSource {
 public:
  std::optional<kelo::app::MenuResource> GetMenu(UINT id) const override {
    return kelo::app::CResourceLibrary::GetInstance().GetMenu(id);
  }
};

// Copies field by field, children included; a field added to MenuEntry stays at its default in
// built menus until it is copied here too.
MenuEntry CopyEntry(const MenuEntry& source) {
  MenuEntry copy;
  copy.kind = source.kind;
  copy.id = source.id;
  copy.text = source.text.substr(0, kMaxItemText);
  for (const MenuEntry& child : source.entries) copy.entries.push_back(CopyEntry(child));
  return copy;
}

// Walks from the last entry to the first; `drop` is set while nothing but
// separators follows.
void RemoveSeparators(Menu& menu) {
  bool drop = true;
  // Going backwards, an erase moves only entries already visited. With A and B as items, [sep, A,
  // sep, sep, B, sep] loses the last separator and the first of the doubled pair, leaving [sep, A,
  // sep, B] for the check after the loop.
  for (std::size_t i = menu.size(); i-- > 0;) {
    MenuEntry& entry = menu[i];
    if (entry.kind == MenuEntry::kPopup) {
      RemoveSeparators(entry.entries);
    } else if (entry.kind == MenuEntry::kSeparator) {
      if (drop) menu.erase(menu.begin() + static_cast<std::ptrdiff_t>(i));
      drop = true;
    } else {
      drop = false;
    }
  }
  // The loop judges a separator by what follows it, so a leading one survives; one test is enough,
  // as doubled ones are already gone.
  if (!menu.empty() && menu.front().kind == MenuEntry::kSeparator) menu.erase(menu.begin());
}

}  // namespace

const IMenuSource& BundleMenus() {
  // Made on the first call and kept until the program ends, so a MenuContext may hold the
  // reference.
  static const CBundleMenus source;
  return source;
}

MenuConditions MenuConditions::FromProfile(bool protocol_engine, bool scripting_engine) {
  using kelo::app::CProfileSettings;
  MenuConditions conditions;
  conditions.protocol_engine = protocol_engine;
  conditions.scripting_engine = scripting_engine;
  conditions.development_menus = CProfileSettings::GetProfileInt("Development", "Menues", 0);
  conditions.enable_calendar = CProfileSettings::GetProfileInt("Surveillance", "EnableCalendar", 0);
  conditions.enable_razu = CProfileSettings::GetProfileInt("Surveillance", "EnableRazu", 0);
  return conditions;
}

// The target must not be the source or a list inside it, since appending could move the entries
// being read.
void CopyMenuItems(Menu& target, const Menu& source) {
  const Menu* items = &source;
  // Only the first entry is unwrapped, and whatever stands beside it is left out: [popup{Open,
  // Close}, Help] appends Open and Close.
  if (!source.empty() && source.front().kind == MenuEntry::kPopup) items = &source.front().entries;
  for (const MenuEntry& entry : *items) target.push_back(CopyEntry(entry));
}

void AppendMenuResource(const MenuContext& context, Menu& target, UINT resource) {
  if (const auto loaded = context.source.GetMenu(resource)) CopyMenuItems(target, loaded->entries);
}

void RemoveRedundantSeparators(Menu& menu) { RemoveSeparators(menu); }

// Popups are searched but not matched by their own id, and one that loses its last entry stays in
// the menu.
void DeleteCommand(Menu& menu, UINT command) {
  for (std::size_t i = menu.size(); i-- > 0;) {
    MenuEntry& entry = menu[i];
    if (entry.kind == MenuEntry::kPopup)
      DeleteCommand(entry.entries, command);
    else if (entry.kind == MenuEntry::kItem && entry.id == command)
      menu.erase(menu.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void ReplaceOem(Menu& menu) {
  const kelo::app::CResourceLibrary& library = kelo::app::CResourceLibrary::GetInstance();
  const std::pair<std::u16string, std::u16string> names[] = {
      {u"[OEM_APP_LONG]", library.GetString(kStrAppLongName).value_or(u"")},
      {u"[OEM_APP_SHORT]", library.GetString(kStrAppShortName).value_or(u"")}};
  for (MenuEntry& entry : menu) {
    if (entry.kind == MenuEntry::kPopup) {
      ReplaceOem(entry.entries);
      continue;
    }
    // The search is repeated after each replacement, so a mark that occurs twice in a text is
    // replaced twice.
    for (const auto& [mark, name] : names)
      for (std::size_t at; (at = entry.text.find(mark)) != std::u16string::npos;) entry.text.replace(at, mark.size(), name);
  }
}

MenuEntry* CDynamicMenuPopup::AppendPopupFromResource(const MenuContext& context, Menu& target, UINT resource) {
  auto loaded = context.source.GetMenu(resource);
  if (!loaded) return nullptr;
  // Runs before the title is read, so an override can change the title as well as the items.
  OnMenuLoaded(loaded->entries);
  MenuEntry popup;
  popup.kind = MenuEntry::kPopup;
  // An empty resource still yields a popup, without title or entries; null is kept for a missing
  // one.
  if (!loaded->entries.empty()) {
    const MenuEntry& first = loaded->entries.front();
    popup.text = first.text.substr(0, kMaxItemText);
    if (first.kind == MenuEntry::kPopup) CopyMenuItems(popup.entries, first.entries);
  }
  target.push_back(std::move(popup));
  // Points into the target's own storage: use it before anything else is added to that list, as
  // growth may move the entries.
  return &target.back();
}

bool CDynamicMenuPopup::AddSection(const MenuContext& context, Menu& popup, CDynamicMenuSection* section,
                                   bool separate) {
  // An absent section counts as success and adds no separator, so callers can pass optional
  // sections unchecked.
  if (section == nullptr) return true;
  if (separate && !popup.empty()) popup.push_back(MenuEntry{.kind = MenuEntry::kSeparator});
  return section->Build(context, popup);
}

void CDynamicMenuPopup::AddChild(CDynamicMenu* child) {
  // Null is dropped here, so this method never puts an empty pointer into `children_`.
  if (child != nullptr) children_.emplace_back(child);
}

// Items appear in the order of the resource list; a missing resource is passed over and the
// section still reports success.
bool CDynamicMenuSectionResources::Build(const MenuContext& context, Menu& target) {
  for (UINT resource : resources_) AppendMenuResource(context, target, resource);
  return true;
}

}  // namespace kelo::menus
