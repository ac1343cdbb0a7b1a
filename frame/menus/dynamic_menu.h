// The menu builders: menu bars, popups, sections and context menus are not
// stored whole but assembled at each build from small menu resources of the
// language bundle. A bar asks its factories for popups, a popup copies its
// own resource and adds sections, a section appends the items of one or
// more resources. The builders decide only which resources go together, in
// which order, with which separators, and which commands are taken out;
// item texts and command ids are the resources' business.
//
// A menu here is its list of entries (kelo::app::MenuEntry); the window
// layer turns the finished list into toolkit menus (wx_menu.h). Builders
// are short-lived and reference counted; only the built entries outlive
// them. GUI thread only.
#pragma once

#include <optional>
#include <vector>

#include "platform/base/wintypes.h"
#include "platform/corelib/system/managed_object.h"
#include "frame/app/resource_bundle.h"

namespace kelo::menus {

using Menu = std::vector<kelo::app::MenuEntry>;

// At most this many characters of an item text are carried over.
inline constexpr std::size_t kMaxItemText = 255;

// Where menu resources come from: the loaded language and branding bundles,
// or a test's own table.
class IMenuSource {
 public:
  virtual ~IMenuSource() = default;
  virtual std::optional<kelo::app::MenuResource> GetMenu(UINT id) const = 0;
};

// The resource library of the frame.
const IMenuSource& BundleMenus();

// What decides while building whether a popup or section takes part.
struct MenuConditions {
  bool protocol_engine = false;   // the audit-trail engine is there
  bool scripting_engine = false;  // the scripting engine is there
  int development_menus = 0;      // "Development"/"Menues"
  int enable_calendar = 0;        // "Surveillance"/"EnableCalendar"
  int enable_razu = 0;            // "Surveillance"/"EnableRazu"

  // Read from the profile now, beside whether the engines are there.
  static MenuConditions FromProfile(bool protocol_engine, bool scripting_engine);
};

struct MenuContext {
  const IMenuSource& source;
  MenuConditions conditions;
};

// Appends the source's entries to the target; when the source's first
// entry opens a popup, that popup's entries are the source. Popups are
// copied deeply, texts cut to kMaxItemText.
void CopyMenuItems(Menu& target, const Menu& source);
// Appends the items of a resource; a missing resource appends nothing and
// is no failure.
void AppendMenuResource(const MenuContext& context, Menu& target, UINT resource);
// Drops trailing, doubled and leading separators, at every depth.
void RemoveRedundantSeparators(Menu& menu);
// Removes every entry with that command, at every depth.
void DeleteCommand(Menu& menu, UINT command);
// Puts the branded program names into every item text (not popup titles).
void ReplaceOem(Menu& menu);

class CDynamicMenu : public kelo::corelib::CManagedObject {
 public:
  // Adds this element to the target; false when it could not.
  virtual bool Build(const MenuContext& context, Menu& target) = 0;
  // Called with a freshly loaded resource before anything is copied out.
  virtual void OnMenuLoaded(Menu& loaded) {}
};

using CDynamicMenuPtr = kelo::corelib::CManagedObjectPtr<CDynamicMenu>;

class CDynamicMenuSection : public CDynamicMenu {};

class CDynamicMenuPopup : public CDynamicMenu {
 public:
  // Appends a popup titled by the resource's first entry and filled with a
  // copy of that entry's popup; the new popup, or null when the resource is
  // missing.
  kelo::app::MenuEntry* AppendPopupFromResource(const MenuContext& context, Menu& target, UINT resource);
  // A present section, with a separator first when `separate` is set and
  // the popup holds an entry already (even if the section then adds none).
  bool AddSection(const MenuContext& context, Menu& popup, CDynamicMenuSection* section, bool separate);
  void AddChild(CDynamicMenu* child);

 protected:
  std::vector<CDynamicMenuPtr> children_;
};

// A run of items from a fixed list of resources.
class CDynamicMenuSectionResources : public CDynamicMenuSection {
 public:
  explicit CDynamicMenuSectionResources(std::vector<UINT> resources) : resources_(std::move(resources)) {}
  bool Build(const MenuContext& context, Menu& target) override;

 private:
  std::vector<UINT> resources_;
};

class CDynamicMenuBar : public CDynamicMenu {};

// A context menu: its content is appended directly, popups not nested.
class CDynamicMenuContext : public CDynamicMenuPopup {
 public:
  bool Build(const MenuContext& context, Menu& target) override { return BuildContent(context, target); }
  virtual bool BuildContent(const MenuContext& context, Menu& target) = 0;
};

}  // namespace kelo::menus
