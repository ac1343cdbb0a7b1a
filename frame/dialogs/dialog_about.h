// CDialogAbout: the about box. On white, without OK or Cancel (it closes
// with the close box or Escape): the program's pictures, its version, the
// installed add-on programs, the certification marks and the company's
// certificates. Clicking the pictures, the version or a mark opens its
// web page in the user's browser; clicking a certificate shows it through
// the security engine.
//
// It starts nothing else: a link that is not a web address (http or
// https) is not opened, and nothing is installed or updated from here.
// Missing pictures leave their places empty; a missing engine or
// certificate leaves the certificate lines empty. GUI thread only.
#pragma once

#include <functional>
#include <map>

#include "frame/dialogs/dialog_dynamic.h"

namespace kelo::dialogs {

class CDialogAbout : public CDialogDynamic {
 public:
  enum ControlId : int {
    kIdProgramPicture = 100,
    kIdTopPicture = 101,
    kIdVersion = 102,
    kIdAddOns = 103,
    kIdFirstCertification = 106,
    kIdSecondCertification = 107,
    kIdQualityManagement = 108,
    kIdMark1 = 109,
    kIdMark2 = 110,
    kIdIssuer = 111,
    kIdCompanyCertificate = 112,
    kIdNotice = 113,
  };
  // Opens a web address; true when it was handed to the browser.
  using UrlOpener = std::function<bool(const CString&)>;

  // The default opener hands the address to the desktop's browser.
  explicit CDialogAbout(UrlOpener opener = {});

  // What a click on the control does: opens its link; false when the
  // control has no link, the link is empty or not a web address.
  bool OpenLinkOf(int id);
  // The link a click on the control opens (empty for none).
  static CString LinkOf(int id);
  // http:// and https:// addresses with a host, nothing else.
  static bool IsWebAddress(const CString& link);

 protected:
  bool BuildTemplate() override;
  bool OnInitControls() override;

 private:
  void FillVersion();
  void FillAddOns();
  void FillCertificates();
  void MakeClickable(int id);

  UrlOpener opener_;
};

}  // namespace kelo::dialogs
