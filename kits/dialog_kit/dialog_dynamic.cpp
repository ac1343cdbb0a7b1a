/*
 * Runs a dialog whose controls come from a template built anew for each run. Prepare must come
 * before the base class's DoModal or CreateModeless, because CreateDialogWindow reads the template
 * and units it leaves behind. On the first run the controls are made with the window; on later
 * runs Prepare replaces them in the existing one. OnInitDialog then applies the anchors and
 * reports any failure to make the controls.
 */
#include "kits/dialog_kit/dialog_dynamic.h"

#include <algorithm>

#include "kits/dialog_kit/dialog_ids.h"
#include "kits/dialog_kit/window_styles.h"

namespace kelo::dialogs {

bool CDialogDynamic::Prepare() {
  // AddStandardButtons appends anchors, so those of an earlier run must go first.
  anchors_.Clear();
  // Needed before the template is built, since button texts are measured in these units.
  units_ = template_.GetBaseUnits();
  if (!BuildTemplate() || !template_.GetTemplate()) return false;
  // EnsureWindow does not call CreateDialogWindow for an existing window, so its contents are
  // rebuilt here.
  if (HasWindow()) {
    controls_.Clear();
    GetLayout().RemoveAll();
    DestroyChildren();
    SetTitle(ToWx(template_.GetTemplate()->caption));
    SetClientSize(CDynamicDialogTemplateExt::UnitsToPixelsX(template_.GetTemplate()->cx, units_),
                  CDynamicDialogTemplateExt::UnitsToPixelsY(template_.GetTemplate()->cy, units_));
    MakeControls();
  }
  return true;
}

int CDialogDynamic::DoModal(wxWindow* parent) {
  if (!Prepare()) return -1;
  return CDialogResizable::DoModal(parent);
}

bool CDialogDynamic::CreateModeless(wxWindow* parent) {
  if (!Prepare()) return false;
  return CDialogResizable::CreateModeless(parent);
}

bool CDialogDynamic::CreateDialogWindow(wxWindow* parent) {
  const DialogTemplate* built = template_.GetTemplate();
  if (!built) return false;
  if (!Create(OwnerOf(parent), wxID_ANY, ToWx(built->caption), wxDefaultPosition, wxDefaultSize,
              wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)) {
    return false;
  }
  // Set before the controls are made, so that they can inherit it.
  SetFont(template_.GetFont());
  SetClientSize(CDynamicDialogTemplateExt::UnitsToPixelsX(built->cx, units_),
                CDynamicDialogTemplateExt::UnitsToPixelsY(built->cy, units_));
  // A failure does not stop the window: controls_failed_ keeps it, and OnInitDialog then returns
  // false, which makes DoModal give -1.
  MakeControls();
  return true;
}

bool CDialogDynamic::MakeControls() {
  controls_failed_ = FAILED(controls_.Create(this, *template_.GetTemplate(), units_));
  return !controls_failed_;
}

bool CDialogDynamic::OnInitDialog() {
  if (controls_failed_) return false;
  GetLayout().SetParent(this);
  anchors_.Apply(GetLayout(), this);
  InitResizable();
  // With embedded views, the focus goes to the first child that is visible, enabled and willing to
  // take it.
  if (controls_.HasEmbedded()) {
    for (wxWindow* child : GetChildren()) {
      if (child->IsShown() && child->IsEnabled() && child->CanAcceptFocus()) {
        child->SetFocus();
        break;
      }
    }
  }
  if (!OnInitControls()) return false;
  // Posted, not sent: the layout runs from the event queue once this method has returned.
  PostSizeEvent();
  return true;
}

void CDialogDynamic::OnOK() {
  if (CanCloseWithOk()) EndDialog(IDOK);
}

// Works in two passes: the first finds one size that fits every chosen text, the second places the
// buttons from (0, 0). Buttons not asked for leave no gap.
void CDialogDynamic::AddStandardButtons(CControlDefinitions& list, UINT flags) {
  struct Standard {
    UINT flag;
    int id;
    UINT text;
    DWORD style;
  };
  const Standard standards[] = {
      {kButtonOk, IDOK, kTextOk, BS_DEFPUSHBUTTON},
      {kButtonCancel, IDCANCEL, kTextCancel, BS_PUSHBUTTON},
      {kButtonHelp, IDHELP, kTextHelp, BS_PUSHBUTTON},
  };
  const int unit = CDynamicDialogTemplateExt::GetMetric(0);
  DialogSize size;
  for (const Standard& standard : standards) {
    if (!(flags & standard.flag)) continue;
    const DialogSize measured =
        template_.MeasureText(LoadDialogText(standard.text), units_, kMeasureMultiLine | kMeasurePadding);
    size = CDynamicDialogTemplateExt::Max(size, {RoundUpToUnit(measured.cx, unit), RoundUpToUnit(measured.cy, unit)});
  }
  // Extra width only; the height stays as measured.
  size.cx += unit;
  const bool row = (flags & kButtonsInRow) != 0;
  int x = 0, y = 0;
  for (const Standard& standard : standards) {
    if (!(flags & standard.flag)) continue;
    list.Add(standard.text, WS_VISIBLE | WS_TABSTOP | standard.style, x, y, size.cx, size.cy, standard.id,
             kClassButton);
    if (!(flags & kButtonsUnanchored)) anchors_.Add(standard.id, row ? kBottomCenter : kTopRight);
    // With a unit of 4 and a final size of 40 by 14, a row starts its buttons at x 0, 48 and 96, a
    // column at y 0, 22 and 44.
    if (row) {
      x += size.cx + 2 * unit;
    } else {
      y += size.cy + 2 * unit;
    }
  }
}

}  // namespace kelo::dialogs
