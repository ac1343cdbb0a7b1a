// COptionTreeWindow: the option tree's window. It owns the tree's model
// (COptionTree), the list window that paints and drives the rows
// (COptionTreeList) and, below it, the info pane that describes the
// selected row (COptionTreeInfo). The model's notifications go to the
// owner given with SetNotify. GUI thread only.
#pragma once

#include <wx/window.h>

#include "views/option_tree/option_tree.h"

namespace kelo::views::option_tree {

class COptionTreeList;
class COptionTreeInfo;

class COptionTreeWindow : public wxWindow {
 public:
  COptionTreeWindow(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size,
                    unsigned options);
  ~COptionTreeWindow() override;

  COptionTree& Model() { return tree_; }
  COptionTreeList* GetList() const { return list_; }
  COptionTreeInfo* GetInfo() const { return info_; }
  // The window the rows' editors are children of.
  wxWindow* GetEditorParent() const;

  void ShowInfoWindow(bool on);
  // While disabled the list ignores mouse and keys, and the parent window
  // is disabled too.
  void DisableInput(bool disabled);
  // Moves the keyboard focus to the control after (or before) the tree.
  void NextControl(bool forward);
  // Posts an Enter key to the parent, so that a dialog's default button
  // answers the Enter that left the last row.
  void PostEnterToParent();
  // Whether the focus lies in this window or one of its descendants.
  bool HasFocusWithin() const;

  bool Enable(bool enable = true) override;
  bool AcceptsFocus() const override { return true; }

 private:
  void LayOut();
  // The info pane's height in a window of that size.
  int InfoHeight(const wxSize& size) const;
  void OnSize(wxSizeEvent& event);
  void OnSetFocus(wxFocusEvent& event);

  COptionTree tree_;
  COptionTreeList* list_ = nullptr;
  COptionTreeInfo* info_ = nullptr;
};

}  // namespace kelo::views::option_tree
