// CPropertyPagePropView: a complex page whose content is the property view
// control (control 200), bound to a storage through a working set.
//
// Options: bit 0 prepares and configures the view at every activation
// instead of once; bit 1 read-only (values are not validated on saving
// and the view gets its read-only gui flag); bit 2 is handed to the
// working set the page makes.
//
// Saving commits the view, validates it (unless read-only), persists it
// and commits the working set; each outcome has a code for which the
// subclass may give a footer message: 4 the view's commit failed, 2 a value
// is invalid, 5 CanCommit refused, 3 saved, 0 nothing to save (no message).
#pragma once

#include "platform/contracts/view_interfaces.h"
#include "kits/dialog_kit/event_sink.h"
#include "kits/dialog_kit/property_page_complex.h"
#include "frame/configurators/page_working_set.h"

namespace kelo::dialogs {

using kelo::configurators::IPageWorkingSet;

class CPropertyPagePropView : public CPropertyPageComplex {
 public:
  static constexpr int kIdView = 200;
  static constexpr UINT kPrepareAtActivation = 0x1;
  static constexpr UINT kReadOnly = 0x2;
  static constexpr UINT kWorkingSetOption = 0x4;
  // The events the page asks the view for.
  static constexpr ULONG kNotifyMask = 576;

  enum SaveResult { kSaveNothing = 0, kSaveInvalid = 2, kSaved = 3, kSaveCommitFailed = 4, kSaveRefused = 5 };

  explicit CPropertyPagePropView(UINT options = 0) : options_(options) {}
  ~CPropertyPagePropView() override;

  // An invalid storage clears the view and answers false; otherwise a
  // working set is made over it (MakeWorkingSet) and bound.
  bool BindStorage(const kelo::corelib::CKeloStorage& storage);
  void BindWorkingSet(kelo::corelib::CManagedObjectPtr<IPageWorkingSet> working_set);
  IPageWorkingSet* GetWorkingSet() const { return working_set_.Get(); }
  bool FocusStorage(const kelo::corelib::CKeloStorage& storage, bool activate);
  bool FocusProperty(const kelo::corelib::CKeloProperty& property, bool activate);
  kelo::corelib::CKeloProperty GetFocusedProperty() const;
  // The nearest storage at or above the focused item whose name occurs in
  // `names`; empty when there is none.
  kelo::corelib::CKeloStorage FindFocusedStorage(const CString& names) const;
  // The extended message box with the page's title as its second text.
  int ShowMessage(const CString& text, UINT type);

  CComPtr<kelo::views::IGuiPropertyView2> GetView() const;
  void SetViewMode(ULONG mode) { view_mode_ = mode; }
  void SetPropertyType(ULONG type) { property_type_ = type; }

 protected:
  // The working set over a storage; none by default, so a page that is to
  // edit a storage through BindStorage gives one.
  virtual kelo::corelib::CManagedObjectPtr<IPageWorkingSet> MakeWorkingSet(const kelo::corelib::CKeloStorage& storage, bool option) {
    return nullptr;
  }
  virtual void OnSelectionChanged() { UpdateControlStates(); }
  virtual bool CanCommit() { return true; }
  virtual bool PrepareView() { return true; }
  // The footer text for a save result; empty for none.
  virtual CString GetResultMessage(int code) { return CString(); }
  // Whether the view's values may be saved: the view validates them (and
  // marks those it refuses).
  virtual bool AreValuesValid(kelo::views::IGuiPropertyView2* view);
  // The label of the value that keeps the page from being saved.
  virtual CString FindRefusedValue(kelo::views::IGuiPropertyView2* view);
  virtual void OnPropertyChanged(ULONG type, const kelo::corelib::CKeloProperty& property) {}

  void BuildContent(CControlDefinitions& list, int width, int height) override;
  bool OnInitDialog() override;
  bool OnActivate() override;
  void OnSessionChanged() override;
  bool IsPageModified() override;
  bool SavePage() override;
  bool CanGoNext() override { return SavePage(); }
  bool OnFinishPage() override { return SavePage(); }
  bool CanCancel() override;
  void OnKeloMessage(UINT message, long parameter) override;
  void OnDestroyWindow() override;

 private:
  void ConfigureView();
  void OnViewEvent(DISPID id, DISPPARAMS* arguments);
  int Save();
  CString NameRefusedValue(int code, const CString& message);

  UINT options_;
  ULONG view_mode_ = kelo::views::pvmListen | kelo::views::pvmLateWrite;
  ULONG property_type_ = 19;
  kelo::corelib::CManagedObjectPtr<IPageWorkingSet> working_set_;
  CComPtr<CEventSink> sink_;
};

}  // namespace kelo::dialogs
