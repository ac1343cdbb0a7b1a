/*
 * Lays out a property page at run time and connects it to its sheet. CreateTemplate collects
 * header, body and footer from the Build hooks, stacks them and records the pixel size;
 * CreatePageWindow then turns that template into a panel with live controls, and OnInitDialog
 * attaches the resizing layout. Registered messages posted to the panel come back through
 * OnMessage, which passes them to virtual hooks. The value accessors share Linked to reach the
 * sheet's map, and the apply, wizard and cancel-query handlers test the sheet's busy state before
 * calling the hooks of a derived page.
 */
#include "kits/dialog_kit/property_page_dynamic.h"

#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

#include "platform/corelib/variants/com_safe_array_ext.h"
#include "platform/corelib/variants/map_values.h"
#include "kits/dialog_kit/dialog_ids.h"
#include "kits/dialog_kit/footer_message.h"
#include "kits/dialog_kit/property_sheet_dynamic.h"
#include "kits/dialog_kit/registered_message.h"
#include "kits/dialog_kit/window_styles.h"
#include "platform/oleaut/safearray.h"

namespace kelo::dialogs {

using kelo::corelib::CComSafeArrayExt;
using kelo::corelib::CMapValues;
using kelo::corelib::CKeloStorage;

CPropertyPageDynamic::CPropertyPageDynamic() = default;

CPropertyPageDynamic::~CPropertyPageDynamic() = default;

DialogSize CPropertyPageDynamic::GetPageSize() const {
  return {CDynamicDialogTemplateExt::GetMetric(1), CDynamicDialogTemplateExt::GetMetric(2)};
}

// The mode, the base units and the emptied anchor list must be in place before the Build hooks
// run, since a derived page may measure text with GetUnits and add anchors while building.
// Clearing the anchors keeps a second call from adding them twice.
bool CPropertyPageDynamic::CreateTemplate(bool wizard_mode) {
  wizard_mode_ = wizard_mode;
  units_ = template_.GetBaseUnits();
  anchors_.Clear();
  const int unit = CDynamicDialogTemplateExt::GetMetric(0);
  const DialogSize size = GetPageSize();

  CString group, title;
  if (!wizard_mode) {
    group = texts_.GetText(kTextGroup);
    title = texts_.GetText(kTextTitle, PageMode::kSheet);
  } else {
    title = GetSheetCaption();
    if (title.IsEmpty()) title = texts_.GetText(kTextTitle, PageMode::kWizard);
  }
  // The separator appears only when both parts have text: "Tools" and "Paths" give "Tools::Paths",
  // while one part alone is used as it is. A wizard page never sets the group, so its caption is
  // the title.
  SetCaption(group.IsEmpty() || title.IsEmpty() ? (group.IsEmpty() ? title : group) : group + "::" + title);

  // A sheet leaves a margin of U around the page's controls; a wizard's
  // frame has its own.
  const int width = wizard_mode ? size.cx : size.cx - 2 * unit;
  // With a unit of 4 and a page height of 200, a sheet page gets 192 starting at 4, and a wizard
  // page gets 200 starting at 0.
  const int height = wizard_mode ? size.cy : size.cy - 2 * unit;
  const int origin = wizard_mode ? 0 : unit;

  CControlDefinitions header, body, footer;
  BuildHeader(header, width);
  int header_height = header.GetBounds().cy;
  // The gap of one unit belongs to the header, so a page without one starts its body right at the
  // origin.
  if (!header.IsEmpty()) header_height += unit;
  BuildFooter(footer, width);
  const int footer_height = footer.GetBounds().cy;
  // The body is built last because it gets the height the other two leave: 192 less a header of 20
  // + 4 and a footer of 12 is 156. The clamp keeps the height from going negative when they need
  // more than the page has.
  BuildBody(body, width, std::max(0, height - header_height - footer_height));

  header.Offset(origin, origin);
  body.Offset(origin, origin + header_height);
  // With a page height of 200, a unit of 4 and a footer of 12, the footer starts at 188 in a sheet
  // and at 192 in a wizard. In both cases one unit stays free between body and footer.
  footer.Offset(origin, (wizard_mode ? size.cy + unit : size.cy) - footer_height);
  CControlDefinitions all;
  all.Append(header);
  all.Append(body);
  all.Append(footer);
  if (!template_.AddControls({CString(), GetCaption(), WS_CHILD | WS_DISABLED | WS_CAPTION, size.cx, size.cy}, all)) {
    return false;
  }
  // The page's window holds everything its template places, the footer
  // that a wizard sets below the page's edge as well.
  int right = size.cx, bottom = size.cy;
  // Starting from the page size, the extent can only grow: a wizard footer at 192 with a height of
  // 12 raises the bottom from 200 to 204.
  for (const ControlDefinition& entry : all.GetEntries()) {
    right = std::max(right, entry.x + entry.cx);
    bottom = std::max(bottom, entry.y + entry.cy);
  }
  content_size_ = wxSize(CDynamicDialogTemplateExt::UnitsToPixelsX(right, units_),
                         CDynamicDialogTemplateExt::UnitsToPixelsY(bottom, units_));
  return true;
}

// Until CreateTemplate has succeeded once, the recorded width is 0 and the base class answers.
wxSize CPropertyPageDynamic::GetPreferredSize() const {
  if (content_size_.x > 0) return content_size_;
  return CPropertyPage::GetPreferredSize();
}

// Needs a template built beforehand, otherwise there is no window. The panel belongs to its
// wxWidgets parent, which destroys it.
wxWindow* CPropertyPageDynamic::CreatePageWindow(wxWindow* parent) {
  const DialogTemplate* built = template_.GetTemplate();
  if (!built) return nullptr;
  auto* panel = new wxPanel(parent, wxID_ANY, wxDefaultPosition, GetPreferredSize(), wxTAB_TRAVERSAL);
  panel->SetBackgroundColour(*wxWHITE);
  // Set before the controls are created, because wxWidgets children take over their parent's font
  // at creation and not afterwards.
  panel->SetFont(template_.GetFont());
  // A failure is only remembered here; OnInitDialog reports it by returning false.
  controls_failed_ = FAILED(controls_.Create(panel, *built, units_));
  // This handler and the ones bound below capture the page itself, so the page must outlive the
  // panel.
  BindControlCommands(panel, [this](int id, ControlNotification notification) { OnControlCommand(id, notification); });
  panel->Bind(EVT_KELO_MESSAGE, [this](wxThreadEvent& event) {
    OnMessage(static_cast<UINT>(event.GetId()), event.GetExtraLong());
  });
  panel->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
    layout_.ArrangeLayout();
    event.Skip();
  });
  panel->Bind(wxEVT_SHOW, [this, panel](wxShowEvent& event) {
    // wxEVT_SHOW also arrives on hiding and on each later showing; the flag limits the message to
    // the first one. Posting lets the show event finish before OnFirstShow runs.
    if (event.IsShown() && !first_show_posted_) {
      first_show_posted_ = true;
      PostKeloMessage(panel, RegisteredMessage(kMsgPageFirstShow));
    }
    event.Skip();
  });
  return panel;
}

