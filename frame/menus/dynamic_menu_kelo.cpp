/*
 * Assembles menu trees by appending menu resources, chosen by window type, to a target menu. A bar
 * asks its virtual factories for new popups at each build; each popup appends its own resource as
 * an entry and then fills that entry with sections. The context menus reuse the same sections and
 * popups, but put the entries directly into the target. Flag words pick the file and printer
 * commands, while the conditions in the context decide on optional sections and on the devices
 * popup. Everything is appended, so the order of the calls is the order the user sees.
 */
#include "frame/menus/dynamic_menu_kelo.h"

#include "frame/app/documents/document_templates.h"

namespace kelo::menus {

using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;
using kelo::corelib::MakeManagedAs;

namespace {

using kelo::app::MenuEntry;
using Sections = std::vector<CManagedObjectPtr<CDynamicMenuSection>>;

// The sections' resources.
constexpr UINT kMenuFileList = 170;
constexpr UINT kMenuSecurity = 203;
constexpr UINT kMenuApplication = 169;
constexpr UINT kMenuProtocol = 187;
constexpr UINT kMenuCalendar = 199;
constexpr UINT kMenuOptions = 182;
constexpr UINT kMenuScripting = 183;
constexpr UINT kMenuFinalizing = 191;
constexpr UINT kMenuShutdown = 207;
constexpr UINT kMenuPassword = 200;
constexpr UINT kMenuMaintenance = 210;
constexpr UINT kMenuMdi = 174;
// This resource and the next are not sections: CDynamicMenuPopupRecord appends each of them as a
// popup of its own.
constexpr UINT kMenuRecordLeft = 147;
constexpr UINT kMenuRecordRight = 151;

// Command group -> resource, in the order the resources are appended.
constexpr std::pair<int, UINT> kFileSectionGroups[] = {
    {kFileGroupClose, 171},     {kFileGroupSaveAs, 189},       {kFileGroupListOpen, 194},
    {kFileGroupSaveAsPdf, 176}, {kFileGroupListRefresh, 193},  {kFileGroupListPdfDirect, 195},
    {kFileGroupSave, 173}};
constexpr std::pair<int, UINT> kPrinterSectionGroups[] = {{kPrinterGroupPrint, 149}, {kPrinterGroupSetup, 172}};

// The flags of the main window's and of the document windows' file popup.
constexpr int kMainFileFlags = kFileGroupClose;
constexpr int kMainPrinterFlags = kPrinterGroupSetup;
// Value 3, which selects resources 171 and 173. Document bars without flags of their own fall back
// to it.
constexpr int kChildFileFlags = kFileGroupClose | kFileGroupSave;
constexpr int kChildPrinterFlags = kPrinterGroupSetup;
// The groups of a list: the list context menus' file section, and a part
// of the list windows' file popup.
constexpr int kListGroups = kFileGroupListRefresh | kFileGroupListOpen | kFileGroupListPdfDirect;
// 16 + 32 + 64 = 112. Close and save are left out, so only resources 194, 193 and 195 come in.
constexpr int kContextFileFlags = kListGroups;

// The file and printer flags of the document windows' own file popups: of
// the lists, of the documents printed without a printer setup, of the
// records and users, and of the scripts.
constexpr std::pair<int, int> kListFilePopup{kFileGroupClose | kFileGroupSave | kListGroups, kPrinterGroupSetup};
// Flags 6 and 2: resources 176 and 173, then 149. Close and the printer setup are absent.
constexpr std::pair<int, int> kPrintedFilePopup{kFileGroupSave | kFileGroupSaveAsPdf, kPrinterGroupPrint};
// Flags 7 and 3: resources 171, 176 and 173, then 149 and 172.
constexpr std::pair<int, int> kRecordFilePopup{kFileGroupClose | kFileGroupSave | kFileGroupSaveAsPdf,
                                               kPrinterGroupSetup | kPrinterGroupPrint};
// Flags 11 and 1: resources 171, 189 and 173, then 172.
constexpr std::pair<int, int> kScriptFilePopup{kFileGroupClose | kFileGroupSave | kFileGroupSaveAs, kPrinterGroupSetup};

// Walks the table and not the bits, so the rows decide the order: flags 6 give 176 before 173,
// although save is the lower bit. Flags 0 give an empty list, and a bit without a row is ignored.
// Moving a row reorders the commands in every menu that selects it.
std::vector<UINT> ResourcesOfGroups(int flags, const std::pair<int, UINT>* begin, const std::pair<int, UINT>* end) {
  std::vector<UINT> resources;
  for (const auto* group = begin; group != end; ++group)
    if ((flags & group->first) != 0) resources.push_back(group->second);
  return resources;
}

// The resources of one section stand together without a separator between them; commands that need
// one belong in separate sections.
CManagedObjectPtr<CDynamicMenuSection> Section(std::vector<UINT> resources) {
  return MakeManagedAs<CDynamicMenuSection, CDynamicMenuSectionResources>(std::move(resources));
}

// Constructs a T but returns it as the base popup, so that all factories share one pointer type.
template <class T, class... Args>
CDynamicMenuPopupPtr Popup(Args&&... args) {
  return MakeManagedAs<CDynamicMenuPopup, T>(std::forward<Args>(args)...);
}

}  // namespace

// The sections go into the entries of the popup just appended, not beside it in the target.
// Without the popup's own resource there is nothing to fill, and the target gets no sections.
bool CDynamicMenuPopupResource::Build(const MenuContext& context, Menu& target) {
  MenuEntry* popup = AppendPopupFromResource(context, target, resource_);
  if (popup == nullptr) return false;
  // AddSection stands to the left of the && below, so a failed section does not keep the later
  // ones from being added; the failure still turns the result false.
  bool built = true;
  // The sections append to the popup's own entries; `popup` stays valid
  // because nothing else is appended to the target meanwhile.
  for (const auto& section : CreateSections(context))
    built = AddSection(context, popup->entries, section.Get(), true) && built;
  return built;
}

// Static, so that CDynamicMenuContextFileList can get the same commands in the same order without
// making a file popup.
std::vector<UINT> CDynamicMenuPopupFile::FileSectionResources(int flags) {
  return ResourcesOfGroups(flags, std::begin(kFileSectionGroups), std::end(kFileSectionGroups));
}

std::vector<UINT> CDynamicMenuPopupFile::PrinterSectionResources(int flags) {
  return ResourcesOfGroups(flags, std::begin(kPrinterSectionGroups), std::end(kPrinterSectionGroups));
}

// Always five sections, whatever the flags. The separators follow the number of sections and not
// their content: a section that adds nothing still brings its separator once the popup has
// entries.
Sections CDynamicMenuPopupFile::CreateSections(const MenuContext&) {
  return {Section(FileSectionResources(file_flags_)), Section(PrinterSectionResources(printer_flags_)),
          Section({kMenuFileList}), Section({kMenuSecurity}), Section({kMenuApplication})};
}

// The base has to run first, because it appends the popup that the children are built into.
bool CDynamicMenuPopupEdit::Build(const MenuContext& context, Menu& target) {
  if (!CDynamicMenuPopupResource::Build(context, target)) return false;
  // The edit popup is the entry appended last, so back() is the right one even when the bar
  // already holds others. The children append to its entries and not to the target, which keeps
  // the reference valid.
  Menu& popup = target.back().entries;
  // The results are dropped: a document popup whose resource is missing is simply absent and does
  // not fail the edit popup or the bar.
  for (const CDynamicMenuPtr& child : children_) child->Build(context, popup);
  return true;
}

// The conditions are read at each build. With neither set, the popup shows just its own resource.
Sections CDynamicMenuPopupArchiv::CreateSections(const MenuContext& context) {
  Sections sections;
  if (context.conditions.protocol_engine) sections.push_back(Section({kMenuProtocol}));
  if (context.conditions.enable_calendar != 0) sections.push_back(Section({kMenuCalendar}));
  return sections;
}

// The separators are tidied after the commands are gone, since a removal can leave them at an edge
// or side by side. For example, 32773, separator, 32772, 32789, separator, 32798 ends up as 32772
// alone.
void CDynamicMenuPopupDevices::OnMenuLoaded(Menu& loaded) {
  for (UINT command : kDevicesPopupRemoved) DeleteCommand(loaded, command);
  RemoveRedundantSeparators(loaded);
}

// Options come first and shutdown, password and maintenance last; the two optional sections go
// between them, so their order holds whichever conditions are set.
Sections CDynamicMenuPopupExtras::CreateSections(const MenuContext& context) {
  Sections sections{Section({kMenuOptions})};
  if (context.conditions.scripting_engine) sections.push_back(Section({kMenuScripting}));
  if (context.conditions.enable_razu != 0) sections.push_back(Section({kMenuFinalizing}));
  sections.push_back(Section({kMenuShutdown}));
  sections.push_back(Section({kMenuPassword}));
  sections.push_back(Section({kMenuMaintenance}));
  return sections;
}

Sections CDynamicMenuPopupWindow::CreateSections(const MenuContext&) { return {Section({kMenuMdi})}; }

// Both appends run before the results are combined. Written as a single || expression, a present
// 147 would keep 151 from being appended.
bool CDynamicMenuPopupRecord::Build(const MenuContext& context, Menu& target) {
  const bool left = AppendPopupFromResource(context, target, kMenuRecordLeft) != nullptr;
  const bool right = AppendPopupFromResource(context, target, kMenuRecordRight) != nullptr;
  return left || right;
}

// A null popup means that the bar has none at this place, which counts as success. The names are
// replaced over the whole bar each time, and a failed popup returns before that step.
bool CDynamicMenuBarKelo::AddPopup(const MenuContext& context, Menu& bar, CDynamicMenuPopup* popup) {
  if (popup != nullptr && !popup->Build(context, bar)) return false;
  ReplaceOem(bar);
  return true;
}

// Stops at the first popup that fails; the popups appended until then stay in the target, so a
// caller has to disregard it on false.
bool CDynamicMenuBarKelo::Build(const MenuContext& context, Menu& target) {
  if (!AddPopup(context, target, CreateFilePopup())) return false;
  // The document popups exist only as children of the edit popup: without one, their factories are
  // not asked.
  if (CDynamicMenuPopupPtr edit = CreateEditPopup()) {
    // The braces call the factories from left to right, which fixes the order of the children. In
    // a document bar at most one of them yields a popup, in the main window's none. The edit popup
    // is new for each build, so children do not pile up.
    for (CDynamicMenuPopupPtr child :
         {CreateRecordPopup(), CreateUserPopup(), CreateScriptPopup(), CreateProtocolPopup(), CreateRoutineTestPopup(),
          CreateServiceNotePopup(), CreateDevicePopup(), CreatePdfListPopup(), CreateRecordsPopup()})
      edit->AddChild(child);
    if (!AddPopup(context, target, edit)) return false;
  } else if (!AddPopup(context, target, nullptr)) {
    return false;
  }
  if (!AddPopup(context, target, CreateViewPopup())) return false;
  if (!AddPopup(context, target, CreateArchivePopup())) return false;
  // Only bit 0 counts: 1 and 3 add the popup, 0 and 2 leave it out without calling the factory.
  if ((context.conditions.development_menus & 1) != 0 && !AddPopup(context, target, CreateDevicesPopup()))
    return false;
  if (!AddPopup(context, target, CreateExtrasPopup())) return false;
  if (!AddPopup(context, target, CreateWindowPopup())) return false;
  return AddPopup(context, target, CreateHelpPopup());
}

// Flags 1 and 1 give the sections 171 and 172.
CDynamicMenuPopupPtr CDynamicMenuBarKeloMainFrame::CreateFilePopup() {
  return Popup<CDynamicMenuPopupFile>(kMainFileFlags, kMainPrinterFlags);
}
CDynamicMenuPopupPtr CDynamicMenuBarKeloMainFrame::CreateEditPopup() { return Popup<CDynamicMenuPopupEdit>(); }
CDynamicMenuPopupPtr CDynamicMenuBarKeloMainFrame::CreateViewPopup() {
  return Popup<CDynamicMenuPopupResource>(kMenuPopupView);
}
CDynamicMenuPopupPtr CDynamicMenuBarKeloMainFrame::CreateArchivePopup() { return Popup<CDynamicMenuPopupArchiv>(); }
CDynamicMenuPopupPtr CDynamicMenuBarKeloMainFrame::CreateDevicesPopup() { return Popup<CDynamicMenuPopupDevices>(); }
CDynamicMenuPopupPtr CDynamicMenuBarKeloMainFrame::CreateExtrasPopup() { return Popup<CDynamicMenuPopupExtras>(); }
CDynamicMenuPopupPtr CDynamicMenuBarKeloMainFrame::CreateHelpPopup() {
  return Popup<CDynamicMenuPopupResource>(kMenuPopupHelp);
}

CDynamicMenuPopupPtr CDynamicMenuBarKeloMdiChild::CreateFilePopup() {
  return Popup<CDynamicMenuPopupFile>(kChildFileFlags, kChildPrinterFlags);
}
CDynamicMenuPopupPtr CDynamicMenuBarKeloMdiChild::CreateWindowPopup() { return Popup<CDynamicMenuPopupWindow>(); }

// What counts is whether flags are present, not their value: a pair of zeros would be used as it
// is and give empty file and printer sections.
CDynamicMenuPopupPtr CDynamicMenuBarKeloDocument::CreateFilePopup() {
  if (!file_flags_) return CDynamicMenuBarKeloMdiChild::CreateFilePopup();
  return Popup<CDynamicMenuPopupFile>(file_flags_->first, file_flags_->second);
}

// Lets each factory below answer for its own kind only, so a single stored value decides which of
// them yields a popup. The record kind takes its two fixed resources and ignores the argument,
// which is why its caller passes 0.
CDynamicMenuPopupPtr CDynamicMenuBarKeloDocument::PopupIf(DocumentPopup kind, UINT resource) const {
  if (popup_ != kind) return nullptr;
  if (kind == DocumentPopup::kRecord) return Popup<CDynamicMenuPopupRecord>();
  return Popup<CDynamicMenuPopupResource>(resource);
}

CDynamicMenuPopupPtr CDynamicMenuBarKeloDocument::CreateRecordPopup() { return PopupIf(DocumentPopup::kRecord, 0); }
CDynamicMenuPopupPtr CDynamicMenuBarKeloDocument::CreateUserPopup() { return PopupIf(DocumentPopup::kUser, 148); }
CDynamicMenuPopupPtr CDynamicMenuBarKeloDocument::CreateScriptPopup() {
  // The script list and the script share this factory and thus the same place in the edit popup,
  // with different resources.
  if (popup_ == DocumentPopup::kScriptList) return Popup<CDynamicMenuPopupResource>(185);
  return PopupIf(DocumentPopup::kScript, 186);
}
CDynamicMenuPopupPtr CDynamicMenuBarKeloDocument::CreateProtocolPopup() {
  return PopupIf(DocumentPopup::kProtocol, 196);
}
CDynamicMenuPopupPtr CDynamicMenuBarKeloDocument::CreateRoutineTestPopup() {
  return PopupIf(DocumentPopup::kRoutineTest, 197);
}
CDynamicMenuPopupPtr CDynamicMenuBarKeloDocument::CreateServiceNotePopup() {
  return PopupIf(DocumentPopup::kServiceNote, 198);
}
CDynamicMenuPopupPtr CDynamicMenuBarKeloDocument::CreateDevicePopup() { return PopupIf(DocumentPopup::kDevice, 188); }
CDynamicMenuPopupPtr CDynamicMenuBarKeloDocument::CreatePdfListPopup() {
  return PopupIf(DocumentPopup::kPdfList, 161);
}
CDynamicMenuPopupPtr CDynamicMenuBarKeloDocument::CreateRecordsPopup() {
  return PopupIf(DocumentPopup::kRecords, 192);
}

// Looks the template up in a fixed table. A new document type needs a row here, and a new kind
// also needs a factory that answers for it. A row without flags and with kNone yields the same
// menus as the fallback bar.
CManagedObjectPtr<CDynamicMenuBarKelo> CreateDocumentMenuBar(int template_id) {
  using Kind = CDynamicMenuBarKeloDocument::DocumentPopup;
  struct Row {
    int template_id;
    std::optional<std::pair<int, int>> file_flags;
    Kind popup;
  };
  static const Row kRows[] = {
      {app::kTemplateCalendar, kListFilePopup, Kind::kNone},
      {app::kTemplateSettings, std::nullopt, Kind::kDevice},
      {app::kTemplatePdfList, kListFilePopup, Kind::kPdfList},
      {app::kTemplateProtocol, kPrintedFilePopup, Kind::kProtocol},
      {app::kTemplateRecord, kRecordFilePopup, Kind::kRecord},
      {app::kTemplateRecords, kListFilePopup, Kind::kRecords},
      {app::kTemplateRoutineTest, kPrintedFilePopup, Kind::kRoutineTest},
      {app::kTemplateScript, kScriptFilePopup, Kind::kScript},
      {app::kTemplateScriptList, std::nullopt, Kind::kScriptList},
      {app::kTemplateServiceNote, kPrintedFilePopup, Kind::kServiceNote},
      {app::kTemplateUser, kRecordFilePopup, Kind::kUser},
      {app::kTemplateValidator, std::nullopt, Kind::kNone},
  };
  // The first matching row wins, so a second row with the same template would have no effect.
  for (const Row& row : kRows)
    if (row.template_id == template_id)
      return MakeManagedAs<CDynamicMenuBarKelo, CDynamicMenuBarKeloDocument>(row.file_flags, row.popup);
  return MakeManagedAs<CDynamicMenuBarKelo, CDynamicMenuBarKeloMdiChild>();
}

// The popup is built into a temporary menu, because its Build appends a titled popup while the
// context menu needs the entries directly.
bool CDynamicMenuContextDevices::BuildContent(const MenuContext& context, Menu& target) {
  Menu temporary;
  CManagedObjectPtr<CDynamicMenuPopupDevices> devices = MakeManaged<CDynamicMenuPopupDevices>();
  if (!devices->Build(context, temporary)) return false;
  // front() exists here, since Build has succeeded only after appending the popup.
  for (MenuEntry& entry : temporary.front().entries) target.push_back(std::move(entry));
  // The edit resource is required: without it the menu fails, though the devices' entries are in
  // the target by then.
  if (!context.source.GetMenu(kMenuPopupEdit)) return false;
  AppendMenuResource(context, target, kMenuPopupEdit);
  return true;
}

// Passes false for the separator, so the file commands, the list's items and the edit commands
// follow each other in one block.
bool CDynamicMenuContextFileList::BuildContent(const MenuContext& context, Menu& target) {
  CManagedObjectPtr<CDynamicMenuSection> files = Section(CDynamicMenuPopupFile::FileSectionResources(kContextFileFlags));
  if (!AddSection(context, target, files.Get(), false)) return false;
  if (!BuildListItems(context, target)) return false;
  AppendMenuResource(context, target, kMenuPopupEdit);
  return true;
}

// The resource is also the PDF list's document popup in the menu bar, so a change to it shows in
// both places.
bool CDynamicMenuContextFileListPdf::BuildListItems(const MenuContext& context, Menu& target) {
  AppendMenuResource(context, target, 161);
  return true;
}

// Shares resource 192 with the records' document popup in the same way.
bool CDynamicMenuContextFileListVsf::BuildListItems(const MenuContext& context, Menu& target) {
  AppendMenuResource(context, target, 192);
  return true;
}

}  // namespace kelo::menus
