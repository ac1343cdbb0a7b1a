/*
 * Starts the dynamic sheet in wizard mode with its tree off.
 */
#include "kits/dialog_kit/wizard_base_ext.h"

namespace kelo::dialogs {

CWizardBaseExt::CWizardBaseExt() : CPropertySheetDynamic(Mode::kWizard) { SetTreeViewMode(false); }

}  // namespace kelo::dialogs