// The layout needs its parent window before the anchors are applied to it. The session message is
// posted, so a derived OnInitDialog can finish its own work before OnSessionChanged is called.
bool CPropertyPageDynamic::OnInitDialog() {
  if (controls_failed_) return false;
  layout_.SetParent(GetWindow());
  anchors_.Apply(layout_, GetWindow());
  PostKeloMessage(GetWindow(), RegisteredMessage(kMsgSessionChanged));
  return true;
}

// Drops what refers to the dying window but keeps the template and anchors, so the window can be
// created again. Resetting the flag gives the new window its own first-show message.
void CPropertyPageDynamic::OnDestroyWindow() {
  layout_.SetParent(nullptr);
  controls_.Clear();
  first_show_posted_ = false;
}

void CPropertyPageDynamic::OnMessage(UINT message, long parameter) {
  if (message == RegisteredMessage(kMsgSessionChanged)) {
    OnSessionChanged();
  } else if (message == RegisteredMessage(kMsgPageFirstShow)) {
    OnFirstShow();
  } else if (message == RegisteredMessage(kMsgPageNotify)) {
    // The page handles its notification before the sheet hears of it, so the sheet sees the page's
    // updated state.
    OnPageNotify();
    if (owner_) owner_->OnPageNotify(this);
  } else {
    OnKeloMessage(message, parameter);
  }
}

// ---- the sheet's values by page-local id --------------------------------

CMapValues* CPropertyPageDynamic::Linked(int local_id, int* index) const {
  // LinkValue(7, 2) makes local id 2 reach sheet value 7. On a null result the index is left
  // untouched, so callers must test the pointer first.
  auto found = links_.find(local_id);
  if (!owner_ || found == links_.end()) return nullptr;
  *index = found->second;
  return &owner_->GetValues();
}

// The setters answer true as soon as a link exists. The getters pass on the map's own answer, so
// their false can also mean that the map could not deliver the value.
bool CPropertyPageDynamic::SetValue(int local_id, const VARIANT& value) {
  int index = -1;
  CMapValues* values = Linked(local_id, &index);
  if (!values) return false;
  values->SetValue(index, value);
  return true;
}

bool CPropertyPageDynamic::GetValue(int local_id, VARIANT* value) const {
  int index = -1;
  CMapValues* values = Linked(local_id, &index);
  if (!values) return false;
  return values->GetValue(index, value);
}

