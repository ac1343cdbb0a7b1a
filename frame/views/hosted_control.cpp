/*
 * Fills a view with a control, or with a line of text when none can be made, and ties the
 * control's events to a handler. Both Create calls end in Place.
 */
#include "frame/views/hosted_control.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

#include "platform/atl/cstring.h"
#include "kits/dialog_kit/dialog_texts.h"

namespace kelo::views {

bool CHostedControl::Create(const std::string& clsid_text, wxWindow* view, int id) {
  return Place(host_.Create(clsid_text, view, id), view);
}

bool CHostedControl::Create(REFCLSID clsid, wxWindow* view, int id) { return Place(host_.Create(clsid, view, id), view); }

// A control that was made but has no window also gets the line of text.
bool CHostedControl::Place(HRESULT created, wxWindow* view) {
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  if (SUCCEEDED(created) && host_.GetWindow()) {
    sizer->Add(host_.GetWindow(), 1, wxEXPAND);
  } else {
    CString text;
    text.LoadString(kStrControlNotCreated);
    placeholder_ = new wxStaticText(view, wxID_ANY, kelo::dialogs::ToWx(text));
    sizer->Add(placeholder_, 0, wxALL, 12);
  }
  view->SetSizer(sizer);
  view->Layout();
  return host_.IsCreated();
}

bool CHostedControl::ConnectEvents(const IID& events, kelo::dialogs::CEventSink::Handler handler) {
  if (!host_.IsCreated()) return false;
  // A second call replaces the first handler instead of adding to it.
  if (sink_) sink_->Disconnect();
  sink_ = MakeComObject<kelo::dialogs::CEventSink>(events, std::move(handler));
  return sink_->Connect(host_.GetControl());
}

void CHostedControl::Destroy() {
  // Events are cut first, so the handler gets none while the control is torn down.
  if (sink_) sink_->Disconnect();
  sink_ = nullptr;
  host_.Destroy();
}

}  // namespace kelo::views
