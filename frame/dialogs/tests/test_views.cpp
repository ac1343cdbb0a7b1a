// View controls for the window tests, under the class ids of the device,
// message and property views, registered only into the tests' own
// registries. Each makes a plain toolkit window and answers its view's
// interface as far as the frame's windows and pages use it:
//   device view    a list of the devices of the bound device list (name,
//                  maker, type), selection, focus, sorting, mode; double
//                  and right clicks fire the view's events
//   message view   a list box; every text written to its stream is a line
//   property view  a list of the bound storage's properties; Commit fails
//                  while its caption is "fail-commit", Validate answers
//                  what its Valid property holds, GetValue what the storage
//                  holds; FireChanged raises OnChanged for the tests
//   report view    the name of the bound section and how often it was
//                  bound, reached through its dispatch only
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/contracts/component_categories.h"
#include "platform/contracts/view_ids.h"
#include "platform/contracts/view_interfaces.h"
#include "platform/corelib/storage_client/kelo_enumerator.h"
#include "platform/corelib/storage_client/kelo_property.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "platform/corelib/variants/com_safe_array_ext.h"
#include "platform/atl/ccombstr.h"
#include "platform/atl/ccomvariant.h"
#include "platform/com/connection_point.h"
#include "platform/com/dispatch_table.h"
#include "platform/com/module.h"
#include "platform/oleaut/variant.h"
#include "frame/dialogs/tests/hosted_control.h"
#include "platform/ui/view_control.h"
#include "store/kelo_store_device.h"
#include "store/kelo_store_device_information.h"

using kelo::store::CKeloStoreDevice;
using kelo::store::CKeloStoreDeviceInformation;

