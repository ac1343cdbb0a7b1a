// CPrinterUser: prints the data sheets (evidences of training) of users in
// one job, in the order they were added, each with as many pages as the
// printer module draws for it. A sheet is a temporary evidence-of-training
// file holding a copy of the user and of the company; it goes when the
// module moves on to the next user. The job is always portrait; its print
// dialog (SetPrintDialog) gets no selection, no page numbers and no
// printing to a file. A user whose copy fails ends the job there.
//
// GUI thread only; see printer.h.
#pragma once

#include <vector>

#include "frame/app_windows/outputs/printer_storage.h"

namespace kelo::app {

class CPrinterUser : public CPrinterStorage {
 public:
  CPrinterUser() = default;
  explicit CPrinterUser(const kelo::corelib::CKeloStorage& user) { AddUser(user); }

  // An invalid storage is passed over.
  void AddUser(const kelo::corelib::CKeloStorage& user);
  size_t GetUserCount() const { return users_.size(); }

  bool OnPreparePrinting(wxWindow* owner, PrintInfo& info) override;
  // The sheet of the user at `index`; empty outside the list.
  kelo::corelib::CKeloStorage GetStorage(ULONG index) override;
  // The module's last page of a user goes on with the next one.
  void OnPageDone(HRESULT result, PrintInfo& info) override;

 private:
  std::vector<kelo::corelib::CKeloStorage> users_;
};

// The evidence-of-training file of a user: a temporary storage of that
// class with a copy of the user, the data of the user's certificate when
// the security engine gives it and, when the user engine has one, a copy
// of the company. Empty when the user cannot be copied.
kelo::corelib::CKeloStorage BuildEvidenceOfTraining(const kelo::corelib::CKeloStorage& user);

}  // namespace kelo::app