bool CPropertyPageDynamic::SetString(int local_id, const CString& text) {
  int index = -1;
  CMapValues* values = Linked(local_id, &index);
  if (!values) return false;
  values->SetString(index, text);
  return true;
}

bool CPropertyPageDynamic::GetString(int local_id, CString* text) const {
  int index = -1;
  CMapValues* values = Linked(local_id, &index);
  if (!values) return false;
  return values->GetString(index, text);
}

bool CPropertyPageDynamic::SetULong(int local_id, ULONG value) {
  int index = -1;
  CMapValues* values = Linked(local_id, &index);
  if (!values) return false;
  values->SetULong(index, value);
  return true;
}

bool CPropertyPageDynamic::GetULong(int local_id, ULONG* value) const {
  int index = -1;
  CMapValues* values = Linked(local_id, &index);
  if (!values) return false;
  return values->GetULong(index, value);
}

bool CPropertyPageDynamic::SetDate(int local_id, const COleDateTime& value) {
  int index = -1;
  CMapValues* values = Linked(local_id, &index);
  if (!values) return false;
  values->SetDateTime(index, value);
  return true;
}

bool CPropertyPageDynamic::GetDate(int local_id, COleDateTime* value) const {
  int index = -1;
  CMapValues* values = Linked(local_id, &index);
  if (!values) return false;
  return values->GetDateTime(index, value);
}

bool CPropertyPageDynamic::SetFlag(int local_id, bool value) {
  int index = -1;
  CMapValues* values = Linked(local_id, &index);
  if (!values) return false;
  values->SetBool(index, value);
  return true;
}

bool CPropertyPageDynamic::GetFlag(int local_id, bool* value) const {
  int index = -1;
  CMapValues* values = Linked(local_id, &index);
  if (!values) return false;
  return values->GetBool(index, value);
}

bool CPropertyPageDynamic::SetStorage(int local_id, const CKeloStorage& storage) {
  int index = -1;
  CMapValues* values = Linked(local_id, &index);
  if (!values) return false;
  values->SetDispatch(index, storage.GetDispatch());
  return true;
}

bool CPropertyPageDynamic::GetStorage(int local_id, CKeloStorage* storage) const {
  int index = -1;
  CMapValues* values = Linked(local_id, &index);
  if (!values) return false;
  IDispatch* dispatch = nullptr;
  if (!values->GetDispatch(index, &dispatch)) return false;
  if (storage) *storage = CKeloStorage(dispatch);
  // Gives back the reference obtained from GetDispatch, and only after the storage object has been
  // built from the pointer.
  if (dispatch) dispatch->Release();
  return true;
}

bool CPropertyPageDynamic::SetStringArray(int local_id, const CStringArray& strings) {
  int index = -1;
  CMapValues* values = Linked(local_id, &index);
  if (!values) return false;
  values->SetStringArray(index, strings);
  return true;
}

bool CPropertyPageDynamic::GetStringArray(int local_id, CStringArray* strings) const {
  int index = -1;
  CMapValues* values = Linked(local_id, &index);
  if (!values) return false;
  return values->GetStringArray(index, strings);
}

bool CPropertyPageDynamic::SetBytes(int local_id, const std::vector<BYTE>& bytes) {
  int index = -1;
  CMapValues* values = Linked(local_id, &index);
  if (!values) return false;
  values->SetBytes(index, bytes.data(), static_cast<ULONG>(bytes.size()));
  return true;
}

bool CPropertyPageDynamic::GetBytes(int local_id, std::vector<BYTE>* bytes) const {
  int index = -1;
  CMapValues* values = Linked(local_id, &index);
  if (!values) return false;
  CComVariant value;
  if (!values->GetValue(index, &value)) return false;
  // A null target turns the call into a test for whether the value can be read.
  if (!bytes) return true;
  bytes->clear();
  const ULONG count = CComSafeArrayExt::GetByteCount(value);
  void* data = nullptr;
  // A value without bytes still counts as read and leaves the vector empty. After a successful
  // SafeArrayAccessData the array stays locked until the matching SafeArrayUnaccessData below.
  if (count == 0 || FAILED(SafeArrayAccessData(value.parray, &data))) return true;
  bytes->assign(static_cast<const BYTE*>(data), static_cast<const BYTE*>(data) + count);
  SafeArrayUnaccessData(value.parray);
  return true;
}

// ---- what the page does for itself and asks of its sheet -----------------