namespace {

using kelo::dialogs::test::HostedControl;
using kelo::storage::sofNoCreate;
using kelo::views::DIID__IGuiDeviceViewEvents;
using kelo::views::DIID__IGuiPropertyViewEvents;
using kelo::views::DISPID_DEVICE_VIEW_ON_DBLCLICK;
using kelo::views::DISPID_DEVICE_VIEW_ON_RIGHTCLICK;
using kelo::views::DISPID_PROPERTY_VIEW_ON_CHANGED;
using kelo::views::IGuiDeviceView2;
using kelo::views::IGuiMessageView2;
using kelo::views::IGuiPropertyView2;
using kelo::views::OLE_COLOR;
using kelo::views::gdvoConnect;
using kelo::views::gdvoDelete;
using kelo::views::gdvoDisconnect;
using kelo::corelib::CComSafeArrayExt;
using kelo::corelib::CComVariantList;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloPropertyEnumerator;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CKeloStorageEnumerator;
using kelo::corelib::CManagedObjectPtr;

// Builds four small controls that show a bound storage, or text written to a stream, in a plain
// toolkit window. MakeContent creates the window and OnWindowGone forgets it, so a null window
// pointer means there is none and has to be tested before use. In the device and property views
// both MakeContent and SetStorage fill the list, so the two may come in either order. Events leave
// through connection points, where Fire sends its own copy of the argument and clears it
// afterwards. The class table at the end joins each class to its identity.
HRESULT Fire(const kelo::com::ConnectionPoint& point, DISPID id, const CComVariant* argument) {
  VARIANT copy;
  VariantInit(&copy);
  if (argument) VariantCopy(&copy, argument);
  DISPPARAMS parameters{argument ? &copy : nullptr, nullptr, argument ? 1u : 0u, 0};
  const HRESULT hr = point.FireInvoke(id, &parameters);
  VariantClear(&copy);
  return hr;
}

// ---- device view ------------------------------------------------------------

class CComTestDeviceView : public ComObject<kelo::com::DispatchImpl<CComTestDeviceView, IGuiDeviceView2>,
                                            HostedControl<CComTestDeviceView>,
                                            kelo::com::ConnectionPointContainerImpl> {
 public:
  // The frame reads and writes the mode by dispatch id; everything else
  // goes through the interfaces.
  static std::span<const kelo::com::DispatchMember<CComTestDeviceView>> DispatchMembers() {
    using S = CComTestDeviceView;
    // Both entries share the name and the id 1; the flags for put and get tell them apart. The
    // table is static because the returned span points into it.
    static const kelo::com::DispatchMember<S> members[] = {
        {u"Mode", 1, DISPATCH_PROPERTYPUT, {VT_UI4}, [](S& s, kelo::com::DispatchCall& c) { return s.put_Mode(c[0].ulVal); }},
        {u"Mode", 1, DISPATCH_PROPERTYGET, {},
         [](S& s, kelo::com::DispatchCall& c) {
           // The type is set first, then get_Mode writes straight into the variant's ulVal, the
           // field that VT_UI4 selects.
           c.result->vt = VT_UI4;
           return s.get_Mode(&c.result->ulVal);
         }},
    };
    return members;
  }
  // events_ is declared at the end of the class but is constructed before this body runs, so its
  // address can be handed over here.
  CComTestDeviceView() { AddConnectionPoint(&events_); }

  wxWindow* MakeContent(wxWindow* parent) {
    // Columns exist only in report mode, so the style is needed for the three that follow.
    list_ = new wxListCtrl(parent, 201, wxDefaultPosition, wxDefaultSize, wxLC_REPORT);
    list_->AppendColumn("Device", wxLIST_FORMAT_LEFT, 160);
    list_->AppendColumn("Maker", wxLIST_FORMAT_LEFT, 100);
    list_->AppendColumn("Type", wxLIST_FORMAT_LEFT, 120);
    list_->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) {
      CComVariant item;
      // Without a focused row there is no device to name, and the double click is not passed on.
      if (SUCCEEDED(GetFocusedItem(&item))) Fire(events_, DISPID_DEVICE_VIEW_ON_DBLCLICK, &item);
    });
    list_->Bind(wxEVT_LIST_ITEM_RIGHT_CLICK, [this](wxListEvent&) {
      CComVariant item;
      // The result is not looked at: with no focused row the event still goes out, carrying an
      // empty variant, so a handler must be ready for one.
      GetFocusedItem(&item);
      Fire(events_, DISPID_DEVICE_VIEW_ON_RIGHTCLICK, &item);
    });
    // A storage bound before the window existed has left no rows yet; this call brings them in.
    Fill();
    return list_;
  }
  void OnWindowGone() { list_ = nullptr; }

  // The setters in this group accept a value and drop it, and the getters answer fixed values:
  // after put_Enabled(FALSE), get_Enabled still answers TRUE. Only the mode is kept.
  HRESULT put_LocaleID(ULONG) override { return S_OK; }
  HRESULT get_LocaleID(ULONG* id) override { return Out(id, 0); }
  HRESULT put_BackColor(OLE_COLOR) override { return S_OK; }
  HRESULT get_BackColor(OLE_COLOR* colour) override { return Out(colour, 0); }
  HRESULT put_Enabled(BOOL) override { return S_OK; }
  HRESULT get_Enabled(BOOL* enabled) override { return Out(enabled, TRUE); }
  HRESULT put_TabStop(BOOL) override { return S_OK; }
  HRESULT get_TabStop(BOOL* tab_stop) override { return Out(tab_stop, TRUE); }
  HRESULT put_Caption(BSTR) override { return S_OK; }
  HRESULT get_Caption(BSTR* caption) override { return Out(caption, nullptr); }
  HRESULT put_BorderVisible(BOOL) override { return S_OK; }
  HRESULT get_BorderVisible(BOOL* visible) override { return Out(visible, TRUE); }
  HRESULT get_Mode(ULONG* mode) override { return Out(mode, mode_); }
  HRESULT put_Mode(ULONG mode) override {
    mode_ = mode;
    return S_OK;
  }
  // Binding replaces the rows at once. An invalid storage leaves an empty list, because Fill
  // clears before it looks at the storage.
  HRESULT SetStorage(IDispatch* storage) override {
    storage_ = CKeloStorage(storage);
    Fill();
    return S_OK;
  }
  // Reads nothing again; it only tells whether the window is there. New children of the storage
  // show up after the next SetStorage.
  HRESULT Refresh() override { return list_ ? S_OK : E_FAIL; }
  HRESULT GetFocusedItem(VARIANT* item) override {
    if (!list_ || !item) return E_FAIL;
    // Starting from -1 searches from the first row on, and -1 comes back when no row has the
    // focus.
    const long row = list_->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED);
    if (row < 0 || static_cast<size_t>(row) >= rows_.size()) return E_FAIL;
    // Detach moves the variant out, so the caller owns the reference to the device and has to
    // clear it.
    return CComVariant(rows_[static_cast<size_t>(row)].GetDispatch()).Detach(item);
  }
  HRESULT GetSelectedItems(VARIANT* items) override {
    if (!list_ || !items) return E_FAIL;
    CComVariantList selected;
    // Each search starts after the row found last. With rows 0 and 2 of three selected, row takes
    // the values 0 and 2, and then -1 ends the loop.
    for (long row = list_->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row >= 0;
         row = list_->GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED)) {
      selected.Add(CComVariant(rows_[static_cast<size_t>(row)].GetDispatch()));
    }
    // An empty selection is a failure here, not an empty array, whereas GetSelectedCount answers
    // S_OK and 0 for it.
    if (selected.GetSize() == 0) return E_FAIL;
    return CComSafeArrayExt::FromVariantArray(selected, items) ? S_OK : E_FAIL;
  }
  HRESULT GetSelectedCount(ULONG* count) override {
    if (!list_ || !count) return E_FAIL;
    *count = static_cast<ULONG>(list_->GetSelectedItemCount());
    return S_OK;
  }
  // Asks whether a row of the list carries the focus mark, not whether the window has the
  // keyboard. A yes is -1, the value of VARIANT_TRUE, so callers should test for non-zero rather
  // than compare with TRUE.
  HRESULT IsFocused(BOOL* focused) override {
    if (!list_ || !focused) return E_FAIL;
    *focused = list_->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED) >= 0 ? -1 : 0;
    return S_OK;
  }
  // The answer depends only on whether something is selected: the three operations together or 0,
  // whatever state the devices are in.
  HRESULT GetPossibleOperations(ULONG* operations) override {
    if (!list_ || !operations) return E_FAIL;
    *operations = list_->GetSelectedItemCount() > 0 ? (gdvoConnect | gdvoDisconnect | gdvoDelete) : 0;
    return S_OK;
  }
  // The rows keep the storage's order. Sorting the list itself would also mean reordering rows_,
  // since a row number is used as an index into it.
  HRESULT Sort(ULONG sorting) override {
    if (!list_) return E_FAIL;
    sorting_ = sorting;
    return S_OK;
  }
  HRESULT SelectAll() override {
    if (!list_) return E_FAIL;
    // The flag is given twice, as the new state and as the mask, so the focus mark of a row stays
    // as it was.
    for (long row = 0; row < list_->GetItemCount(); ++row) list_->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    return S_OK;
  }
  HRESULT SetRegistry(VARIANT registry) override { return registry.vt == VT_BSTR ? S_OK : E_FAIL; }

 private:
  // Checks the pointer and converts the value to the type of the target, so that 0, TRUE and
  // nullptr can serve the different getters. A null pointer gives E_POINTER; the methods that also
  // need the window answer E_FAIL for it.
  template <class T, class V>
  static HRESULT Out(T* out, V value) {
    if (!out) return E_POINTER;
    *out = static_cast<T>(value);
    return S_OK;
  }

  // Keeps list and rows_ in step: the device shown in row n is rows_[n]. GetFocusedItem and
  // GetSelectedItems rely on this, so a change that adds or removes a row must do it in both.
  void Fill() {
    // Cleared even without a window, so that no device of an earlier storage stays behind.
    rows_.clear();
    if (!list_) return;
    list_->DeleteAllItems();
    if (!storage_.IsValid()) return;
    CKeloStorageEnumerator children(storage_.GetStorageEnumerator());
    for (CKeloStorage device = children.GetFirst(); device.IsValid(); device = children.GetNext()) {
      // Other children are skipped before anything is added, so row numbers count devices only: a
      // child of another kind followed by two devices gives rows 0 and 1.
      if (!CKeloStoreDevice::IsKindOf(device)) continue;
      CKeloStoreDevice store(device);
      CManagedObjectPtr<CKeloStoreDeviceInformation> information = store.GetDeviceInformation(false, false);
      // A device without information still gets a row, with an empty name, and is selectable like
      // the others. Inserting at the item count appends it.
      const long row = list_->InsertItem(list_->GetItemCount(),
                                         information ? wxString(information->GetDeviceName().GetString()) : wxString());
      if (information) {
        list_->SetItem(row, 1, wxString(information->GetCompany().GetString()));
        list_->SetItem(row, 2, wxString(information->GetType().GetString()));
      }
      // Added for each inserted row, with or without information; otherwise the later rows would
      // answer the wrong device.
      rows_.push_back(device);
    }
  }

  kelo::com::ConnectionPoint events_{this, DIID__IGuiDeviceViewEvents};
  wxListCtrl* list_ = nullptr;
  CKeloStorage storage_;
  std::vector<CKeloStorage> rows_;
  ULONG mode_ = 0;
  ULONG sorting_ = 0;
};

