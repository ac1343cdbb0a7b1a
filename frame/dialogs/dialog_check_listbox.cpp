#include "frame/dialogs/dialog_check_listbox.h"

#include <wx/checklst.h>

#include "kits/dialog_kit/window_styles.h"

namespace kelo::dialogs {
namespace {
constexpr int kDialogWidth = 235;
}  // namespace

wxCheckListBox* CDialogCheckListbox::GetList() const { return GetControlAs<wxCheckListBox>(kIdList); }

bool CDialogCheckListbox::BuildTemplate() {
  const int unit = CDynamicDialogTemplateExt::GetMetric(0);
  CControlDefinitions buttons;
  AddStandardButtons(buttons, kButtonOk | kButtonCancel);
  const int button_width = buttons.GetBounds().cx;
  const int width = kDialogWidth - 4 * unit - button_width;

  const CString prompt = GetPrompt();
  const int prompt_height =
      RoundUpToUnit(GetTemplateBuilder().MeasureText(prompt, GetUnits(), 0, width).cy, unit);
  CControlDefinitions list;
  list.Add(prompt, WS_VISIBLE | WS_GROUP | SS_NOPREFIX, unit, unit, width, prompt_height, kIdPrompt, kClassStatic);
  GetAnchors().Add(kIdPrompt, kTopLeft, kTopRight);
  list.Add("", WS_VISIBLE | WS_VSCROLL | WS_BORDER | WS_TABSTOP | LBS_SORT | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS |
                   LBS_NOINTEGRALHEIGHT,
           unit, prompt_height + 2 * unit, width, 8 * unit, kIdList, kClassListBox);
  GetAnchors().Add(kIdList, kTopLeft, kBottomRight);
  buttons.Offset(kDialogWidth - button_width - unit, 3 * unit / 2);
  list.Append(buttons);

  return GetTemplateBuilder().AddModalControls(GetCaption(), list, unit);
}

}  // namespace kelo::dialogs
