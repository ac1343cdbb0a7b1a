// A reprocessing device with its state picture, its state text and the
// load assigned to it, in a list that highlights the device clicked last.
// A device's menu shows its load or removes it from the site database; a
// removal that the database refused leaves the load shown and tells no one
// it went.
#pragma once

#include <wx/imaglist.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>

#include <string>
#include <vector>

#include "kits/companion/odbc/odbc_connection.h"

class wxStaticBitmap;
class wxStaticText;

namespace kelo::orlan {

class DeviceListPanel;

inline constexpr char kNoLoadText[] = " keine Beladung";

class DevicePanel : public wxPanel {
 public:
  // `images` is the program's shared list (may be null); `site_db` the
  // connection the removal goes through (null: nothing can be removed).
  DevicePanel(DeviceListPanel* list, wxImageList* images, kelo::controller::odbc::OdbcConnection* site_db);

  void SetStateImage(int index);
  void SetStateText(const wxString& text);
  void SetLoadText(const wxString& text);
  void SetHighlight(bool selected);
  void AssignLoad(long load_id, const wxString& text);
  // The load gone: the picture of the state, " keine Beladung", and the
  // main window told (813 "CLEAR").
  void ClearLoad();
  // False (logged, the load stays) when the database did not delete it.
  bool RemoveLoad();

  bool has_load() const { return has_load_; }
  long load_id() const { return load_id_; }
  int state_image() const { return state_image_; }
  wxString LoadText() const;
  bool highlighted() const { return highlighted_; }

 private:
  void OnContextMenu(wxMouseEvent& event);
  void OnMenu(wxCommandEvent& event);
  void OnSelect(wxMouseEvent& event);
  void BindMouse(wxWindow* window);

  DeviceListPanel* list_;
  wxImageList* images_;
  kelo::controller::odbc::OdbcConnection* site_db_;
  wxStaticText* state_label_ = nullptr;
  wxStaticText* load_label_ = nullptr;
  wxStaticBitmap* state_picture_ = nullptr;
  int state_image_ = -1;
  long load_id_ = 0;
  bool has_load_ = false;
  bool highlighted_ = false;
};

class DeviceListPanel : public wxScrolledWindow {
 public:
  explicit DeviceListPanel(wxWindow* parent);

  DevicePanel* AddDevice(wxImageList* images, kelo::controller::odbc::OdbcConnection* site_db);
  void SelectPanel(DevicePanel* panel);
  const std::vector<DevicePanel*>& panels() const { return panels_; }

 private:
  // Children of this window, which the toolkit destroys with it.
  std::vector<DevicePanel*> panels_;
};

}  // namespace kelo::orlan