// ---- message view -----------------------------------------------------------

class CComTestMessageView
    : public ComObject<kelo::com::DispatchImpl<CComTestMessageView, IGuiMessageView2>, IStream,
                       HostedControl<CComTestMessageView>> {
 public:
  // The frame hides the border by dispatch id.
  static std::span<const kelo::com::DispatchMember<CComTestMessageView>> DispatchMembers() {
    using S = CComTestMessageView;
    static const kelo::com::DispatchMember<S> members[] = {
        {u"BorderVisible", -519, DISPATCH_PROPERTYPUT, {VT_I4},
         [](S& s, kelo::com::DispatchCall& c) { return s.put_BorderVisible(c[0].lVal); }},
    };
    return members;
  }
  wxWindow* MakeContent(wxWindow* parent) {
    lines_ = new wxListBox(parent, 4711);
    return lines_;
  }
  void OnWindowGone() { lines_ = nullptr; }

  HRESULT put_LocaleID(ULONG) override { return S_OK; }
  // The getters that answer E_NOTIMPL leave the caller's variable untouched, so its value must not
  // be used after the call.
  HRESULT get_LocaleID(ULONG*) override { return E_NOTIMPL; }
  HRESULT put_BackColor(OLE_COLOR) override { return S_OK; }
  HRESULT get_BackColor(OLE_COLOR*) override { return E_NOTIMPL; }
  HRESULT put_ForeColor(OLE_COLOR) override { return S_OK; }
  HRESULT get_ForeColor(OLE_COLOR*) override { return E_NOTIMPL; }
  HRESULT put_Enabled(BOOL) override { return S_OK; }
  HRESULT get_Enabled(BOOL*) override { return E_NOTIMPL; }
  HRESULT get_Window(LONG*) override { return E_NOTIMPL; }
  HRESULT put_TabStop(BOOL) override { return S_OK; }
  HRESULT get_TabStop(BOOL*) override { return E_NOTIMPL; }
  HRESULT put_Caption(BSTR) override { return S_OK; }
  HRESULT get_Caption(BSTR*) override { return E_NOTIMPL; }
  // The value is kept exactly as given and read back by get_BorderVisible; the list box itself
  // does not change.
  HRESULT put_BorderVisible(BOOL visible) override {
    border_visible_ = visible;
    return S_OK;
  }
  HRESULT get_BorderVisible(BOOL* visible) override {
    if (!visible) return E_POINTER;
    *visible = border_visible_;
    return S_OK;
  }
  HRESULT SetLog(VARIANT log) override { return log.vt == VT_BSTR ? S_OK : E_FAIL; }

  // Text goes one way only. Success with a count of 0 is how a stream reports its end, so a reader
  // stops at once; the buffer is not touched.
  HRESULT Read(void*, ULONG, ULONG* read) override {
    if (read) *read = 0;
    return S_OK;
  }
  HRESULT Write(const void* data, ULONG size, ULONG* written) override {
    // Set before the window is tested: without a list box the text is dropped and the call
    // succeeds, and only the count of 0 shows it.
    if (written) *written = 0;
    if (!lines_) return S_OK;
    const char* text = static_cast<const char*>(data);
    // One closing zero byte is left out of the line: five bytes "Done" plus zero show four
    // characters. Testing size first keeps an empty write from reading before the buffer. Each
    // call makes one entry, so a text sent in two writes becomes two.
    lines_->Append(wxString::FromUTF8(text, size && text[size - 1] == '\0' ? size - 1 : size));
    // The full size is reported, with the zero byte if there was one, so that a writer comparing
    // the counts sees a complete write.
    if (written) *written = size;
    return S_OK;
  }
  HRESULT Seek(LARGE_INTEGER, DWORD, ULARGE_INTEGER*) override { return E_NOTIMPL; }
  // The requested size is ignored: whatever it is, the list is emptied, so this serves to clear
  // the log and not to shorten it.
  HRESULT SetSize(ULARGE_INTEGER) override {
    if (lines_) lines_->Clear();
    return S_OK;
  }
  HRESULT CopyTo(IStream*, ULARGE_INTEGER, ULARGE_INTEGER*, ULARGE_INTEGER*) override { return E_NOTIMPL; }
  HRESULT Commit(DWORD) override { return E_NOTIMPL; }
  HRESULT Revert() override { return E_NOTIMPL; }
  HRESULT LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return E_NOTIMPL; }
  HRESULT UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return E_NOTIMPL; }
  HRESULT Stat(STATSTG*, DWORD) override { return E_NOTIMPL; }
  HRESULT Clone(IStream**) override { return E_NOTIMPL; }

 private:
  wxListBox* lines_ = nullptr;
  BOOL border_visible_ = TRUE;
};

