// The system's menu bars, popups, sections and context menus over the
// builders of dynamic_menu.h, each with the menu resources it combines and
// the conditions under which it takes part.
//
// A bar's Build asks its factories in a fixed order: file, edit (with the
// document popups as its cascading children), view, archive, devices (only
// with bit 0 of "Development"/"Menues"), extras, window, help. A bar fails
// when a present popup's own resource is missing; missing section
// resources are skipped. The branded names are put in after every popup.
#pragma once

#include "frame/menus/dynamic_menu.h"

namespace kelo::menus {

// The popups' own resources.
inline constexpr UINT kMenuPopupFile = 159;
inline constexpr UINT kMenuPopupEdit = 155;
inline constexpr UINT kMenuPopupView = 156;
inline constexpr UINT kMenuPopupArchive = 160;
inline constexpr UINT kMenuPopupDevices = 150;
inline constexpr UINT kMenuPopupExtras = 154;
inline constexpr UINT kMenuPopupWindow = 152;
inline constexpr UINT kMenuPopupHelp = 153;

// The command groups of a file popup's file section, one bit each of its
// file flags.
inline constexpr int kFileGroupClose = 1 << 0;
inline constexpr int kFileGroupSave = 1 << 1;
inline constexpr int kFileGroupSaveAsPdf = 1 << 2;
inline constexpr int kFileGroupSaveAs = 1 << 3;
inline constexpr int kFileGroupListRefresh = 1 << 4;
inline constexpr int kFileGroupListOpen = 1 << 5;
inline constexpr int kFileGroupListPdfDirect = 1 << 6;
// The command groups of its printer section, one bit each of its printer
// flags.
inline constexpr int kPrinterGroupSetup = 1 << 0;
inline constexpr int kPrinterGroupPrint = 1 << 1;

// The commands the devices popup never offers (they belong to the device
// window's selection).
inline constexpr UINT kDevicesPopupRemoved[] = {32789, 32773, 32798, 32860};

class CDynamicMenuPopupResource : public CDynamicMenuPopup {
 public:
  explicit CDynamicMenuPopupResource(UINT resource) : resource_(resource) {}
  bool Build(const MenuContext& context, Menu& target) override;

 protected:
  // The sections in their order; none where a condition leaves one out.
  virtual std::vector<kelo::corelib::CManagedObjectPtr<CDynamicMenuSection>> CreateSections(const MenuContext& context) {
    return {};
  }

 private:
  UINT resource_;
};

// File popup: its file section and printer section by flags (the bits
// choose command groups), then the file list, security and application sections.
class CDynamicMenuPopupFile : public CDynamicMenuPopupResource {
 public:
  CDynamicMenuPopupFile(int file_flags, int printer_flags)
      : CDynamicMenuPopupResource(kMenuPopupFile), file_flags_(file_flags), printer_flags_(printer_flags) {}

  // The resources of a file section and of a printer section by flags.
  static std::vector<UINT> FileSectionResources(int flags);
  static std::vector<UINT> PrinterSectionResources(int flags);

 protected:
  std::vector<kelo::corelib::CManagedObjectPtr<CDynamicMenuSection>> CreateSections(const MenuContext& context) override;

 private:
  int file_flags_;
  int printer_flags_;
};

// Edit popup: its resource, then each child (a document popup) built into it.
class CDynamicMenuPopupEdit : public CDynamicMenuPopupResource {
 public:
  CDynamicMenuPopupEdit() : CDynamicMenuPopupResource(kMenuPopupEdit) {}
  bool Build(const MenuContext& context, Menu& target) override;
};

class CDynamicMenuPopupArchiv : public CDynamicMenuPopupResource {
 public:
  CDynamicMenuPopupArchiv() : CDynamicMenuPopupResource(kMenuPopupArchive) {}

 protected:
  std::vector<kelo::corelib::CManagedObjectPtr<CDynamicMenuSection>> CreateSections(const MenuContext& context) override;
};

class CDynamicMenuPopupDevices : public CDynamicMenuPopupResource {
 public:
  CDynamicMenuPopupDevices() : CDynamicMenuPopupResource(kMenuPopupDevices) {}
  void OnMenuLoaded(Menu& loaded) override;
};

class CDynamicMenuPopupExtras : public CDynamicMenuPopupResource {
 public:
  CDynamicMenuPopupExtras() : CDynamicMenuPopupResource(kMenuPopupExtras) {}

 protected:
  std::vector<kelo::corelib::CManagedObjectPtr<CDynamicMenuSection>> CreateSections(const MenuContext& context) override;
};

class CDynamicMenuPopupWindow : public CDynamicMenuPopupResource {
 public:
  CDynamicMenuPopupWindow() : CDynamicMenuPopupResource(kMenuPopupWindow) {}

 protected:
  std::vector<kelo::corelib::CManagedObjectPtr<CDynamicMenuSection>> CreateSections(const MenuContext& context) override;
};

// The record popup: one cascading popup per resource (147, 151); it
// succeeds when at least one is there.
class CDynamicMenuPopupRecord : public CDynamicMenuPopup {
 public:
  bool Build(const MenuContext& context, Menu& target) override;
};

using CDynamicMenuPopupPtr = kelo::corelib::CManagedObjectPtr<CDynamicMenuPopup>;

class CDynamicMenuBarKelo : public CDynamicMenuBar {
 public:
  bool Build(const MenuContext& context, Menu& target) override;

