// CDialogFileListFilter: the dialog that builds the filter of a record
// list. The caller puts the list's filter into `filter` before and reads
// the chosen one from it after OK; Cancel leaves it as it was. OK keeps
// the dialog open while the control cannot give a filter.
//
// GUI thread only.
#pragma once

#include "frame/dialogs/record_list/dialog_file_list_option.h"
#include "platform/atl/ccomvariant.h"

namespace kelo::dialogs {

inline constexpr UINT kTemplateFileListFilter = 198;
inline constexpr int kIdFileListFilterControl = 1008;

class CDialogFileListFilter : public CDialogFileListOption {
 public:
  CDialogFileListFilter();

  // In: the filter to start from, empty for none. Out: the filter chosen.
  CComVariant filter;

 protected:
  void Start() override;
  void OnOK() override;
};

}  // namespace kelo::dialogs