// ---- property view ----------------------------------------------------------

class CComTestPropertyView : public ComObject<kelo::com::DispatchImpl<CComTestPropertyView, IGuiPropertyView2>,
                                              HostedControl<CComTestPropertyView>,
                                              kelo::com::ConnectionPointContainerImpl> {
 public:
  // The tests play the user: FireChanged(type, item) raises OnChanged as an
  // edit in the view would.
  static std::span<const kelo::com::DispatchMember<CComTestPropertyView>> DispatchMembers() {
    static const kelo::com::DispatchMember<CComTestPropertyView> members[] = {
        {u"FireChanged", 100, DISPATCH_METHOD, {VT_UI4, VT_VARIANT},
         [](CComTestPropertyView& view, kelo::com::DispatchCall& call) {
           return view.FireChanged(call[0].ulVal, call[1]);
         }},
        // The accessories set so far, "property=kind" joined by blanks.
        {u"Accessories", 101, DISPATCH_METHOD, {},
         [](CComTestPropertyView& view, kelo::com::DispatchCall& call) {
           call.result->vt = VT_BSTR;
           // The caller receives the string and frees it; Detach keeps the temporary from doing so
           // first.
           call.result->bstrVal = CComBSTR(view.accessories_.c_str()).Detach();
           return S_OK;
         }},
    };
    return members;
  }
  HRESULT FireChanged(ULONG type, const VARIANT& item) {
    // OnChanged's arguments travel last first: the item, then the type.
    VARIANT arguments[2];
    // VariantCopy clears its target before it writes, so the target has to be a valid empty
    // variant and not whatever was on the stack.
    VariantInit(&arguments[0]);
    VariantInit(&arguments[1]);
    VariantCopy(&arguments[0], &item);
    arguments[1].vt = VT_UI4;
    arguments[1].ulVal = type;
    DISPPARAMS parameters{arguments, nullptr, 2, 0};
    const HRESULT hr = events_.FireInvoke(DISPID_PROPERTY_VIEW_ON_CHANGED, &parameters);
    // Only the copied item can own memory or a reference; the number in the second variant needs
    // no clearing.
    VariantClear(&arguments[0]);
    return hr;
  }
  CComTestPropertyView() { AddConnectionPoint(&events_); }

  wxWindow* MakeContent(wxWindow* parent) {
    rows_ = new wxListBox(parent, 201);
    // Shows the storage that may have been bound before there was a window.
    Fill();
    return rows_;
  }
  void OnWindowGone() { rows_ = nullptr; }

  HRESULT put_LocaleID(ULONG) override { return S_OK; }
  HRESULT get_LocaleID(ULONG*) override { return E_NOTIMPL; }
  HRESULT put_BackColor(OLE_COLOR) override { return S_OK; }
  HRESULT get_BackColor(OLE_COLOR*) override { return E_NOTIMPL; }
  HRESULT put_Enabled(BOOL) override { return S_OK; }
  HRESULT get_Enabled(BOOL*) override { return E_NOTIMPL; }
  HRESULT put_TabStop(BOOL) override { return S_OK; }
  HRESULT get_TabStop(BOOL*) override { return E_NOTIMPL; }
  // The caption works as a switch for Commit and is not shown. Another text or a null caption
  // turns the failure off again.
  HRESULT put_Caption(BSTR caption) override {
    fail_commit_ = caption && CString(caption) == "fail-commit";
    return S_OK;
  }
  HRESULT get_Caption(BSTR*) override { return E_NOTIMPL; }
  HRESULT put_BorderVisible(BOOL) override { return S_OK; }
  HRESULT get_BorderVisible(BOOL*) override { return E_NOTIMPL; }
  // Any non-zero value becomes true, and each reader gives it its own form: after put_Valid(-1),
  // get_Valid answers 1 and Validate answers VARIANT_TRUE, which is -1.
  HRESULT put_Valid(BOOL valid) override {
    valid_ = valid != 0;
    return S_OK;
  }
  HRESULT get_Valid(BOOL* valid) override {
    if (valid) *valid = valid_;
    return S_OK;
  }
  HRESULT SetStorage(IDispatch* storage) override {
    storage_ = CKeloStorage(storage);
    Fill();
    return S_OK;
  }
  HRESULT get_Expanded(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT put_Expanded(VARIANT_BOOL) override { return S_OK; }
  HRESULT SetMode(ULONG mode) override {
    mode_ = mode;
    return S_OK;
  }
  HRESULT GetMode(ULONG* mode) override {
    if (mode) *mode = mode_;
    return S_OK;
  }
  HRESULT SetPropertyType(ULONG) override { return S_OK; }
  HRESULT GetPropertyType(ULONG*) override { return E_NOTIMPL; }
  HRESULT StartTracking() override { return S_OK; }
  HRESULT StopTracking(VARIANT_BOOL) override { return S_OK; }
  // S_OK only says that the check ran; the verdict is in valid. The first argument is not written,
  // so it keeps what the caller put there.
  HRESULT Validate(ULONG*, VARIANT_BOOL* valid) override {
    if (valid) *valid = valid_ ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  }
  HRESULT Commit() override { return fail_commit_ ? E_FAIL : S_OK; }
  HRESULT Revert() override { return S_OK; }
  // No row is ever reported as focused, and the variant is left as it came.
  HRESULT GetFocusedItem(VARIANT*) override { return E_FAIL; }
  HRESULT SetFocusedItem(VARIANT, VARIANT_BOOL) override { return S_OK; }
  HRESULT Highlight(VARIANT, ULONG*) override { return S_OK; }
  HRESULT Expand(VARIANT, VARIANT_BOOL) override { return S_OK; }
  HRESULT SetAccessory(VARIANT, VARIANT property, VARIANT kind) override {
    // Copies are converted, so the caller's variants keep their types and a number may come in any
    // form that converts to VT_UI4.
    CComVariant id(property), value(kind);
    // Both conversions come before the text is touched, so a refused call leaves no half entry.
    if (FAILED(id.ChangeType(VT_UI4)) || FAILED(value.ChangeType(VT_UI4))) return E_INVALIDARG;
    if (!accessories_.empty()) accessories_ += " ";
    // Calls with 5 and 2, then 7 and 1, give "5=2 7=1". Setting a property again adds a second
    // entry and does not replace the first.
    accessories_ += std::to_string(id.ulVal) + "=" + std::to_string(value.ulVal);
    return S_OK;
  }
  HRESULT SetGui(ULONG) override { return S_OK; }
  HRESULT GetGui(ULONG*) override { return E_NOTIMPL; }
  HRESULT SetNotifyMask(ULONG) override { return S_OK; }
  HRESULT Persist(ULONG) override { return S_OK; }
  HRESULT Refresh(ULONG) override { return S_OK; }
  HRESULT SetRegistry(VARIANT) override { return S_OK; }
  HRESULT IsDirty(VARIANT* dirty) override {
    if (!dirty) return E_POINTER;
    // Overwrites without freeing, so the caller has to pass a variant that holds nothing.
    VariantInit(dirty);
    dirty->vt = VT_BOOL;
    dirty->boolVal = VARIANT_FALSE;
    return S_OK;
  }
  // The property's value as its storage holds it; the property comes as
  // its dispatch, as the view answers it.
  HRESULT GetValue(VARIANT, VARIANT property, VARIANT, VARIANT* value) override {
    if (!value) return E_POINTER;
    // The type is tested first because pdispVal shares its memory with the other values and means
    // something only under VT_DISPATCH.
    if (property.vt != VT_DISPATCH || !property.pdispVal) return E_FAIL;
    const CComVariant held = CKeloProperty(property).GetValue();
    // The target may come uninitialised, and VariantCopy would otherwise try to clear it. The copy
    // is needed because held frees its own value on return.
    VariantInit(value);
    return VariantCopy(value, &held);
  }
  HRESULT SetColor(ULONG, ULONG) override { return S_OK; }

 private:
  // Here rows_ is the list box itself, with no second list beside it, so without a window there is
  // nothing to reset. Each row reads as name, colon and the text from Build.
  void Fill() {
    if (!rows_) return;
    rows_->Clear();
    if (!storage_.IsValid()) return;
    CKeloPropertyEnumerator properties(storage_.GetPropertyEnumerator());
    for (CKeloProperty property = properties.GetFirst(); property.IsValid(); property = properties.GetNext())
      rows_->Append(wxString(property.GetName().GetString()) + ": " + wxString(property.Build().GetString()));
  }

  kelo::com::ConnectionPoint events_{this, DIID__IGuiPropertyViewEvents};
  wxListBox* rows_ = nullptr;
  CKeloStorage storage_;
  ULONG mode_ = 0;
  bool valid_ = true;
  bool fail_commit_ = false;
  // Collects over the whole life of the object; binding another storage does not empty it.
  std::string accessories_;
};

// ---- report view ------------------------------------------------------------

// The report view's automation face as far as the record sheet calls it
// (by name, through its dispatch).
struct ITestReportView : IDispatch {
  KELO_IID(0x165F44F3, 0x4B06, 0x40A2, 0xA3, 0x9C, 0x14, 0x4F, 0x9E, 0x5C, 0x41, 0xB4);
  using Base = IDispatch;
  virtual HRESULT SetStorage(IDispatch* storage) = 0;
};

// Shows the name of the section it is bound to and how often it was bound:
// "StreamData 1"; "-" once it lets go. Registered under the report view's
// class id ({6631DAAC-2132-4AF3-9F2C-CD1AB5AD8928}).
class CComTestReportView : public ComObject<kelo::com::DispatchImpl<CComTestReportView, ITestReportView>,
                                            HostedControl<CComTestReportView>> {
 public:
  static std::span<const kelo::com::DispatchMember<CComTestReportView>> DispatchMembers() {
    static const kelo::com::DispatchMember<CComTestReportView> members[] = {
        {u"SetStorage", 1, DISPATCH_METHOD, {VT_DISPATCH},
         [](CComTestReportView& view, kelo::com::DispatchCall& call) { return view.SetStorage(call[0].pdispVal); }},
    };
    return members;
  }
  wxWindow* MakeContent(wxWindow* parent) {
    // The text starts empty and stays so until the next SetStorage; a binding made before the
    // window existed is not shown later.
    text_ = new wxStaticText(parent, 4712, "");
    return text_;
  }
  void OnWindowGone() { text_ = nullptr; }

  HRESULT SetStorage(IDispatch* storage) override {
    const CKeloStorage section(storage);
    // Counts each call, also one that lets go or comes without a window. Binding StreamData,
    // letting go and binding it again shows "StreamData 1", "-" and "StreamData 3".
    ++binds_;
    if (text_) text_->SetLabel(section.IsValid() ? wxString(section.GetName().GetString()) << " " << binds_ : "-");
    return S_OK;
  }

 private:
  wxStaticText* text_ = nullptr;
  int binds_ = 0;
};

inline constexpr CLSID CLSID_TestReportView = {0x6631DAAC, 0x2132, 0x4AF3, {0x9F, 0x2C, 0xCD, 0x1A, 0xB5, 0xAD, 0x89, 0x28}};
// Holds the address of the class id above, which therefore has to be a constant at namespace scope
// and not a temporary.
inline constexpr kelo::ClassIdentity kTestReportView = {&CLSID_TestReportView, "Quorvane.Kelo.Gui.View.Report.1",
                                                        "Quorvane.Kelo.Gui.View.Report", "Report view of the window tests"};

constexpr CATID kCategories[] = {kelo::storage::CATID_KeloComponent};

// Turns an identity into a class table entry that creates T. The class id is copied, but the texts
// and the categories stay pointers, so they must live as long as the table. Being constexpr, it
// lets the table be built at compile time.
template <class T>
constexpr kelo::com::ClassInfo ClassOf(const kelo::ClassIdentity& identity) {
  return {.clsid = *identity.clsid,
          .prog_id = identity.prog_id,
          .version_independent_prog_id = identity.version_independent_prog_id,
          .description = identity.description,
          .threading_model = "Both",
          .categories = kCategories,
          .category_count = std::size(kCategories),
          .type_library = nullptr,
          .create = kelo::com::CreateComponent<T>};
}

// The pairing here decides which control a class id creates. Two swapped classes would still
// compile, as ClassOf does not check that T fits the identity.
constexpr kelo::com::ClassInfo kClasses[] = {
    ClassOf<CComTestDeviceView>(kelo::views::kDeviceView),
    ClassOf<CComTestMessageView>(kelo::views::kMessageView),
    ClassOf<CComTestPropertyView>(kelo::views::kPropertyView),
    ClassOf<CComTestReportView>(kTestReportView),
};

}  // namespace

KELO_DECLARE_MODULE(kClasses);
