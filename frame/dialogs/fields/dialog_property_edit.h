// CDialogPropertyEdit: asks for the definition of a user field or
// routine-test item: its name, an ordered list of values (none or one make
// a text field, two or more a choice field) and whether the field is
// required and asked at release. The caller sets the definition before
// DoModal and reads it back after OK; the dialog stores nothing itself.
//
// OK is offered only for a name that is not blank, and it is refused with
// a message while the name or a value holds characters that the program's
// stored texts (the ANSI code page) cannot hold, so that nothing is stored
// changed behind the user's back.
//
// GUI thread only.
#pragma once

#include <vector>

#include "kits/dialog_kit/dialog_dynamic.h"

class wxListBox;
class wxTextCtrl;

namespace kelo::dialogs {

class CDialogPropertyEdit : public CDialogDynamic {
 public:
  static constexpr int kIdName = 1040;
  static constexpr int kIdValue = 1042;
  static constexpr int kIdValues = 1075;
  static constexpr int kIdAdd = 1077;
  static constexpr int kIdRemove = 1076;
  static constexpr int kIdUp = 1073;
  static constexpr int kIdDown = 1074;
  static constexpr int kIdRequired = 1041;
  static constexpr int kIdClearing = 1059;

  // An empty caption keeps the dialog's own.
  void SetCaption(const CString& caption) { caption_ = caption; }
  void SetFieldName(const CString& name) { name_ = name; }
  const CString& GetFieldName() const { return name_; }
  // Blank entries are not shown.
  void SetValues(std::vector<CString> values) { values_ = std::move(values); }
  const std::vector<CString>& GetValues() const { return values_; }
  void SetRequired(bool required) { required_ = required; }
  bool IsRequired() const { return required_; }
  void SetAtClearing(bool at_clearing) { at_clearing_ = at_clearing; }
  bool IsAtClearing() const { return at_clearing_; }

  wxTextCtrl* GetNameEdit() const;
  wxTextCtrl* GetValueEdit() const;
  wxListBox* GetValueList() const;
  // What the buttons do, also for the tests.
  void AddValue();
  void RemoveValue();
  void MoveValue(int step);

 protected:
  bool BuildTemplate() override;
  bool OnInitControls() override;
  void OnControlCommand(int id, ControlNotification notification) override;
  // Reads the input back; false (the dialog stays open) for input the
  // store cannot hold.
  bool CanCloseWithOk() override;

 private:
  void UpdateButtons();

  CString caption_;
  CString name_;
  std::vector<CString> values_;
  bool required_ = false;
  bool at_clearing_ = false;
};

// The text with blanks at both ends removed.
CString TrimmedText(const CString& text);

}  // namespace kelo::dialogs
