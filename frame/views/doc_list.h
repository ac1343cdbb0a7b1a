// The list documents: CDocRecords (the record files of a device or of all
// devices), CDocPdfList (their PDF documents) and CDocCalendar. Bound to
// the database root (a storage without device information) they are root
// lists; the record and PDF lists then turn off the command that lists
// all devices and offer the one that lists one device's, and the other way
// round. The archive opens a folder of record files or PDFs with SetPath.
#pragma once

#include "frame/views/document.h"
#include "frame/views/view_command_ids.h"

namespace kelo::views {

class CDocList : public CDocument {
 public:
  // `device_command` is enabled in a root list, `all_command` in a list
  // of one device; 0 for a list without such commands.
  CDocList(UINT template_id, IViewHost& host, UINT device_command, UINT all_command)
      : CDocument(template_id, host), device_command_(device_command), all_command_(all_command) {}

  bool IsRoot() const { return root_; }
  // Empties the storage and shows the folder (none when empty).
  void SetPath(const CString& folder);

 protected:
  bool HasNameInTitle() const override { return true; }
  void OnStorageAttached() override;
  std::optional<bool> GetDocumentCommandState(UINT command) override;

 private:
  UINT device_command_;
  UINT all_command_;
  bool root_ = false;
};

class CDocRecords : public CDocList {
 public:
  explicit CDocRecords(IViewHost& host)
      : CDocList(kTemplateRecords, host, ID_CMD_DEVICE_RECORDS, ID_CMD_OPEN_RECORDS) {}
};

class CDocPdfList : public CDocList {
 public:
  explicit CDocPdfList(IViewHost& host)
      : CDocList(kTemplatePdfList, host, ID_CMD_DEVICE_PDF_LIST, ID_CMD_OPEN_PDF_LIST) {}
};

class CDocCalendar : public CDocList {
 public:
  explicit CDocCalendar(IViewHost& host) : CDocList(kTemplateCalendar, host, 0, 0) {}
};

}  // namespace kelo::views
