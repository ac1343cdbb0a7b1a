#include "frame/menus/dynamic_menu_kelo.h"

namespace kelo::menus {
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
constexpr UINT kMenuRecordLeft = 147;
constexpr UINT kMenuRecordRight = 151;

// Flag bit -> resource, in the order the resources are appended.
constexpr std::pair<int, UINT> kFileSectionBits[] = {{0, 171}, {3, 189}, {5, 194}, {2, 176},
                                                     {4, 193}, {6, 195}, {1, 173}};
constexpr std::pair<int, UINT> kPrinterSectionBits[] = {{1, 149}, {0, 172}};

// The flags of the main window's and of the document windows' file popup.
constexpr int kMainFileFlags = 1;
constexpr int kMainPrinterFlags = 1;
constexpr int kChildFileFlags = 3;
constexpr int kChildPrinterFlags = 1;
// The list context menus' file section.
constexpr int kContextFileFlags = 112;

std::vector<UINT> ResourcesOfBits(int flags, const std::pair<int, UINT>* begin, const std::pair<int, UINT>* end) {
  std::vector<UINT> resources;
  for (const auto* bit = begin; bit != end; ++bit)
    if ((flags >> bit->first) & 1) resources.push_back(bit->second);
  return resources;
}

CManagedObjectPtr<CDynamicMenuSection> Section(std::vector<UINT> resources) {
  return CManagedObjectPtr<CDynamicMenuSection>(new CDynamicMenuSectionResources(std::move(resources)));
}

template <class T, class... Args>
CDynamicMenuPopupPtr Popup(Args&&... args) {
  return CDynamicMenuPopupPtr(new T(std::forward<Args>(args)...));
}

}  // namespace

bool CDynamicMenuPopupResource::Build(const MenuContext& context, Menu& target) {
  MenuEntry* popup = AppendPopupFromResource(context, target, resource_);
  if (popup == nullptr) return false;
  bool built = true;
  // The sections append to the popup's own entries; `popup` stays valid
  // because nothing else is appended to the target meanwhile.
  for (const auto& section : CreateSections(context))
    built = AddSection(context, popup->entries, section.Get(), true) && built;
  return built;
}

std::vector<UINT> CDynamicMenuPopupFile::FileSectionResources(int flags) {
  return ResourcesOfBits(flags, std::begin(kFileSectionBits), std::end(kFileSectionBits));
}

std::vector<UINT> CDynamicMenuPopupFile::PrinterSectionResources(int flags) {
  return ResourcesOfBits(flags, std::begin(kPrinterSectionBits), std::end(kPrinterSectionBits));
}

Sections CDynamicMenuPopupFile::CreateSections(const MenuContext&) {
  return {Section(FileSectionResources(file_flags_)), Section(PrinterSectionResources(printer_flags_)),
          Section({kMenuFileList}), Section({kMenuSecurity}), Section({kMenuApplication})};
}

bool CDynamicMenuPopupEdit::Build(const MenuContext& context, Menu& target) {
  if (!CDynamicMenuPopupResource::Build(context, target)) return false;
  Menu& popup = target.back().entries;
  for (const CDynamicMenuPtr& child : children_) child->Build(context, popup);
  return true;
}

Sections CDynamicMenuPopupArchiv::CreateSections(const MenuContext& context) {
  Sections sections;
  if (context.conditions.protocol_engine) sections.push_back(Section({kMenuProtocol}));
  if (context.conditions.enable_calendar != 0) sections.push_back(Section({kMenuCalendar}));
  return sections;
}

void CDynamicMenuPopupDevices::OnMenuLoaded(Menu& loaded) {
  for (UINT command : kDevicesPopupRemoved) DeleteCommand(loaded, command);
  RemoveRedundantSeparators(loaded);
}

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

bool CDynamicMenuPopupRecord::Build(const MenuContext& context, Menu& target) {
  const bool left = AppendPopupFromResource(context, target, kMenuRecordLeft) != nullptr;
  const bool right = AppendPopupFromResource(context, target, kMenuRecordRight) != nullptr;
  return left || right;
}

bool CDynamicMenuBarKelo::AddPopup(const MenuContext& context, Menu& bar, CDynamicMenuPopup* popup) {
  if (popup != nullptr && !popup->Build(context, bar)) return false;
  ReplaceOem(bar);
  return true;
}

