#include "views/option_tree/option_tree_item_ip_address.h"

#include <wx/dcbuffer.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

#include <cstdio>
#include <cstdlib>

#include "views/option_tree/option_tree_editor.h"
#include "views/option_tree/option_tree_list.h"
#include "views/option_tree/option_tree_wx.h"

namespace kelo::views::option_tree {

namespace {

int FieldValue(const wxTextCtrl* field) {
  if (!field) return 0;
  const long value = std::strtol(field->GetValue().utf8_string().c_str(), nullptr, 10);
  return value < 0 ? 0 : value > 255 ? 255 : static_cast<int>(value);
}

}  // namespace

bool COptionTreeItemIPAddress::CreateIPAddressItem(COptionTreeList& list, unsigned options, long extra_style) {
  if (!IsAttached() || panel_) return false;
  panel_ = new wxWindow(&list, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                        extra_style | ((options & 0x100) ? wxBORDER_SUNKEN : wxBORDER_NONE));
  panel_->SetBackgroundStyle(wxBG_STYLE_PAINT);
  panel_->Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(panel_);
    dc.SetBackground(wxBrush(SystemWx(SystemColour::kWindow)));
    dc.Clear();
    dc.SetFont(OptionTreeFont(kFontBold));
    dc.SetTextForeground(ToWxColour(GetColor(5)));
    const int w = fields_[0] ? fields_[0]->GetSize().x : 0;
    for (int k = 1; k <= 3; ++k) dc.DrawText(".", k * (w + 5), 0);
  });
  for (int n = 0; n < 4; ++n) {
    auto* field = new wxTextCtrl(panel_, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                                 wxBORDER_NONE | wxTE_PROCESS_ENTER | wxTE_PROCESS_TAB | wxTE_CENTRE,
                                 wxTextValidator(wxFILTER_DIGITS));
    field->SetMaxLength(3);
    field->SetFont(OptionTreeFont(kFontNormal));
    fields_[n] = field;
    BindEditorRules(*field, *panel_, *this, list, false);
    field->Bind(wxEVT_CHAR, [this, n](wxKeyEvent& event) {
      if (event.GetKeyCode() == '.') {
        FocusField(n + 1);
        return;
      }
      event.Skip();
    });
    field->Bind(wxEVT_TEXT, [this, n](wxCommandEvent&) {
      NotifyValueEdited();
      if (fields_[n]->GetValue().length() >= 3 && fields_[n]->HasFocus()) FocusField(n + 1);
    });
  }
  panel_->Hide();
  LayoutFields();
  LoadFromBinding();
  return true;
}

void COptionTreeItemIPAddress::FocusField(int index) {
  if (index < 0 || index > 3 || !fields_[index]) return;
  fields_[index]->SetFocus();
  fields_[index]->SelectAll();
}

void COptionTreeItemIPAddress::LayoutFields() {
  if (!panel_) return;
  wxClientDC dc(panel_);
  dc.SetFont(OptionTreeFont(kFontNormal));
  const int width = GetValueRect().Width();
  const int w = std::max(1, std::min((width - 25) / 4, dc.GetTextExtent("888").x + 4));
  const int height = std::max(1, GetEditorRect().Height());
  for (int n = 0; n < 4; ++n) fields_[n]->SetSize(5 + n * (w + 5), 0, w, height);
  panel_->Refresh(false);
}

std::uint32_t COptionTreeItemIPAddress::GetAddress() const {
  std::uint32_t address = 0;
  for (int n = 0; n < 4; ++n) address = address << 8 | static_cast<std::uint32_t>(FieldValue(fields_[n]));
  return address;
}

void COptionTreeItemIPAddress::SetAddress(std::uint32_t address) {
  for (int n = 0; n < 4; ++n) {
    if (fields_[n]) fields_[n]->ChangeValue(wxString::Format("%u", (address >> (24 - 8 * n)) & 0xFF));
  }
}

std::string COptionTreeItemIPAddress::GetValueText() const {
  char text[32];
  std::snprintf(text, sizeof text, "%d.%d.%d.%d", FieldValue(fields_[0]), FieldValue(fields_[1]),
                FieldValue(fields_[2]), FieldValue(fields_[3]));
  return text;
}

void COptionTreeItemIPAddress::ShowEditor() {
  if (!panel_) return;
  PlaceEditor(panel_);
  LayoutFields();
  panel_->Show();
  FocusField(0);
}

void COptionTreeItemIPAddress::HideEditor() {
  if (panel_) panel_->Hide();
}

void COptionTreeItemIPAddress::RepositionEditor() {
  FollowEditor(panel_);
  LayoutFields();
}

void COptionTreeItemIPAddress::RefreshEditor() {
  PlaceEditor(panel_);
  LayoutFields();
}

void COptionTreeItemIPAddress::DestroyEditor() {
  if (panel_) panel_->Destroy();
  panel_ = nullptr;
  fields_ = {};
}

}  // namespace kelo::views::option_tree