void CPropertyPageDynamic::SetFooterMessage(const CString& text) {
  const wxString shown = ToWx(NormaliseFooterMessage(text));
  if (auto* label = GetControlAs<wxStaticText>(kIdFooter)) {
    // SetLabelText escapes ampersands and GetLabelText removes mnemonics, so the two compare plain
    // text. An unchanged message causes no repaint.
    if (label->GetLabelText() != shown) label->SetLabelText(shown);
  } else if (auto* edit = GetControlAs<wxTextCtrl>(kIdFooter)) {
    // ChangeValue, unlike SetValue, sends no text-changed event, so the footer does not look like
    // user input.
    if (edit->GetValue() != shown) edit->ChangeValue(shown);
  }
}

// Only ever sets the mark; a successful OnApply clears it.
void CPropertyPageDynamic::CheckModified() {
  if (IsPageModified()) SetModified(true);
}

// The message is queued and returns through OnMessage after the current handler has ended. Without
// a window nothing is sent.
void CPropertyPageDynamic::NotifyPage() {
  if (GetWindow()) PostKeloMessage(GetWindow(), RegisteredMessage(kMsgPageNotify));
}

void CPropertyPageDynamic::SetBusy(bool busy) {
  if (owner_) owner_->SetBusy(busy);
}

bool CPropertyPageDynamic::IsBusy() const { return owner_ && owner_->IsBusy(); }

void CPropertyPageDynamic::UpdateWizardButtons() {
  if (owner_) owner_->UpdateWizardButtons(this);
}

void CPropertyPageDynamic::FocusDefaultButton() {
  if (owner_ && wizard_mode_) owner_->FocusDefaultButton();
}

CString CPropertyPageDynamic::GetSheetCaption() const { return owner_ ? owner_->GetSheetCaption() : CString(); }

// A wizard's buttons are refreshed before OnActivate runs, so a page that changes its completeness
// there has to call UpdateWizardButtons again. If OnActivate refuses, the base class is not asked.
bool CPropertyPageDynamic::OnSetActive() {
  if (owner_) {
    sheet_size_ = owner_->GetSize();
    owner_->PostSizeEvent();
    if (owner_->IsWizard()) owner_->UpdateWizardButtons(this);
  }
  if (!OnActivate()) return false;
  return CPropertyPage::OnSetActive();
}

// A successful save clears the modified mark and posts the session message to the sheet; a failed
// one brings this page to the front if another is showing. The sheet learns the result in both
// cases, but not when the call is refused as busy.
bool CPropertyPageDynamic::OnApply() {
  if (IsBusy()) return false;
  const bool saved = SavePage();
  if (saved) {
    SetModified(false);
    CPropertyPage::OnApply();
    if (owner_) PostKeloMessage(owner_, RegisteredMessage(kMsgSessionChanged));
  } else if (owner_ && owner_->GetActivePage() != this) {
    owner_->SetActivePage(this);
  }
  if (owner_) owner_->OnPageResult(this, saved);
  return saved;
}

int CPropertyPageDynamic::OnWizardNext() {
  if (IsBusy()) return kPageStay;
  const bool ok = CanGoNext();
  if (owner_) owner_->OnPageResult(this, ok);
  // GoNext answers true when it has already switched the page, so kPageStay then prevents a second
  // move. Only a page that agrees to leave but does not move itself, such as one without a sheet,
  // gets the default move.
  if (ok && !GoNext()) return kPageDefaultMove;
  return kPageStay;
}

// Follows the same scheme as OnWizardNext: the result is reported first, then GoBack decides who
// makes the move.
int CPropertyPageDynamic::OnWizardBack() {
  if (IsBusy()) return kPageStay;
  const bool ok = CanGoBack();
  if (owner_) owner_->OnPageResult(this, ok);
  if (ok && !GoBack()) return kPageDefaultMove;
  return kPageStay;
}

// Reports no page result itself; the default OnFinishPage does so through OnApply, an override
// that bypasses OnApply does not.
bool CPropertyPageDynamic::OnWizardFinish() {
  if (IsBusy()) return false;
  return OnFinishPage();
}

bool CPropertyPageDynamic::OnQueryCancel() {
  if (IsBusy()) {
    // Lets the page react to the wish to cancel, for example by stopping its work, although the
    // cancel itself is refused.
    OnCancelWhileBusy();
    return false;
  }
  return CanCancel() && CPropertyPage::OnQueryCancel();
}

void CPropertyPageDynamic::OnCancel() {
  CPropertyPage::OnCancel();
  if (owner_) owner_->OnPageCancelled(this);
}

bool CPropertyPageDynamic::GoNext() {
  if (!owner_) return false;
  owner_->SetActivePage(owner_->GetNextPage(this));
  return true;
}

bool CPropertyPageDynamic::GoBack() {
  if (!owner_) return false;
  owner_->SetActivePage(owner_->GetPrevPage(this));
  return true;
}

}  // namespace kelo::dialogs
