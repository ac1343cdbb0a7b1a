// CCryptDlgViewCertificate: the certificate viewer that the components
// below the frame (the security engine) open: a modal dialog that shows one
// certificate's data and the state its caller computed for it, and offers
// nothing beyond showing. The dialog is modal on the calling thread, which
// must be the GUI thread: a caller on another thread finds the viewer not
// available, since a worker that waited for a dialog while holding its own
// lock could block the GUI thread that calls it.
//
// The owner is the integer of owner_window.h; one that names no live window
// gives a dialog without owner.
#pragma once

#include <string>

#include "platform/base/wintypes.h"
#include "platform/crypto/certificate/certificate.h"
#include "platform/ui/certificate_view_texts.h"

namespace kelo::ui {

class CCryptDlgViewCertificate {
 public:
  virtual ~CCryptDlgViewCertificate() = default;

  // True on the GUI thread of a running toolkit application with a display.
  bool IsAvailable() const;
  // Shows the certificate until the user closes the dialog; false, showing
  // nothing, without a certificate or when the viewer is not available.
  bool Show(const kelo::crypto::CCertificate& certificate, const std::string& state,
            const CCertificateViewTexts& texts, LONG owner) const;
};

bool IsCertificateViewerAvailable();
bool ShowCertificate(const kelo::crypto::CCertificate& certificate, const std::string& state,
                     const CCertificateViewTexts& texts, LONG owner);

}  // namespace kelo::ui
