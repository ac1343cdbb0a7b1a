// CPropertyPageFile: a complex page on which the user picks a file
// location: a path edit (200) with a browse button (201) in a group box
// (202), and two radio buttons (203 the desktop, 204 the program's base
// folder) in a group box (205) that put the path into those folders.
//
// Page value 2 is the path, page value 1 the string id of the file
// dialog's filter; wizards link them to their sheet values. With mode bit
// 0 the path must name an existing file.
#pragma once

#include "kits/dialog_kit/property_page_complex.h"

namespace kelo::dialogs {

class CPropertyPageFile : public CPropertyPageComplex {
 public:
  static constexpr int kIdPath = 200;
  static constexpr int kIdBrowse = 201;
  static constexpr int kIdPathGroup = 202;
  static constexpr int kIdDesktop = 203;
  static constexpr int kIdBaseFolder = 204;
  static constexpr int kIdFolderGroup = 205;
  static constexpr int kIdNoFolder = 206;  // hidden: checked when the path is in neither folder
  static constexpr int kValueFilter = 1;
  static constexpr int kValuePath = 2;
  static constexpr UINT kMustExist = 0x1;

  explicit CPropertyPageFile(UINT mode = 0) : mode_(mode) {}

  CString GetPath() const;
  void SetPath(const CString& path);

 protected:
  void BuildContent(CControlDefinitions& list, int width, int height) override;
  bool OnInitDialog() override;
  bool SavePage() override;
  bool CanGoNext() override { return SavePage(); }
  bool OnFinishPage() override { return SavePage(); }
  void OnControlCommand(int id, ControlNotification notification) override;

 private:
  void Browse();
  // The path with its folder replaced; name and extension stay.
  void MoveIntoFolder(const CString& folder);
  void ShowFolderChoice();

  UINT mode_;
};

}  // namespace kelo::dialogs
