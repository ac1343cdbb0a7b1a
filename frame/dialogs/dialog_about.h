// CDialogAbout: the about box. On white, without OK or Cancel (it closes
// with the close box or Escape): the program's pictures, and in framed
// labels (CStaticLabel, each with its caption in the frame's top edge) its
// version, the installed add-on programs, the certification marks and the
// company's certificates. Clicking the pictures, the version or a mark opens its
// web page in the user's browser; clicking a certificate shows it through
// the security engine.
//
// It starts nothing else: a link that is not a web address (http or
// https) is not opened, and nothing is installed or updated from here.
// The program picture ripples with rain drops when the profile's animation
// interval is not 0. Missing pictures leave their places empty and a mark
// without its picture is not shown; without add-on programs or a company
// certificate their lines say so, and the certificate clicks then have no
// effect. The versions, the add-ons of the record database and the
// certificates come from the application it is handed, which must outlive
// the dialog. GUI thread only.
#pragma once

#include <wx/bitmap.h>

#include <functional>
#include <map>

#include "kits/dialog_kit/dialog_dynamic.h"

namespace kelo::app {
class CKeloApp;
}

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
  // Picture ids of the program and the top picture.
  enum PictureId : UINT { kPictureProgram = 107, kPictureTop = 108 };
  // Opens a web address; true when it was handed to the browser.
  using UrlOpener = std::function<bool(const CString&)>;
  // The picture of an id; an invalid bitmap when there is none.
  using PictureSource = std::function<wxBitmap(UINT id)>;

  // The default opener hands the address to the desktop's browser; the
  // default pictures are those of the resources, which hold none yet.
  explicit CDialogAbout(const kelo::app::CKeloApp& app, UrlOpener opener = {}, PictureSource pictures = {});

  // What a click on the control does: opens its link; false when the
  // control has no link, the link is empty or not a web address.
  bool OpenLinkOf(int id);
  // The link a click on the control opens (empty for none).
  CString LinkOf(int id) const;
  // http:// and https:// addresses with a host, nothing else.
  static bool IsWebAddress(const CString& link);
  // What a click on a certificate line does: the security engine shows
  // the certificate that field 6 of the company's certificate names (111)
  // or the company's own (112). Its answer; E_FAIL without engine or
  // certificate, or for another control.
  HRESULT ShowCertificateOf(int id);

 protected:
  bool BuildTemplate() override;
  bool OnInitControls() override;

 private:
  // A text of the language bundle with the branding's words.
  static wxString OemText(UINT id);
  void FillPictures();
  void FillFonts();
  void FillVersion();
  void FillAddOns();
  void FillMarks();
  void FillCertificates();
  void MakeClickable(int id);
  void FitTextColumn();

  const kelo::app::CKeloApp& app_;
  UrlOpener opener_;
  PictureSource pictures_;
};

}  // namespace kelo::dialogs