bool CDynamicMenuBarKelo::Build(const MenuContext& context, Menu& target) {
  if (!AddPopup(context, target, CreateFilePopup())) return false;
  if (CDynamicMenuPopupPtr edit = CreateEditPopup()) {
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
  if ((context.conditions.development_menus & 1) != 0 && !AddPopup(context, target, CreateDevicesPopup()))
    return false;
  if (!AddPopup(context, target, CreateExtrasPopup())) return false;
  if (!AddPopup(context, target, CreateWindowPopup())) return false;
  return AddPopup(context, target, CreateHelpPopup());
}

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

CDynamicMenuPopupPtr CDynamicMenuBarKeloDocument::CreateFilePopup() {
  if (!file_flags_) return CDynamicMenuBarKeloMdiChild::CreateFilePopup();
  return Popup<CDynamicMenuPopupFile>(file_flags_->first, file_flags_->second);
}

CDynamicMenuPopupPtr CDynamicMenuBarKeloDocument::PopupIf(DocumentPopup kind, UINT resource) const {
  if (popup_ != kind) return nullptr;
  if (kind == DocumentPopup::kRecord) return Popup<CDynamicMenuPopupRecord>();
  return Popup<CDynamicMenuPopupResource>(resource);
}

CDynamicMenuPopupPtr CDynamicMenuBarKeloDocument::CreateRecordPopup() { return PopupIf(DocumentPopup::kRecord, 0); }
CDynamicMenuPopupPtr CDynamicMenuBarKeloDocument::CreateUserPopup() { return PopupIf(DocumentPopup::kUser, 148); }
CDynamicMenuPopupPtr CDynamicMenuBarKeloDocument::CreateScriptPopup() {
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

CManagedObjectPtr<CDynamicMenuBarKelo> CreateDocumentMenuBar(int template_id) {
  using Kind = CDynamicMenuBarKeloDocument::DocumentPopup;
  struct Row {
    int template_id;
    std::optional<std::pair<int, int>> file_flags;
    Kind popup;
  };
  static const Row kRows[] = {
      {146, std::pair{115, 1}, Kind::kNone},       {131, std::nullopt, Kind::kDevice},
      {138, std::pair{115, 1}, Kind::kPdfList},    {142, std::pair{6, 2}, Kind::kProtocol},
      {130, std::pair{7, 3}, Kind::kRecord},       {137, std::pair{115, 1}, Kind::kRecords},
      {144, std::pair{6, 2}, Kind::kRoutineTest},  {140, std::pair{11, 1}, Kind::kScript},
      {141, std::nullopt, Kind::kScriptList},      {145, std::pair{6, 2}, Kind::kServiceNote},
      {139, std::pair{7, 3}, Kind::kUser},         {143, std::nullopt, Kind::kNone},
  };
  for (const Row& row : kRows)
    if (row.template_id == template_id)
      return CManagedObjectPtr<CDynamicMenuBarKelo>(new CDynamicMenuBarKeloDocument(row.file_flags, row.popup));
  return CManagedObjectPtr<CDynamicMenuBarKelo>(new CDynamicMenuBarKeloMdiChild);
}

bool CDynamicMenuContextDevices::BuildContent(const MenuContext& context, Menu& target) {
  Menu temporary;
  CManagedObjectPtr<CDynamicMenuPopupDevices> devices(new CDynamicMenuPopupDevices);
  if (!devices->Build(context, temporary)) return false;
  for (MenuEntry& entry : temporary.front().entries) target.push_back(std::move(entry));
  if (!context.source.GetMenu(kMenuPopupEdit)) return false;
  AppendMenuResource(context, target, kMenuPopupEdit);
  return true;
}

bool CDynamicMenuContextFileList::BuildContent(const MenuContext& context, Menu& target) {
  CManagedObjectPtr<CDynamicMenuSection> files = Section(CDynamicMenuPopupFile::FileSectionResources(kContextFileFlags));
  if (!AddSection(context, target, files.Get(), false)) return false;
  if (!BuildListItems(context, target)) return false;
  AppendMenuResource(context, target, kMenuPopupEdit);
  return true;
}

bool CDynamicMenuContextFileListPdf::BuildListItems(const MenuContext& context, Menu& target) {
  AppendMenuResource(context, target, 161);
  return true;
}

bool CDynamicMenuContextFileListVsf::BuildListItems(const MenuContext& context, Menu& target) {
  AppendMenuResource(context, target, 192);
  return true;
}

}  // namespace kelo::menus
