// The link wizard's two list pages: the makers of the link catalogue
// (read once per wizard run through the database engine) and the
// products of the chosen maker that the database does not hold yet.
#pragma once

#include <vector>

#include "kits/dialog_kit/property_page_listbox.h"

namespace kelo::dialogs {

class CPropertyPageLinkManufacturers : public CPropertyPageListbox {
 public:
  static constexpr int kLocalFile = 1;
  static constexpr int kLocalCatalogue = 2;
  static constexpr int kLocalMaker = 3;

  explicit CPropertyPageLinkManufacturers(int kind);

 protected:
  bool OnActivate() override;
  void OnPageNotify() override;
  bool SavePage() override;
  bool CanGoNext() override { return SavePage(); }

 private:
  void LoadCatalogue(const CString& path);

  int kind_;
};

class CPropertyPageLinkProducts : public CPropertyPageListbox {
 public:
  static constexpr int kLocalCatalogue = 0;
  static constexpr int kLocalMaker = 1;
  static constexpr int kLocalEntry = 2;

  explicit CPropertyPageLinkProducts(int kind);

 protected:
  bool OnActivate() override;
  void OnPageNotify() override;
  bool SavePage() override;
  bool CanGoNext() override { return SavePage(); }

 private:
  void Fill(const CString& maker);

  bool filled_ = false;
  CString filled_for_;
  std::vector<kelo::corelib::CKeloStorage> entries_;  // by the entries' item data
};

}  // namespace kelo::dialogs
