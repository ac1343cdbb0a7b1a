#include "export/printer/print_process_dc.h"

#include <wx/dc.h>

#include <algorithm>
#include <iterator>

#include "export/layout/render_style_font.h"
#include "export/layout/render_target.h"
#include "export/printer/render_target_dc.h"
#include "export/stages/record_layouts.h"
#include "platform/com/module_resources.h"
#include "store/kelo_store_output.h"

namespace kelo::printer {

using kelo::store::CKeloStoreOutputOptions;
using kelo::store::CKeloStoreOutputOptionsHardcopy;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

// The most dots per inch of a chart picture.
constexpr LONG kChartPictureDpi = 300;

using namespace kelo::layout;

// The module's texts; the language bundle may translate them.
constexpr kelo::com::StringEntry kStrings[] = {
    // The options page's check boxes.
    {300, u"Impression en couleurs"},
    {301, u"Graphique"},
    {302, u"Rapport"},
    {303, u"Protocoles"},
    {304, u"Champs d´utilisateur"},
    {305, u"Valeurs mesurées"},
    {306, u"Informations"},
    {1000, u"%d.%m.%Y %H:%M:%S"},
    {1002, u"%d.%m.%Y"},
    {1003, u"%H:%M:%S"},
    {1004, u"Date de création:"},
    {1005, u"Heure de création: "},
    {1006, u"Paramètres "},
    {1007, u"Graphique"},
    {1009, u"Page %lu"},
    {1010, u"Date/Heure"},
    {1011, u"Valeurs mesurées"},
    {1012, u"Informations"},
    {1013, u"Protocoles"},
    {1014, u"Rapport"},
    {1015, u"%O:%M:%S"},
    {2001, u"Je suis nommé(e) pour valider le retraitement des dispositifs médicaux et j'en ai reçu "
           u"l'initiation."},
    {2002, u"Ma signature électronique exige un mot de passe que je suis seul(e) à connaître et que je ne "
           u"transmets à personne."},
    {2050, u"Informations du certificat pour"},
    {2100, u"Étape"},
    {2200, u"Statistique"},
    {2300, u"Indicateurs"},
    {2400, u"Contrôle de routine"},
    {2401, u"Enregistrements"},
    {2410, u"Nomination et initiation"},
    {2411, u"pour personnes chargées de la validation de la stérilisation"},
    {2500, u"Légende"},
    {3000, u"Index"},
    {3001, u"Nom"},
    {3003, u"Durée"},
    {4000, u"min"},
    {4001, u"max"},
    {5000, u"Date, Signature"},
    {5001, u"Date, Signature (Opérateur)"},
};
KELO_STRING_TABLE(kStrings);

// The footer's bitmap; the module carries none, so the footer shows none.
constexpr LONG kFooterBitmap = 202;

}  // namespace

CPrintProcessDc::CPrintProcessDc() : resources_(MakeManaged<CPrintResources>()) {
  for (const kelo::com::StringEntry& entry : kStrings) {
    CString text;
    if (text.LoadString(entry.id)) resources_->SetString(static_cast<LONG>(entry.id), text);
  }
  SetNamedObject(kPrintResourcesName, resources_);
  // The record's chart as the chart view draws it; without the control no
  // chart page. Its resolution follows each page's device.
  chart_source_ = MakeManaged<CPrintChartSourceView>(kChartPictureDpi, kChartPictureDpi);
  SetNamedObject(kPrintChartSourceName, chart_source_);
}

CString CPrintProcessDc::GetCaption(PrintCaption kind) {
  const auto index = static_cast<int>(kind) - 1;
  if (index < 0 || index >= static_cast<int>(std::size(kCaptionIds))) return CString();
  return resources_->GetString(kCaptionIds[index]);
}

bool CPrintProcessDc::SetSettings(IUnknown* object) {
  if (!CPrintProcess::SetSettings(object)) return false;
  const CKeloStorage& job = GetSettings();
  CKeloStorage options = job.GetStorage(CKeloStoreOutputOptions::GetClassId());
  if (!options.IsValid()) options = job.GetStorage(CKeloStoreOutputOptionsHardcopy::GetClassId());
  // Options that cannot be read keep their values.
  if (options.IsValid()) settings_.LoadFromStorage(options);
  ClearStages();
  BuildStages();
  return true;
}

void CPrintProcessDc::BuildStages() {
  RecordLayoutOptions options;
  options.footer_logo_id = kFooterBitmap;
  // A service note is printed as a record, from its device section.
  options.service_note_layout = false;
  options.chart = settings_.print_chart;
  options.report = settings_.print_report;
  options.protocols = settings_.print_protocols;
  options.user_defined_fields = settings_.print_user_fields;
  options.values = settings_.print_values;
  options.information = settings_.print_information;
  BuildRecordLayout(*this, options);
}

bool CPrintProcessDc::PreparePage(ULONG, CRenderTarget* target, const CRenderRectangle& rectangle) {
  const LONG width = rectangle.GetWidth();
  const LONG height = rectangle.GetHeight();
  const LONG em = IsPortrait() ? height / 80 : width / 100;
  const LONG title = IsPortrait() ? height * 120 / 100 / 80 : width * 120 / 100 / 100;
  SetNamedValue(kValueEm, em);
  SetNamedValue(kValuePadding, em / 4 > 2 ? em / 4 : 2);
  struct Font {
    const char* name;
    const char* face;
    LONG size;
    ULONG flags;
  };
  const Font fonts[] = {
      {kFontContent, "Helvetica", em, 0},        {kFontContentBold, "Helvetica", em, kFontBold},
      {kFontFixedContent, "Courier New", em, 0}, {kFontTitle, "Helvetica", title, 0},
      {kFontTitleBold, "Helvetica", title, kFontBold},
  };
  for (const Font& font : fonts) {
    if (target->GetNamedObject(font.name) != nullptr || font.size == 0) continue;
    target->SetNamedObject(font.name, MakeManaged<CRenderStyleFont>(font.face, font.size, font.flags));
  }
  return true;
}

LONG CPrintProcessDc::DrawPage(ULONG page, wxDC* dc, const CRenderRectangle& rectangle) {
  // Every page has a target and fonts of its own.
  CManagedObjectPtr<CRenderTargetDc> target = MakeManaged<CRenderTargetDc>(dc);
  // Layout units are the device's pixels; a chart finer than a few hundred
  // dots per inch shows nothing more on paper.
  const LONG device_dpi = dc ? dc->GetPPI().x : kChartPictureDpi;
  chart_source_->SetResolution(device_dpi, std::min<LONG>(device_dpi, kChartPictureDpi));
  return PrintPage(page, target, rectangle);
}

}  // namespace kelo::printer
