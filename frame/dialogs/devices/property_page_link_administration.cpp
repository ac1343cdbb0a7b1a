#include "frame/dialogs/devices/property_page_link_administration.h"

#include <wx/window.h>

#include "frame/dialogs/devices/device_texts.h"
#include "frame/dialogs/devices/wizard_link.h"
#include "frame/dialogs/dynamic_dialog_template_ext.h"
#include "frame/dialogs/window_styles.h"
#include "store/kelo_store_links.h"

namespace kelo::dialogs {

CPropertyPageLinkAdministration::CPropertyPageLinkAdministration(CKeloStoreLinks* links, int kind)
    : links_(links), kind_(kind) {
  SetText(kTextGroup, link_wizard::KindText(kind));
  SetText(kTextTitle, link_wizard::KindText(kind));
}

CPropertyPageLinkAdministration::~CPropertyPageLinkAdministration() = default;

void CPropertyPageLinkAdministration::BuildContent(CControlDefinitions& list, int width, int) {
  list.Add(device_texts::kStartWizard, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 0, width,
           CDynamicDialogTemplateExt::GetMetric(5), kIdStart, kClassButton);
  GetAnchors().Add(kIdStart, kTopLeft, kTopRight);
}

void CPropertyPageLinkAdministration::OnSessionChanged() {
  if (wxWindow* button = GetControl(kIdStart)) button->Enable(link_wizard::IsWizardAvailable());
}

void CPropertyPageLinkAdministration::OnControlCommand(int id, ControlNotification notification) {
  if (id != kIdStart || notification != ControlNotification::kClicked || !link_wizard::IsWizardAvailable()) return;
  CWizardLink wizard(kind_, links_.Get());
  wizard.DoModal(GetWindow());
}

}  // namespace kelo::dialogs
