// Stand-ins for the panes the instrument workflows fill: each holds the
// name of what it stands for and records what the main window asked of it,
// so that the views can be switched and checked before those panes exist.
#pragma once

#include <wx/panel.h>

#include <string>
#include <utility>
#include <vector>

namespace kelo::orlan {

class PlaceholderPane : public wxPanel {
 public:
  PlaceholderPane(wxWindow* parent, const std::string& stands_for);
};

// The instrument notebook: which instruments were opened, in order.
// The notebook's modes and its own notices (816) are the instrument
// workflows' to define; until then it keeps what it was handed.
class InstrumentNotebook : public PlaceholderPane {
 public:
  explicit InstrumentNotebook(wxWindow* parent, int mode = 0);
  void OpenInstrument(long instrument_id) { opened_.push_back(instrument_id); }
  void TakeNotice(long id, const std::string& text) { notices_.emplace_back(id, text); }
  const std::vector<long>& opened() const { return opened_; }
  const std::vector<std::pair<long, std::string>>& notices() const { return notices_; }
  int mode() const { return mode_; }
  // The material-management control of the page shown: off while RoVu
  // manages the materials.
  void SetMaterialControlEnabled(bool enabled) { material_control_enabled_ = enabled; }
  bool material_control_enabled() const { return material_control_enabled_; }

 private:
  int mode_;
  bool material_control_enabled_ = true;
  std::vector<long> opened_;
  std::vector<std::pair<long, std::string>> notices_;
};

// The instrument selection: the mode the views give it.
class InstrumentSelection : public PlaceholderPane {
 public:
  explicit InstrumentSelection(wxWindow* parent);
  void SetMode(int mode) { mode_ = mode; }
  int mode() const { return mode_; }

 private:
  int mode_ = 0;
};

}  // namespace kelo::orlan
