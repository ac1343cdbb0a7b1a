/*
 * Lays out and fills the about box and opens what lies behind a clicked control. BuildTemplate
 * places the controls in a grid derived from the sizes of the two pictures; OnInitControls then
 * fills them from the application, the profile, the record database and the engines, and at the
 * end makes room for long certificate texts. A click on a picture, the version or a certification
 * goes through LinkOf and OpenLinkOf to the opener, while the two certificate lines go to the
 * security engine's viewer.
 */
#include "frame/dialogs/dialog_about.h"

#include <wx/stattext.h>
#include <wx/utils.h>

#include <string>
#include <vector>

#include "platform/contracts/security_interfaces.h"
#include "platform/contracts/user_interfaces.h"
#include "platform/corelib/system/file_version_info.h"
#include "frame/app/companions/kelo_assign.h"
#include "frame/app/companions/kelo_label.h"
#include "frame/app/kelo_app.h"
#include "frame/app/profile_settings.h"
#include "kits/dialog_kit/static_label.h"
#include "kits/dialog_kit/static_rain_drops.h"
#include "kits/dialog_kit/window_helpers.h"
#include "kits/dialog_kit/window_styles.h"
#include "platform/atl/ccombstr.h"
#include "platform/atl/ccomvariant.h"
#include "platform/ui/owner_window.h"
#include "store/kelo_store_certificate.h"
#include "store/kelo_store_links.h"
#include "store/kelo_store_password.h"
#include "store/kelo_store_users.h"

