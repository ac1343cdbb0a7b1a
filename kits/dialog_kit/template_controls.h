// CTemplateControls: the windows of a run-time template. It makes every
// item's control as a child of a parent window, at the item's place
// converted from dialog units, and embedded view controls through the
// view-control hosting (platform/ui). The parent owns the windows; this
// object knows them by id and keeps the embedded controls' components.
//
// Controls report what the user does through one function: the control's
// id and what happened (ControlNotification).
//
// GUI thread only.
#pragma once

#include <wx/gdicmn.h>

#include <functional>
#include <map>
#include <memory>

#include "kits/dialog_kit/dynamic_dialog_template_ext.h"
#include "platform/base/hresult.h"
#include "platform/ui/view_control.h"

class wxFont;
class wxWindow;

namespace kelo::dialogs {

enum class ControlNotification {
  kClicked,           // a button, check box or radio button
  kChanged,           // the text of an edit changed (by the user)
  kSelectionChanged,  // a list, combo or check-list selection or check
  kDoubleClicked,     // a list entry
};

using ControlCommandHandler = std::function<void(int id, ControlNotification notification)>;

// Sends the notifications of every control below `window` to the handler.
void BindControlCommands(wxWindow* window, ControlCommandHandler handler);

class CTemplateControls {
 public:
  // Makes the controls; fails (having made what it could) when an item
  // names a class that is not known or an embedded control cannot be made.
  HRESULT Create(wxWindow* parent, const DialogTemplate& dialog_template, BaseUnits units);
  // Forgets the windows (their parent destroys them) and releases the
  // embedded controls' components.
  void Clear();

  wxWindow* Find(int id) const;
  template <class T>
  T* FindAs(int id) const {
    return dynamic_cast<T*>(Find(id));
  }
  kelo::ui::CViewControlHost* FindEmbedded(int id) const;
  bool HasEmbedded() const { return !embedded_.empty(); }

 private:
  HRESULT CreateItem(wxWindow* parent, const TemplateItem& item, const wxRect& rect, bool after_radio);

  std::map<int, wxWindow*> windows_;
  std::map<int, std::unique_ptr<kelo::ui::CViewControlHost>> embedded_;
};

}  // namespace kelo::dialogs