  virtual CDynamicMenuPopupPtr CreateFilePopup() { return nullptr; }
  virtual CDynamicMenuPopupPtr CreateEditPopup() { return nullptr; }
  virtual CDynamicMenuPopupPtr CreateViewPopup() { return nullptr; }
  virtual CDynamicMenuPopupPtr CreateArchivePopup() { return nullptr; }
  virtual CDynamicMenuPopupPtr CreateRecordPopup() { return nullptr; }
  virtual CDynamicMenuPopupPtr CreateUserPopup() { return nullptr; }
  virtual CDynamicMenuPopupPtr CreateScriptPopup() { return nullptr; }
  virtual CDynamicMenuPopupPtr CreateProtocolPopup() { return nullptr; }
  virtual CDynamicMenuPopupPtr CreateRoutineTestPopup() { return nullptr; }
  virtual CDynamicMenuPopupPtr CreateServiceNotePopup() { return nullptr; }
  virtual CDynamicMenuPopupPtr CreateDevicePopup() { return nullptr; }
  virtual CDynamicMenuPopupPtr CreatePdfListPopup() { return nullptr; }
  virtual CDynamicMenuPopupPtr CreateRecordsPopup() { return nullptr; }
  virtual CDynamicMenuPopupPtr CreateDevicesPopup() { return nullptr; }
  virtual CDynamicMenuPopupPtr CreateExtrasPopup() { return nullptr; }
  virtual CDynamicMenuPopupPtr CreateWindowPopup() { return nullptr; }
  virtual CDynamicMenuPopupPtr CreateHelpPopup() { return nullptr; }

 private:
  // Builds a present popup into the bar, then puts the branded names in.
  static bool AddPopup(const MenuContext& context, Menu& bar, CDynamicMenuPopup* popup);
};

// The main window's bar: no window popup and no document popup.
class CDynamicMenuBarKeloMainFrame : public CDynamicMenuBarKelo {
 public:
  CDynamicMenuPopupPtr CreateFilePopup() override;
  CDynamicMenuPopupPtr CreateEditPopup() override;
  CDynamicMenuPopupPtr CreateViewPopup() override;
  CDynamicMenuPopupPtr CreateArchivePopup() override;
  CDynamicMenuPopupPtr CreateDevicesPopup() override;
  CDynamicMenuPopupPtr CreateExtrasPopup() override;
  CDynamicMenuPopupPtr CreateHelpPopup() override;
};

// The base of every document window's bar: its file popup and the window
// popup.
class CDynamicMenuBarKeloMdiChild : public CDynamicMenuBarKeloMainFrame {
 public:
  CDynamicMenuPopupPtr CreateFilePopup() override;
  CDynamicMenuPopupPtr CreateWindowPopup() override;
};

// A document window's bar: the MDI child bar with its own file-section
// flags (none keeps the base's) and at most one document popup at the end
// of the edit popup, from its resource.
class CDynamicMenuBarKeloDocument : public CDynamicMenuBarKeloMdiChild {
 public:
  enum class DocumentPopup { kNone, kRecord, kUser, kScript, kScriptList, kProtocol, kRoutineTest, kServiceNote,
                             kDevice, kPdfList, kRecords };
  CDynamicMenuBarKeloDocument(std::optional<std::pair<int, int>> file_flags, DocumentPopup popup)
      : file_flags_(file_flags), popup_(popup) {}

  CDynamicMenuPopupPtr CreateFilePopup() override;
  CDynamicMenuPopupPtr CreateRecordPopup() override;
  CDynamicMenuPopupPtr CreateUserPopup() override;
  CDynamicMenuPopupPtr CreateScriptPopup() override;
  CDynamicMenuPopupPtr CreateProtocolPopup() override;
  CDynamicMenuPopupPtr CreateRoutineTestPopup() override;
  CDynamicMenuPopupPtr CreateServiceNotePopup() override;
  CDynamicMenuPopupPtr CreateDevicePopup() override;
  CDynamicMenuPopupPtr CreatePdfListPopup() override;
  CDynamicMenuPopupPtr CreateRecordsPopup() override;

 private:
  CDynamicMenuPopupPtr PopupIf(DocumentPopup kind, UINT resource) const;

  std::optional<std::pair<int, int>> file_flags_;
  DocumentPopup popup_;
};

// The bar of a document template's window; the database window and
// unknown templates get the MDI child bar.
kelo::corelib::CManagedObjectPtr<CDynamicMenuBarKelo> CreateDocumentMenuBar(int template_id);

// The device tree's context menu: the devices popup's items flat, then
// the edit resource's.
class CDynamicMenuContextDevices : public CDynamicMenuContext {
 public:
  bool BuildContent(const MenuContext& context, Menu& target) override;
};

// The record and PDF lists' context menu: the file section of flags 112,
// the list's own items, then the edit resource's.
class CDynamicMenuContextFileList : public CDynamicMenuContext {
 public:
  bool BuildContent(const MenuContext& context, Menu& target) override;
  virtual bool BuildListItems(const MenuContext& context, Menu& target) = 0;
};

class CDynamicMenuContextFileListPdf : public CDynamicMenuContextFileList {
 public:
  bool BuildListItems(const MenuContext& context, Menu& target) override;
};

class CDynamicMenuContextFileListVsf : public CDynamicMenuContextFileList {
 public:
  bool BuildListItems(const MenuContext& context, Menu& target) override;
};

}  // namespace kelo::menus