namespace kelo::dialogs {

using kelo::store::CKeloStoreCertificate;
using kelo::store::CKeloStoreCompany;
using kelo::store::CKeloStoreLink;
using kelo::store::CKeloStoreLinks;
using kelo::store::CKeloStoreStrongRoom;
using kelo::security::IEngineSecurity;
using kelo::security::IEngineSecurity2;
using kelo::security::IID_IEngineSecurity2;
using kelo::storage::IKeloStorage;
using kelo::storage::sofNone;
using kelo::user::IEngineUser;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CFileVersionInfo;
using kelo::corelib::CManagedObjectPtr;

namespace {

using kelo::app::CKeloApp;
using kelo::app::CProfileSettings;

constexpr UINT kTextCaption = 2000;
constexpr UINT kTextAddOns = 2001;
constexpr UINT kTextIssuer = 2003;
constexpr UINT kTextCompanyCertificate = 2004;
constexpr UINT kTextNoticeCaption = 2005;
constexpr UINT kTextDisabled = 2010;
constexpr UINT kTextNoAddOns = 2011;
constexpr UINT kTextNoCertificate = 2012;
constexpr UINT kTextNotice = 3000;
constexpr UINT kTextHomePage = 3001;
constexpr UINT kTextVersionLine = 4900;

// The places of the pictures in dialog units; there are no bitmaps yet, so
// these sizes keep the grid that follows from them.
constexpr DialogSize kProgramPicture{60, 110};
constexpr DialogSize kTopPicture{240, 30};
// FillAddOns lists only links of this variant.
constexpr ULONG kAddOnVariant = 1;
const char* const kLabel = CStaticLabel::kClassName;

// The pictures of the certification and quality marks.
struct MarkPicture {
  int control;
  UINT picture;
};
constexpr MarkPicture kMarkPictures[] = {{CDialogAbout::kIdFirstCertification, 407},
                                         {CDialogAbout::kIdSecondCertification, 408},
                                         {CDialogAbout::kIdQualityManagement, 400},
                                         {CDialogAbout::kIdMark1, 401},
                                         {CDialogAbout::kIdMark2, 402}};

// The label's numbered fonts.
constexpr int kFontCaption = 1;
constexpr int kFontBody = 3;
// The label's parts.
constexpr int kTextCaptionPart = 1;
constexpr int kTextBodyPart = 2;
constexpr int kColourCaptionPart = 0;
constexpr int kColourBodyPart = 2;
// How much taller the version is than the other texts, in pixels.
constexpr double kVersionTallerPixels = 6.0;

// Each id here needs a case in LinkOf or the certificate branch in MakeClickable; otherwise the
// control shows a hand and a click does nothing.
constexpr int kClickable[] = {CDialogAbout::kIdProgramPicture, CDialogAbout::kIdTopPicture,
                              CDialogAbout::kIdVersion,        CDialogAbout::kIdFirstCertification,
                              CDialogAbout::kIdSecondCertification, CDialogAbout::kIdQualityManagement,
                              CDialogAbout::kIdIssuer,         CDialogAbout::kIdCompanyCertificate};

// A profile colour (0x00BBGGRR) as an opaque label colour.
uint32_t LabelColour(DWORD colour) {
  // Red and blue change places, green stays, and the top byte is replaced by full opacity:
  // 0x00112233 becomes 0xFF332211.
  return 0xFF000000u | ((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF);
}

// A document on the maker's document server, empty without a server.
CString OnHost(const CString& file) {
  // Host and file are joined with nothing between them, so the host has to end with its own
  // separator.
  const CString host = CProfileSettings::GetLinkHost();
  return host.IsEmpty() ? CString() : host + file;
}

CString OrOnHost(const CString& link, const char* file) { return link.IsEmpty() ? OnHost(file) : link; }

// The version of the companion program a link belongs to; empty for other
// links and for a program whose version cannot be read.
CString AddOnVersion(const CString& link_name) {
  if (kelo::app::CKeloLabel::IsLabelLink(link_name)) return kelo::app::CKeloLabel::GetProgramVersion();
  if (kelo::app::CKeloAssign::IsAssignLink(link_name)) return kelo::app::CKeloAssign::GetControllerVersion();
  return CString();
}

// FillCertificates needs only the certificate, while ShowCertificateOf also hands the company
// itself to the viewer.
struct CompanyCertificate {
  CComPtr<IDispatch> company;
  CManagedObjectPtr<CKeloStoreCertificate> certificate;
};

// The company of the user engine and its certificate entry, either may be
// missing.
CompanyCertificate FindCompanyCertificate(IEngineUser* users) {
  CompanyCertificate found;
  if (users == nullptr || FAILED(users->GetCompany(&found.company))) return found;
  CKeloStoreCompany company{CKeloStorage(found.company.Get())};
  // A company without a node or without a strong room leaves the certificate null, but the company
  // stays set. The company's line can therefore still ask the viewer when no certificate entry was
  // found.
  CManagedObjectPtr<CKeloStoreStrongRoom> room = company.HasNode() ? company.GetStrongRoom(false, false) : nullptr;
  found.certificate = room ? room->GetCertificate(false, false) : nullptr;
  return found;
}

}  // namespace

// Empty functions are replaced here, so the other methods call opener_ and pictures_ without
// testing them. The default picture source answers an invalid bitmap, with which FillMarks hides
// the marks.
CDialogAbout::CDialogAbout(const CKeloApp& app, UrlOpener opener, PictureSource pictures)
    : app_(app), opener_(std::move(opener)), pictures_(std::move(pictures)) {
  if (!opener_) opener_ = [](const CString& url) { return wxLaunchDefaultBrowser(ToWx(url)); };
  if (!pictures_) pictures_ = [](UINT) { return wxBitmap(); };
}

bool CDialogAbout::IsWebAddress(const CString& link) {
  CString lower = link;
  lower.MakeLower();
  for (const char* scheme : {"http://", "https://"}) {
    const int length = static_cast<int>(std::char_traits<char>::length(scheme));
    if (lower.Find(scheme) == 0 && lower.GetLength() > length) return true;
  }
  return false;
}

CString CDialogAbout::LinkOf(int id) const {
  switch (id) {
    case kIdProgramPicture:
    case kIdTopPicture: {
      const CString link = CProfileSettings::GetLinkAbout();
      // The home page text supplies only what follows the scheme. Without the prefix IsWebAddress
      // would refuse it.
      return link.IsEmpty() ? CString("http://") + LoadDialogText(kTextHomePage) : link;
    }
    case kIdVersion: {
      const CString link = CProfileSettings::GetLinkVersion();
      if (!link.IsEmpty()) return link;
      const CString version = app_.GetProductVersion(nullptr);
      // Version 7.1 asks for Kelo-7.1.pdf. An empty version gives no link at all instead of a file
      // name without a number.
      return version.IsEmpty() ? CString() : OnHost("Kelo-" + version + ".pdf");
    }
    case kIdFirstCertification: return OrOnHost(CProfileSettings::GetLinkBsi(), "bsi.pdf");
    case kIdSecondCertification: return OrOnHost(CProfileSettings::GetLinkCe(), "ce.pdf");
    case kIdQualityManagement: return OrOnHost(CProfileSettings::GetLinkQm(), "qm.pdf");
    // The issuer and the company certificate end here too, as they have no address; MakeClickable
    // sends them to ShowCertificateOf.
    default: return CString();
  }
}

// The opener is reached only with an http or https address, so a profile value of another form,
// such as a file path, is not launched. False can mean no link, a refused one or an opener that
// failed.
bool CDialogAbout::OpenLinkOf(int id) {
  const CString link = LinkOf(id);
  return !link.IsEmpty() && IsWebAddress(link) && opener_(link);
}

bool CDialogAbout::BuildTemplate() {
  const DWORD label = WS_VISIBLE | WS_GROUP | SS_NOPREFIX;
  // A cell is 110 - 30 = 80 dialog units wide and 40 high. The two rows of the upper grid thus end
  // level with the program picture: 30 + 2 * 40 = 110.
  const int cell_width = kProgramPicture.cy - kTopPicture.cy;
  const int cell_height = cell_width / 2;
  CControlDefinitions list;
  list.Add("", label, 0, 0, kProgramPicture.cx, kProgramPicture.cy, kIdProgramPicture, CStaticRainDrops::kClassName);
  list.Add("", label, kProgramPicture.cx, 0, kTopPicture.cx, kTopPicture.cy, kIdTopPicture,
           CStaticRainDrops::kClassName);
  // The upper grid beside the program picture.
  const int upper_x = kProgramPicture.cx, upper_y = kTopPicture.cy;
  list.Add("", label, upper_x, upper_y, 2 * cell_width, cell_height, kIdVersion, kLabel);
  list.Add("", label, upper_x, upper_y + cell_height, 2 * cell_width, cell_height, kIdAddOns, kLabel);
  // The lower grid: marks, certification documents, certificates.
  const int lower_x = 7, lower_y = std::max(kProgramPicture.cy, upper_y + 2 * cell_height);
  // Columns begin at 7, 87 and 167 and rows at 110, 150 and 190. The last column is two cells
  // wide, so the grid reaches 327 across and 230 down, further right than the top picture, which
  // ends at 300.
  const int column[] = {lower_x, lower_x + cell_width, lower_x + 2 * cell_width};
  const int row[] = {lower_y, lower_y + cell_height, lower_y + 2 * cell_height};
  list.Add("", label, column[0], row[0], cell_width, cell_height, kIdQualityManagement, kLabel);
  list.Add("", label, column[0], row[1], cell_width, cell_height, kIdMark1, kLabel);
  list.Add("", label, column[0], row[2], cell_width, cell_height, kIdMark2, kLabel);
  list.Add("", label, column[1], row[0], cell_width, 2 * cell_height, kIdFirstCertification, kLabel);
  // When IsCe is false this control does not exist and its cell stays empty; FillMarks and
  // MakeClickable pass over the missing control.
  if (app_.IsCe())
    list.Add("", label, column[1], row[2], cell_width, cell_height, kIdSecondCertification, kLabel);
  list.Add("", label, column[2], row[0], 2 * cell_width, cell_height, kIdIssuer, kLabel);
  list.Add("", label, column[2], row[1], 2 * cell_width, cell_height, kIdCompanyCertificate, kLabel);
  list.Add("", label, column[2], row[2], 2 * cell_width, cell_height, kIdNotice, kLabel);
  // Anchored at the top left, the controls keep their place and size when the box grows.
  // FitTextColumn applies the same anchors again after it has moved the labels.
  for (const ControlDefinition& entry : list.GetEntries()) GetAnchors().Add(entry.id, kTopLeft);

  // The box takes its size from the list, so a control has to be added before this line to count.
  const DialogSize bounds = list.GetBounds();
  CString caption = LoadDialogText(kTextCaption);
  CKeloApp::ReplaceOem(caption);
  return GetTemplateBuilder().AddControls({caption, "", WS_POPUP | WS_CAPTION | WS_SYSMENU, bounds.cx, bounds.cy},
                                          list);
}

// FitTextColumn measures the labels, so it must run after the fonts and the texts are set; called
// earlier, it would reserve the wrong heights.
bool CDialogAbout::OnInitControls() {
  FillPictures();
  FillFonts();
  FillVersion();
  FillAddOns();
  FillMarks();
  FillCertificates();
  if (auto* notice = GetControlAs<CStaticLabel>(kIdNotice)) {
    notice->SetText(kTextCaptionPart, OemText(kTextNoticeCaption));
    notice->SetText(kTextBodyPart, OemText(kTextNotice));
  }
  for (int id : kClickable) MakeClickable(id);
  FitTextColumn();
  return true;
}

// The certificates' lines hold the names and dates the certificates give,
// as long as those are: each line of the column takes the height its text
// needs, those below it move down, and the box grows by what they add.
void CDialogAbout::FitTextColumn() {
  struct Fitted {
    CStaticLabel* label;
    wxRect place;
  };
  std::vector<Fitted> column;
  int added = 0;
  for (int id : {kIdIssuer, kIdCompanyCertificate, kIdNotice}) {
    auto* label = GetControlAs<CStaticLabel>(id);
    if (!label) continue;
    wxRect place = label->GetRect();
    // Each label moves down by what those above it gained. If the issuer needs 20 pixels more and
    // the company certificate 30, the certificate moves by 20, the notice by 50, and the box grows
    // by 50.
    place.y += added;
    const int needed = label->GetNeededHeight(place.width);
    if (needed > place.height) {
      added += needed - place.height;
      place.height = needed;
    }
    column.push_back({label, place});
  }
  if (added == 0) return;
  // The layout puts every control back where it lay when it was anchored,
  // at the next change of the box's size: it is made anew for the new
  // places once the box has grown.
  const wxSize laid_out = GetLayout().GetOriginalSize();
  // The new size is counted from the size the layout was made for, not from the present client
  // size.
  const wxSize grown(laid_out.x, laid_out.y + added);
  // The old anchors go before SetClientSize, because that call is itself a change of size and
  // could put the labels back.
  GetLayout().RemoveAll();
  const wxSize client = GetClientSize();
  // Only growth is applied: a client area that is already larger in one direction keeps that
  // extent.
  SetClientSize(std::max(client.x, grown.x), std::max(client.y, grown.y));
  for (const Fitted& each : column) each.label->SetSize(each.place);
  GetLayout().SetParent(this);
  GetAnchors().Apply(GetLayout(), this);
  // With this minimum the box cannot be made smaller than the fitted texts need.
  SetMinClientSize(grown);
}

// ReplaceOem changes the string in place, so it has to run before the conversion to the toolkit's
// string.
wxString CDialogAbout::OemText(UINT id) {
  CString text = LoadDialogText(id);
  CKeloApp::ReplaceOem(text);
  return ToWx(text);
}

void CDialogAbout::FillFonts() {
  wxFont bold = GetFont();
  bold.SetFaceName("Arial");
  bold.SetWeight(wxFONTWEIGHT_BOLD);
  for (int id : {kIdIssuer, kIdCompanyCertificate, kIdNotice})
    if (auto* label = GetControlAs<CStaticLabel>(id)) label->SetLabelFont(kFontCaption, bold);
  // Italic returns a changed copy, so bold itself stays upright for the body fonts set next.
  if (auto* add_ons = GetControlAs<CStaticLabel>(kIdAddOns)) add_ons->SetLabelFont(kFontCaption, bold.Italic());
  for (int id : {kIdAddOns, kIdIssuer, kIdCompanyCertificate, kIdNotice})
    if (auto* label = GetControlAs<CStaticLabel>(id)) label->SetLabelFont(kFontBody, bold);
  if (auto* version = GetControlAs<CStaticLabel>(kIdVersion)) {
    wxFont taller = bold;
    // Converts the extra pixels into points. At 96 dpi a point is 96 / 72 = 1.33 pixels, so 6
    // pixels add 4.5 points and a 9 point font becomes 13.5; at 144 dpi they add 3. A resolution
    // of zero is treated as 96 dpi.
    const double pixels_per_point = GetDPI().y > 0 ? GetDPI().y / 72.0 : 96.0 / 72.0;
    taller.SetFractionalPointSize(bold.GetFractionalPointSize() + kVersionTallerPixels / pixels_per_point);
    version->SetLabelFont(kFontBody, taller);
  }
}

void CDialogAbout::FillPictures() {
  if (auto* top = GetControlAs<CStaticRainDrops>(kIdTopPicture)) top->SetBitmap(pictures_(kPictureTop));
  auto* program = GetControlAs<CStaticRainDrops>(kIdProgramPicture);
  if (!program) return;
  program->SetBitmap(pictures_(kPictureProgram));
  const int interval = CProfileSettings::GetAnimationTimerInterval();
  // An interval of 0 in the profile switches the animation off and leaves a still picture. The
  // drop settings are made before Start, so the first drop already follows them.
  if (!program->HasBitmap() || interval == 0) return;
  program->SetIntervalsPerRaindrop(CProfileSettings::GetAnimationIntervalsPerRaindrop());
  program->SetBlobRadius(CProfileSettings::GetAnimationBlobRadius());
  program->SetBlobHeight(CProfileSettings::GetAnimationBlobHeight());
  program->Start(interval);
}

void CDialogAbout::FillVersion() {
  auto* version = GetControlAs<CStaticLabel>(kIdVersion);
  if (!version) return;
  CString text = app_.GetVersionString(false);
  text += "\n" + LoadDialogText(kTextVersionLine);
  CFileVersionInfo file;
  // The file version is an extra: when it cannot be read, the text simply ends after the version
  // line.
  if (file.Create(nullptr)) text += "\n\n" + file.GetFileVersion();
  // Replacing after the parts are joined covers the application's version string as well as the
  // resource text.
  CKeloApp::ReplaceOem(text);
  version->SetText(kTextBodyPart, ToWx(text));
  version->SetColour(kColourBodyPart, 0xFF2F2F4Fu);
}

void CDialogAbout::FillAddOns() {
  auto* add_ons = GetControlAs<CStaticLabel>(kIdAddOns);
  if (!add_ons) return;
  CString text;
  CComPtr<IKeloStorage> database = app_.GetDatabase();
  const CKeloStorage root(database.Get());
  // Without a database or a link list the text stays empty, and the label then shows the text for
  // no add-ons.
  const CKeloStorage list = root.IsValid() ? root.GetStorage(CKeloStoreLinks::GetClassId(), sofNone) : CKeloStorage();
  if (list.IsValid()) {
    CKeloStoreLinks links(list);
    for (CManagedObjectPtr<CKeloStoreLink> link = links.GetFirst(); link; link = links.GetNext()) {
      if (link->GetVariant() != kAddOnVariant) continue;
      // The break goes before each entry except the first, so the list does not end with an empty
      // line.
      if (!text.IsEmpty()) text += "\n";
      text += link->GetProduct() + " " + link->GetLinkType();
      if (!link->IsEnabled()) {
        text += " (" + LoadDialogText(kTextDisabled) + ")";
        // A disabled add-on gets the note in place of a version, and its companion program is not
        // asked for one.
        continue;
      }
      const CString version = AddOnVersion(link->GetName());
      if (!version.IsEmpty()) text += " " + version;
    }
  }
  add_ons->SetText(kTextCaptionPart, OemText(kTextAddOns));
  add_ons->SetText(kTextBodyPart, text.IsEmpty() ? OemText(kTextNoAddOns) : ToWx(text));
  add_ons->SetColour(kColourCaptionPart, 0xFF555555u);
  add_ons->SetColour(kColourBodyPart, 0xFF555555u);
}

void CDialogAbout::FillMarks() {
  for (const MarkPicture& mark : kMarkPictures) {
    auto* label = GetControlAs<CStaticLabel>(mark.control);
    if (!label) continue;
    label->SetPictureMode(CStaticLabel::kPictureFitted);
    const wxBitmap picture = pictures_(mark.picture);
    label->SetPicture(0, picture);
    // No empty frame where a mark has no picture: an empty box reads as a
    // mark that is missing.
    label->Show(picture.IsOk());
  }
}

void CDialogAbout::FillCertificates() {
  CComPtr<IEngineSecurity> security = app_.GetEngineSecurity();
  CComPtr<IEngineUser> users = app_.GetEngineUser();
  CManagedObjectPtr<CKeloStoreCertificate> certificate = FindCompanyCertificate(users.Get()).certificate;

  // A missing engine, a failed call and a missing text all give an empty string, so the
  // certificate lines can stay blank but the box still opens.
  auto attribute = [&](const VARIANT& base, ULONG type) {
    CComBSTR text;
    if (!security || FAILED(security->GetCertificateAttribute(base, type, &text)) || !text) return CString();
    return CString(static_cast<LPCOLESTR>(text));
  };
  // Both lines start with the text for no certificate and are replaced together once one is found.
  CString issuer = LoadDialogText(kTextNoCertificate);
  CString own = issuer;
  if (certificate) {
    // The argument decides whose attributes come back: GetText6 stands for the issuer, the entry's
    // storage for the company's own certificate. ShowCertificateOf gives the viewer the same
    // GetText6, so the line and the viewer speak of the same issuer.
    const CComVariant named(certificate->GetText6());
    const CComVariant entry(certificate->GetStorage().GetDispatch());
    issuer = attribute(named, kelo::security::tcaDisplayName);
    // The company's line holds the name, an empty line and then the beginning and the end of the
    // validity on lines of their own, which is why it may need more height than its cell has.
    own = attribute(entry, kelo::security::tcaDisplayName) + "\n\n" +
          attribute(entry, kelo::security::tcaNotBefore) + "\n" + attribute(entry, kelo::security::tcaNotAfter);
  }
  if (auto* label = GetControlAs<CStaticLabel>(kIdIssuer)) {
    label->SetText(kTextCaptionPart, OemText(kTextIssuer));
    label->SetText(kTextBodyPart, ToWx(issuer));
  }
  if (auto* label = GetControlAs<CStaticLabel>(kIdCompanyCertificate)) {
    label->SetText(kTextCaptionPart, OemText(kTextCompanyCertificate));
    label->SetText(kTextBodyPart, ToWx(own));
    // A missing certificate counts as not valid, so the text for no certificate takes the warning
    // colour too.
    const bool valid = certificate && certificate->GetState() == CKeloStoreCertificate::STATE_VALID;
    if (!valid) label->SetColour(kColourBodyPart, LabelColour(CProfileSettings::GetColorReleaseNo()));
  }
}

// Engines and certificate are fetched anew for each click; nothing is kept from FillCertificates.
// E_FAIL stands for a missing engine, one without the viewer interface, a missing certificate or
// company, and an id that is not a certificate line. Otherwise the viewer's own result is
// returned.
HRESULT CDialogAbout::ShowCertificateOf(int id) {
  CComPtr<IEngineSecurity> security = app_.GetEngineSecurity();
  CComPtr<IEngineSecurity2> viewer;
  if (!security || FAILED(security->QueryInterface(IID_IEngineSecurity2, reinterpret_cast<void**>(&viewer))))
    return E_FAIL;
  CComPtr<IEngineUser> users = app_.GetEngineUser();
  CompanyCertificate found = FindCompanyCertificate(users.Get());
  // The engine's window argument is 32 bits wide: it names this box by its
  // toolkit id, which the viewer finds again among the live windows.
  const LONG window = kelo::ui::OwnerWindowId(this);
  switch (id) {
    case kIdIssuer:
      if (!found.certificate) return E_FAIL;
      return viewer->DisplayCertificateExt(CComVariant(found.certificate->GetText6()), window);
    case kIdCompanyCertificate:
      if (!found.company) return E_FAIL;
      return viewer->DisplayCertificateExt(CComVariant(found.company.Get()), window);
    default:
      return E_FAIL;
  }
}

void CDialogAbout::MakeClickable(int id) {
  wxWindow* control = GetControl(id);
  if (!control) return;
  control->SetCursor(wxCursor(wxCURSOR_HAND));
  // The id is captured by value, so each control keeps its own after the loop in OnInitControls
  // has ended. The captured box is the parent of the control and outlives it.
  control->Bind(wxEVT_LEFT_UP, [this, id](wxMouseEvent& event) {
    // Skip lets the control's own handling of the mouse button go on as well.
    event.Skip();
    if (id == kIdIssuer || id == kIdCompanyCertificate) {
      // Without a viewer the engine answers why; the line stays as it is.
      ShowCertificateOf(id);
      return;
    }
    OpenLinkOf(id);
  });
}

}  // namespace kelo::dialogs
