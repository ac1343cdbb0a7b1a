// CPropertyPageStock: the base of the property-view pages over a part of
// the user file (the company, a new user): the tree group and footer line
// of the user pages, and the footer text each save result leaves: the
// invalid-entries text when the view's values could not be taken or are
// invalid, an empty line once saved. GUI thread only.
#pragma once

#include "frame/dialogs/property_page_prop_view.h"
#include "frame/dialogs/audit_services.h"

namespace kelo::dialogs {

class CPropertyPageStock : public CPropertyPagePropView {
 protected:
  // The page reads, writes and audits the user file with `services`, which
  // must outlive it.
  CPropertyPageStock(UINT options, const AuditServices& services);

  const AuditServices& Services() const { return services_; }
  // The page's own title names it in the settings sheet's tree and heads it
  // in a wizard; a wizard without a caption of its own shows the wizards'
  // common title.
  void SetTitles(UINT title_text);
  // The title that names the page whatever the mode.
  void SetOwnTitle(const CString& title);
  // Once the page is shown, the editor of the view's first row that takes
  // typing opens, so the first key typed is kept.
  void OpenFirstRowOnceShown();
  CString GetResultMessage(int code) override;
  // The button column's labels come from the user administration's texts.
  CString LoadButtonText(UINT text_id) const override;

 private:
  const AuditServices services_;
};

}  // namespace kelo::dialogs
