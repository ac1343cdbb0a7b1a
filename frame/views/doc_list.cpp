/*
 * Binds a list document to a database or device storage, or to a plain folder, and turns its two
 * commands on or off by root_.
 */
#include "frame/views/doc_list.h"

namespace kelo::views {

using kelo::corelib::CKeloStorage;

void CDocList::SetPath(const CString& folder) {
  // OnStorageAttached does not run here, so root_ keeps its value.
  SetStorage(CKeloStorage());
  SetPathName(folder);
  SetTitle();
  UpdateAllViews();
}

void CDocList::OnStorageAttached() { root_ = !GetStorage().GetStorage(kClassDeviceInformation).IsValid(); }

std::optional<bool> CDocList::GetDocumentCommandState(UINT command) {
  if (device_command_ != 0 && command == device_command_) return root_;
  if (all_command_ != 0 && command == all_command_) return !root_;
  return CDocument::GetDocumentCommandState(command);
}

}  // namespace kelo::views
