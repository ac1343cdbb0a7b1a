/*
 * Turns one record event into the text of a notification document. WriteRecordNotification decides
 * from the event number and the record's validity how much to write, and WriteDevice adds the
 * device part inside the record's element. Both write to one AnswerWriter in document order, so a
 * storage has to be ended before the element around it is.
 */
#include "frame/automation/xml_host/record_notification.h"

#include "platform/corelib/text/string_helpers.h"
#include "frame/app/application_services.h"
#include "frame/app/file_system_handler.h"
#include "frame/app/kelo_xml.h"
#include "frame/automation/xml_host/answer_writer.h"
#include "frame/automation/xml_host/order_commands.h"
#include "store/kelo_store_device.h"
#include "store/kelo_store_device_information.h"
#include "store/kelo_store_process_data.h"
#include "store/kelo_store_record.h"

namespace kelo::automation {

using kelo::corelib::CStringHelpers;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;

using kelo::store::CKeloStoreDevice;
using kelo::store::CKeloStoreDeviceInformation;
using kelo::store::CKeloStoreProcessData;
using kelo::store::CKeloStoreRecord;
namespace {

// These three events carry the device's data; the other numbers name at most the record.
constexpr long kRecordStart = 0;
constexpr long kRecordEnd = 1;
constexpr long kRecordStateChanged = 5;
// The highest number that still gets a storage element: 10 names its record, 11 gives a
// notification without one.
constexpr long kLastEvent = 10;

std::string Utf8(const CString& ansi) { return CStringHelpers::ToUtf8(ansi.GetString()).GetString(); }

std::string RecordName(const CKeloStorage& record) {
  return Utf8(kelo::app::CFileSystemHandler::GetInstance()->GetRecordFileName(record, false, 0));
}

// Without a device nothing is written, not even an empty element. Information and process data are
// each left out on their own when null.
void WriteDevice(AnswerWriter& answer, CKeloStoreRecord record) {
  CManagedObjectPtr<CKeloStoreDevice> device = record.GetDevice();
  if (!device) return;
  // The notification is made where no engines are handed; the record's XML
  // is the application's file-system engine's.
  const CComPtr<kelo::filesystem::IEngineFileSystem> files = kelo::app::ApplicationEnginesOrNone().FileSystem();
  answer.BeginStorage(Utf8(device->GetStorage().GetClass()), "Device");
  CManagedObjectPtr<CKeloStoreDeviceInformation> information = device->GetDeviceInformation(false, false);
  if (information) answer.WriteStoredData(kelo::app::CKeloXml::StorageToText(files.Get(), information->GetStorage(), kFlagsOverview));
  CManagedObjectPtr<CKeloStoreProcessData> process = device->GetProcessData();
  if (process) answer.WriteStoredData(kelo::app::CKeloXml::StorageToText(files.Get(), process->GetStorage(), kFlagsOverview));
  answer.EndStorage();
}

}  // namespace

std::string WriteRecordNotification(long event_type, const CKeloStorage& record) {
  AnswerWriter answer;
  answer.BeginNotification(event_type);
  const bool with_data = event_type == kRecordStart || event_type == kRecordEnd || event_type == kRecordStateChanged;
  // Only the storage part depends on this check; the notification and the document are ended
  // either way, so an empty record still gives a complete document.
  if (record.IsValid() && event_type >= 0 && event_type <= kLastEvent) {
    const std::string class_text = CKeloStoreRecord::IsKindOf(record) ? kClassRecord : Utf8(record.GetClass());
    // A record goes by its file name, any other storage by its own name.
    answer.BeginStorage(class_text, CKeloStoreRecord::IsKindOf(record) ? RecordName(record) : Utf8(record.GetName()));
    if (with_data) WriteDevice(answer, CKeloStoreRecord(record));
    answer.EndStorage();
  }
  answer.EndNotification();
  answer.EndDocument();
  return answer.Text();
}

}  // namespace kelo::automation
