/*
 * Shows the certificate viewer as a modal dialog, if the process can show one at all. The two free
 * functions at the end go through a temporary object of the class, so both ways follow the same
 * checks.
 */
#include "platform/ui/crypt_dlg_view_certificate.h"

#include <wx/app.h>

#include "platform/ui/certificate_viewer_dialog.h"
#include "platform/ui/gui_thread.h"
#include "platform/ui/owner_window.h"

namespace kelo::ui {

bool CCryptDlgViewCertificate::IsAvailable() const {
  // The null test has to come first, as a process without an application object has nothing to
  // ask.
  return wxTheApp != nullptr && wxTheApp->IsGUI() && GuiThread::IsGuiThread();
}

bool CCryptDlgViewCertificate::Show(const kelo::crypto::CCertificate& certificate, const std::string& state,
                                    const CCertificateViewTexts& texts, LONG owner) const {
  if (!certificate.GetCertContext() || !IsAvailable()) return false;
  const std::vector<CCertificateField> fields = CertificateViewFields(certificate, texts, state);
  // A modal dialog lives on the stack: it is gone once the user closed it.
  CCertificateViewerDialog dialog(FindOwnerWindow(owner), texts.title, fields);
  // Blocks until the user closes the dialog, so true means that it was shown and is closed again.
  dialog.ShowModal();
  return true;
}

bool IsCertificateViewerAvailable() { return CCryptDlgViewCertificate().IsAvailable(); }

bool ShowCertificate(const kelo::crypto::CCertificate& certificate, const std::string& state,
                     const CCertificateViewTexts& texts, LONG owner) {
  return CCryptDlgViewCertificate().Show(certificate, state, texts, owner);
}

}  // namespace kelo::ui
