// What the security engine writes beside a certificate in the viewer: the
// captions of its own string table and a certificate state (CertificateState)
// in words, in the language the engine's texts are in.
#pragma once

#include <string>

#include "platform/base/wintypes.h"
#include "platform/ui/certificate_view_texts.h"

namespace kelo::security {

kelo::ui::CCertificateViewTexts CertificateViewTexts();
// The words of the state; those of csUnknown for a value that is no state.
std::string CertificateStateWords(ULONG state);

}  // namespace kelo::security
