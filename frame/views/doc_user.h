// CDocUser: the user administration over the user engine's users storage,
// with the page to show first (0 company, 1 users, 2 groups, 8 audit
// trail, 16 user settings). Its window closes when its view lets it.
#pragma once

#include "frame/views/document.h"
#include "frame/views/view_command_ids.h"

namespace kelo::views {

class CDocUser : public CDocument {
 public:
  explicit CDocUser(IViewHost& host) : CDocument(kTemplateUser, host) {}

  // Keeps the page and tells the view (posted, as the window's command).
  void SetPreselectedPage(int page) override;
  int GetPreselectedPage() const { return page_; }
  bool SaveModified() override;

 private:
  int page_ = 0;
};

}  // namespace kelo::views
