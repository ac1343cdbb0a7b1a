/*
 * Draws devices as panels in a scrolled list and lets a context menu act on the load of one.
 * DeviceListPanel creates the panels and keeps the highlight on one of them; a click on a panel
 * goes back to the list through SelectPanel. AssignLoad and ClearLoad change the load id, the flag
 * and the label together. A removal goes to the database first, then clears the panel, then posts
 * a notice, while showing a load is only a notice to the main window.
 */
#include "programs/orlan/window/device_panels.h"

#include <wx/intl.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include "programs/orlan/core/mem_logger.h"
#include "programs/orlan/window/notifications.h"
#include "platform/ui/child_window.h"

namespace kelo::orlan {

namespace {

constexpr int kLevelScreenError = 1001;
const wxColour kHighlight(240, 240, 220);

// The menu's commands; any ids of this window do.
enum { kShowLoad = wxID_HIGHEST + 600, kRemoveLoad };

// Compares with the exact German text shown in the state label, so translating or rewording that
// text changes the picture. Other text, an empty label included, gives 2.
int StateImageOf(const wxString& state) {
  if (state == "unbekannt") return 1;
  if (state == "Aufzeichnung gestartet") return 8;
  return 2;
}

}  // namespace

DevicePanel::DevicePanel(DeviceListPanel* list, wxImageList* images, kelo::controller::odbc::OdbcConnection* site_db)
    : wxPanel(list, wxID_ANY), list_(list), images_(images), site_db_(site_db) {
  SetBackgroundColour(*wxWHITE);
  state_picture_ = kelo::ui::MakeChildWindow<wxStaticBitmap>(this, wxID_ANY, wxBitmapBundle(), wxDefaultPosition,
                                                             wxSize(32, 32));
  state_label_ = kelo::ui::MakeChildWindow<wxStaticText>(this, wxID_ANY, wxString());
  load_label_ = kelo::ui::MakeChildWindow<wxStaticText>(this, wxID_ANY, kNoLoadText);
  auto* texts = new wxBoxSizer(wxVERTICAL);
  texts->Add(state_label_, 0, wxEXPAND | wxALL, 2);
  texts->Add(load_label_, 0, wxEXPAND | wxALL, 2);
  auto* sizer = new wxBoxSizer(wxHORIZONTAL);
  sizer->Add(state_picture_, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
  sizer->Add(texts, 1, wxEXPAND | wxALL, 5);
  SetSizer(sizer);
  // Mouse events do not travel from a child window to its parent, so each child needs the handlers
  // itself.
  for (wxWindow* window : {static_cast<wxWindow*>(this), static_cast<wxWindow*>(state_picture_),
                           static_cast<wxWindow*>(state_label_), static_cast<wxWindow*>(load_label_)}) {
    BindMouse(window);
  }
  // Binds the whole id range from kShowLoad to kRemoveLoad; a new command has to lie between them
  // to reach OnMenu.
  Bind(wxEVT_MENU, &DevicePanel::OnMenu, this, kShowLoad, kRemoveLoad);
}

// The labels and the picture cover most of the panel: a click on them is a
// click on the device.
void DevicePanel::BindMouse(wxWindow* window) {
  window->Bind(wxEVT_RIGHT_UP, &DevicePanel::OnContextMenu, this);
  window->Bind(wxEVT_LEFT_DOWN, &DevicePanel::OnSelect, this);
  // The right button selects on press, so the device is already highlighted when its menu opens on
  // release.
  window->Bind(wxEVT_RIGHT_DOWN, &DevicePanel::OnSelect, this);
  window->Bind(wxEVT_LEFT_DCLICK, [](wxMouseEvent&) {});
}

void DevicePanel::SetStateImage(int index) {
  // An index outside the list keeps the former picture and number, so state_image() names the
  // picture really shown, or -1 before the first.
  if (images_ == nullptr || index < 0 || index >= images_->GetImageCount()) return;
  state_image_ = index;
  state_picture_->SetBitmap(images_->GetBitmap(index));
}

void DevicePanel::SetStateText(const wxString& text) { state_label_->SetLabel(text); }

void DevicePanel::SetLoadText(const wxString& text) {
  load_label_->SetLabel(text);
  // The new text has another best size, so the sizer has to run again.
  Layout();
}

wxString DevicePanel::LoadText() const { return load_label_->GetLabel(); }

void DevicePanel::SetHighlight(bool selected) {
  highlighted_ = selected;
  SetBackgroundColour(selected ? kHighlight : *wxWHITE);
  Refresh();
}

void DevicePanel::AssignLoad(long load_id, const wxString& text) {
  load_id_ = load_id;
  has_load_ = true;
  SetLoadText(text);
}

void DevicePanel::ClearLoad() {
  // Kept because the notice must name the load that went, after load_id_ is already 0.
  const long former = load_id_;
  has_load_ = false;
  load_id_ = 0;
  // The label is the only record of the state, so the picture is derived from it again:
  // "Aufzeichnung gestartet" gives 8.
  SetStateImage(StateImageOf(state_label_->GetLabel()));
  SetLoadText(kNoLoadText);
  if (wxWindow* main = wxGetTopLevelParent(this)) PostNotice(*main, kNoticeLoadChanged, former, "CLEAR");
}

bool DevicePanel::RemoveLoad() {
  // A missing connection yields -1 and so shares the path of a refused statement. A result of 0 is
  // no failure, and the panel is cleared then too.
  const std::int64_t removed =
      site_db_ == nullptr ? -1
                          : site_db_->ExecuteBoundUpdate("DELETE FROM tblLoad WHERE LoadID = ?", {std::to_string(load_id_)});
  if (removed < 0) {
    LogAtLevel(kLevelScreenError, _("The load could not be removed. Database error!").ToStdString(wxConvUTF8));
    return false;
  }
  ClearLoad();
  return true;
}

void DevicePanel::OnSelect(wxMouseEvent& event) {
  if (list_ != nullptr) list_->SelectPanel(this);
  // Lets the toolkit's default handling of the click, such as setting the focus, go on.
  event.Skip();
}

void DevicePanel::OnContextMenu(wxMouseEvent&) {
  // No load, no menu: OnMenu can therefore rely on load_id_ naming a load.
  if (!has_load_) return;
  wxMenu menu;
  menu.Append(kShowLoad, "Beladung anzeigen");
  menu.AppendSeparator();
  menu.Append(kRemoveLoad, "Beladung entfernen");
  PopupMenu(&menu);
}

void DevicePanel::OnMenu(wxCommandEvent& event) {
  if (event.GetId() == kRemoveLoad) {
    // The result can be dropped, as RemoveLoad logs its own failure.
    static_cast<void>(RemoveLoad());
    return;
  }
  // Travels up to the main window.
  PostNotice(*this, kNoticeLoadContent, load_id_, {});
}

DeviceListPanel::DeviceListPanel(wxWindow* parent) : wxScrolledWindow(parent, wxID_ANY) {
  SetBackgroundColour(*wxWHITE);
  SetSizer(new wxBoxSizer(wxVERTICAL));
  SetScrollRate(0, 10);
  // A click between the devices changes nothing.
  Bind(wxEVT_LEFT_DOWN, [](wxMouseEvent&) {});
}

DevicePanel* DeviceListPanel::AddDevice(wxImageList* images, kelo::controller::odbc::OdbcConnection* site_db) {
  DevicePanel* panel = kelo::ui::MakeChildWindow<DevicePanel>(this, images, site_db);
  panels_.push_back(panel);
  GetSizer()->Add(panel, 0, wxEXPAND | wxALL, 2);
  // Recomputes the virtual size, without which the scrollbar would not reach the new panel.
  FitInside();
  Layout();
  return panel;
}

// Visiting every panel keeps at most one highlighted; a null panel clears them all.
void DeviceListPanel::SelectPanel(DevicePanel* panel) {
  for (DevicePanel* each : panels_) each->SetHighlight(each == panel);
}

}  // namespace kelo::orlan
