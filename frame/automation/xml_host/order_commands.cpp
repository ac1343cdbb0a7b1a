#include "frame/automation/xml_host/order_commands.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <strings.h>
#include <system_error>
#include <vector>

#include "platform/corelib/storage_client/kelo_enumerator.h"
#include "platform/corelib/text/string_helpers.h"
#include "frame/automation/xml_host/answer_writer.h"
#include "store/kelo_store_clearing.h"
#include "store/kelo_store_device.h"
#include "store/kelo_store_record.h"
#include "store/kelo_store_user_defined.h"
#include "store/kelo_store_users.h"

namespace kelo::automation {

using kelo::corelib::CStringHelpers;
using kelo::storage::sofNoCreate;
using kelo::storage::spcControlsMask;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CKeloStorageEnumerator;
using kelo::corelib::CManagedObjectPtr;

using kelo::store::CKeloStoreUserDefined;

using kelo::store::CKeloStoreClearing;
using kelo::store::CKeloStoreDevice;
using kelo::store::CKeloStoreRecord;
using kelo::store::CKeloStoreUserFields;
using kelo::store::CKeloStoreUser;
namespace {

namespace fs = std::filesystem;

// Display flags of a user field a client adds: shown with the device, the
// record and the printout.
constexpr ULONG kUserFieldDisplay = 0x1C;
constexpr ULONG kControlCombo = 7;
// Flags of the storage document.
constexpr ULONG kNoStorages = 4;
constexpr ULONG kNoStreams = 16;
constexpr ULONG kMaskPersonal = 64;

bool SameClass(const std::string& a, const char* b) { return strcasecmp(a.c_str(), b) == 0; }

CString Ansi(const std::string& utf8) { return CStringHelpers::FromUtf8(utf8.c_str()); }
std::string Utf8(const CString& ansi) { return CStringHelpers::ToUtf8(ansi.GetString()).GetString(); }

// Clears a text that held a password before it goes.
struct SecretText {
  std::string text;
  ~SecretText() { std::fill(text.begin(), text.end(), '\0'); }
};

// Who sent one Request, verified once when first needed.
class Caller {
 public:
  Caller(const OrderAttributes& request, OrderServices& services)
      : services_(services), name_(AttributeOf(request, "User")) {
    password_.text = AttributeOf(request, "Password");
  }
  const std::string& Name() const { return name_; }
  const std::string& Password() const { return password_.text; }
  // The user storage when User and Password verify.
  const CKeloStorage& Verified() {
    if (!checked_) {
      checked_ = true;
      if (!name_.empty()) user_ = services_.VerifyUser(name_, password_.text);
    }
    return user_;
  }
  bool MayRead() { return Verified().IsValid() || services_.HasLoggedInUser(); }
  bool MayAdminister() { return Verified().IsValid() && services_.MayAdministerUsers(user_); }

 private:
  OrderServices& services_;
  std::string name_;
  SecretText password_;
  bool checked_ = false;
  CKeloStorage user_;
};

// The storage an order's KeloStorage elements have selected so far.
struct Selection {
  CKeloStorage root;
  CKeloStorage current;
  // The record file's path when the root is a record.
  std::string record_path;
  bool refused = false;
  // How many storage elements below the root the selection went.
  int depth = 0;
  // Below the user file: its streams hold the sealed keys.
  bool holds_keys = false;
  // The user list: only the list and each user's own properties are read.
  bool users_only = false;
  // A record search was asked for: it is answered instead of a storage.
  bool search = false;
  bool AtRoot() const { return depth == 0; }
};

// Who may read a root: whoever may read the devices, or only a verified
// user administrator.
enum class RootRight { kRead, kAdminister };

struct RootClass {
  const char* class_text;
  RootKind kind;
  RootRight right;
};

constexpr RootClass kRootClasses[] = {
    {kClassDevices, RootKind::kDevices, RootRight::kRead},
    {kClassCompany, RootKind::kCompany, RootRight::kAdminister},
    {kClassUsers, RootKind::kUsers, RootRight::kRead},
    {kClassGroups, RootKind::kGroups, RootRight::kAdminister},
    {kClassRegistryMirror, RootKind::kRegistryMirror, RootRight::kAdminister},
};

// Every root of the user file but the device list holds the sealed keys
// below it.
bool HoldsKeys(RootKind kind) { return kind != RootKind::kDevices; }

class Command {
 public:
  Command(const OrderRequest& request, OrderServices& services, AnswerWriter& answer)
      : request_(request), services_(services), answer_(answer), caller_(request.attributes, services) {}

  void Run() {
    const std::string command = AttributeOf(request_.attributes, "Command");
    answer_.BeginResponse(AttributeOf(request_.attributes, "Id"), AttributeOf(request_.attributes, "Type"),
                          command);
    if (command.empty() || command == "Get") {
      Get();
    } else if (command == "Set") {
      Set();
    } else if (command == "Verify") {
      answer_.SetResult(caller_.Verified().IsValid() ? S_OK : E_FAIL);
    } else if (command == "Clearing") {
      Clearing();
    } else if (command == "Gui") {
      Gui();
    }
    answer_.EndResponse();
  }

 private:
  // The first storage element: a root by its class, or a record by its
  // path. Rights are asked here, before anything is opened.
  void SelectRoot(const OrderAttributes& attributes, Selection& selection) {
    const std::string class_text = AttributeOf(attributes, "Class");
    for (const RootClass& root : kRootClasses) {
      if (!SameClass(class_text, root.class_text)) continue;
      if (root.right == RootRight::kAdminister ? !caller_.MayAdminister() : !caller_.MayRead()) {
        selection.refused = true;
        return;
      }
      CKeloStorage found = services_.GetRoot(root.kind);
      if (!found.IsValid()) return;
      selection = Selection{found, found};
      selection.holds_keys = HoldsKeys(root.kind);
      selection.users_only = root.kind == RootKind::kUsers;
      return;
    }
    if (SameClass(class_text, kClassRecordSearch)) {
      if (!caller_.MayRead()) {
        selection.refused = true;
        return;
      }
      selection.search = true;
      return;
    }
    if (SameClass(class_text, kClassRecord)) {
      const std::string path = AttributeOf(attributes, "Name");
      if (!caller_.MayRead() || !IsInsideFolder(path, services_.RecordsFolder())) {
        selection.refused = true;
        return;
      }
      CKeloStorage record = services_.OpenRecord(path);
      if (CKeloStoreRecord::IsKindOf(record)) selection = Selection{record, record, path};
      return;
    }
    SelectChild(attributes, selection);
  }

  // Below the user list only its users are read, and nothing below them:
  // a user's storages hold the keys.
  static void SelectChild(const OrderAttributes& attributes, Selection& selection) {
    if (!selection.current.IsValid()) return;
    if (selection.users_only && selection.depth >= 1) {
      selection.refused = true;
      return;
    }
    std::string name = AttributeOf(attributes, "Name");
    if (name.empty()) name = AttributeOf(attributes, "Class");
    selection.current = selection.current.GetStorage(Ansi(name).GetString(), sofNoCreate);
    ++selection.depth;
    if (selection.users_only && !CKeloStoreUser::IsKindOf(selection.current)) selection.current = CKeloStorage();
  }

  // Get: each storage element moves the selection on, without going back
  // when it closes; what is selected at the end is written.
  void Get() {
    Selection selection;
    std::function<void(const OrderStorage&)> walk = [&](const OrderStorage& storage) {
      if (selection.refused) return;
      SelectRoot(storage.attributes, selection);
      for (const OrderStorage& child : storage.children) walk(child);
    };
    for (const OrderStorage& storage : request_.storages) walk(storage);
    if (selection.refused) {
      answer_.SetResult(E_ACCESSDENIED);
      return;
    }
    if (selection.search) {
      WriteFoundRecords();
      return;
    }
    if (!selection.current.IsValid()) return;
    const std::string type = AttributeOf(request_.attributes, "Type");
    if (type == "Childs") {
      // A user's children are the storages of its keys.
      if (selection.users_only && !selection.AtRoot()) return;
      CKeloStorageEnumerator children(selection.current.GetStorageEnumerator());
      for (CKeloStorage child = children.GetFirst(); child.IsValid(); child = children.GetNext()) {
        if (!selection.users_only || CKeloStoreUser::IsKindOf(child)) WriteStorage(child, kFlagsDefault, std::string());
      }
      return;
    }
    ULONG flags = type == "Overview" ? kFlagsOverview : type == "Content" ? kFlagsContent : kFlagsDefault;
    if (selection.holds_keys) flags |= kNoStreams;
    if (selection.users_only) flags = UsersFlags(flags, selection);
    WriteStorage(selection.current, flags, selection.AtRoot() ? selection.record_path : std::string());
  }

  // The list and a user without their storages; a user's names are what
  // its reader lists the user by.
  static ULONG UsersFlags(ULONG flags, const Selection& selection) {
    flags |= kNoStorages | kNoStreams;
    if (!selection.AtRoot()) flags &= ~kMaskPersonal;
    return flags;
  }

  // A reference for each record file found; one that lies outside the
  // records folder after its links are resolved is left out.
  void WriteFoundRecords() {
    const std::string folder = services_.RecordsFolder();
    services_.FindRecords([&](const std::string& path) {
      if (IsInsideFolder(path, folder)) answer_.WriteStorageReference(kClassRecord, path);
    });
  }

  void WriteStorage(const CKeloStorage& storage, ULONG flags, const std::string& record_path) {
    const std::string xml = services_.StorageXml(storage, flags);
    if (!CKeloStoreRecord::IsKindOf(storage)) {
      answer_.WriteStoredData(xml);
      return;
    }
    answer_.BeginStorage(kClassRecord, record_path.empty() ? Utf8(storage.GetName()) : record_path);
    answer_.WriteStoredData(xml);
    answer_.EndStorage();
  }

  // The record of the first storage element, when the caller may use it
  // and it is inside the records folder; empty otherwise, with the refusal
  // noted.
  CKeloStorage RecordOf(const OrderStorage& storage, bool& refused) {
    Selection selection;
    if (!SameClass(AttributeOf(storage.attributes, "Class"), kClassRecord)) return CKeloStorage();
    SelectRoot(storage.attributes, selection);
    refused = selection.refused;
    return selection.root;
  }

  // Set: only user fields of a record's device, held as
  // record > device > user fields > properties. The whole request is
  // checked before anything is changed.
  void Set() {
    if (request_.storages.size() != 1) {
      answer_.SetResult(E_ACCESSDENIED);
      return;
    }
    const OrderStorage& top = request_.storages.front();
    std::vector<const OrderAttributes*> changes;
    if (!top.properties.empty() || !CollectUserFieldChanges(top, changes)) {
      answer_.SetResult(E_ACCESSDENIED);
      return;
    }
    bool refused = false;
    CKeloStorage record = RecordOf(top, refused);
    const std::string path = AttributeOf(top.attributes, "Name");
    if (refused || !record.IsValid() || IsReleased(record) || services_.IsRecording(path)) {
      answer_.SetResult(refused || !record.IsValid() ? E_ACCESSDENIED : E_FAIL);
      return;
    }
    CManagedObjectPtr<CKeloStoreDevice> device = CKeloStoreRecord(record).GetDevice();
    CManagedObjectPtr<CKeloStoreUserFields> fields = device ? device->GetUserFields(true, true) : nullptr;
    if (!fields) {
      answer_.SetResult(E_FAIL);
      return;
    }
    for (const OrderAttributes* change : changes) {
      // A change the audit trail did not take is not kept: the record is
      // not written back.
      if (!ApplyUserField(record, *fields, *change)) {
        answer_.SetResult(E_FAIL);
        return;
      }
    }
    answer_.SetResult(services_.CommitRecord(record));
  }

  // True when every property stands in a user-field storage directly in
  // a device storage directly in the record.
  static bool CollectUserFieldChanges(const OrderStorage& record, std::vector<const OrderAttributes*>& changes) {
    for (const OrderStorage& device : record.children) {
      if (!SameClass(AttributeOf(device.attributes, "Class"), kClassDevice) || !device.properties.empty())
        return false;
      for (const OrderStorage& fields : device.children) {
        if (!SameClass(AttributeOf(fields.attributes, "Class"), kClassUserFields) || !fields.children.empty())
          return false;
        for (const OrderAttributes& property : fields.properties) changes.push_back(&property);
      }
    }
    return true;
  }

  static bool IsReleased(const CKeloStorage& record) {
    CManagedObjectPtr<CKeloStoreDevice> device = CKeloStoreRecord(record).GetDevice();
    CManagedObjectPtr<CKeloStoreClearing> clearing = device ? device->GetClearing(false, false) : nullptr;
    return clearing && clearing->IsReleased();
  }

  // A field named by "Name" (or by "Id" when it is one of the record's
  // fields) gets the new "Value"; an unknown name is added.
  bool ApplyUserField(const CKeloStorage& record, CKeloStoreUserFields& fields, const OrderAttributes& change) {
    const std::string name = AttributeOf(change, "Name");
    const std::string value = AttributeOf(change, "Value");
    CKeloProperty field;
    const std::string id = AttributeOf(change, "Id");
    const ULONG id_number = id.empty() ? 0 : std::strtoul(id.c_str(), nullptr, 10);
    if (id_number != 0 && id_number != CKeloStoreUserDefined::CAPTION)
      field = fields.GetStorage().GetProperty(id_number, sofNoCreate);
    if (!field.IsValid() && !name.empty()) field = fields.FindFieldByName(Ansi(name).GetString());
    if (!field.IsValid()) {
      CKeloProperty added = fields.AddField(name.empty() ? " " : Ansi(name).GetString(), Ansi(value).GetString(),
                                            kUserFieldDisplay, false, false, true);
      return added.IsValid() && services_.AuditUserField(record, name, value, std::string());
    }
    const std::string old_value = Utf8(field.Build());
    if (!field.SetValueString(Ansi(value).GetString(), true, true)) return false;
    if ((field.GetControl() & spcControlsMask) == kControlCombo) fields.AddValueToChoices(field);
    return services_.AuditUserField(record, Utf8(field.GetName()), value, old_value);
  }

  // Clearing: a verified User only; a released record or one still being
  // recorded is refused.
  void Clearing() {
    if (request_.storages.empty()) return;
    const OrderStorage& top = request_.storages.front();
    if (caller_.Name().empty() || caller_.Password().empty() || !caller_.Verified().IsValid()) {
      answer_.SetResult(E_ACCESSDENIED);
      return;
    }
    bool refused = false;
    CKeloStorage record = RecordOf(top, refused);
    const std::string path = AttributeOf(top.attributes, "Name");
    if (refused || !record.IsValid()) {
      answer_.SetResult(E_ACCESSDENIED);
      return;
    }
    if (IsReleased(record) || services_.IsRecording(path)) {
      answer_.SetResult(E_FAIL);
      return;
    }
    std::string pdf;
    const HRESULT released = services_.ReleaseRecord(record, caller_.Name(), caller_.Password(), pdf);
    if (SUCCEEDED(released) && !pdf.empty()) answer_.WriteStorageReference(kClassRecord, pdf);
    answer_.SetResult(released);
  }

  // Gui: "Close" closes the record's window, anything else shows it.
  void Gui() {
    const bool close = AttributeOf(request_.attributes, "Action") == "Close";
    for (const OrderStorage& storage : request_.storages) {
      if (!SameClass(AttributeOf(storage.attributes, "Class"), kClassRecord)) continue;
      const std::string path = AttributeOf(storage.attributes, "Name");
      if (!caller_.MayRead() || !IsInsideFolder(path, services_.RecordsFolder())) {
        answer_.SetResult(E_ACCESSDENIED);
        return;
      }
      if (close) {
        services_.CloseRecord(path);
      } else {
        services_.ShowRecord(path);
      }
    }
  }

  const OrderRequest& request_;
  OrderServices& services_;
  AnswerWriter& answer_;
  Caller caller_;
};

}  // namespace

bool IsInsideFolder(const std::string& path, const std::string& folder) {
  if (path.empty() || folder.empty()) return false;
  std::error_code error;
  const fs::path resolved = fs::weakly_canonical(fs::path(path), error);
  if (error) return false;
  fs::path base = fs::weakly_canonical(fs::path(folder), error);
  if (error) return false;
  // A folder named with its trailing separator.
  if (!base.has_filename()) base = base.parent_path();
  auto inner = resolved.begin();
  for (auto part = base.begin(); part != base.end(); ++part, ++inner) {
    if (inner == resolved.end() || *inner != *part) return false;
  }
  return inner != resolved.end() && !inner->empty();
}

std::string AnswerOrder(const OrderDocument& order, OrderServices& services) {
  AnswerWriter answer;
  for (const OrderRequest& request : order.requests) Command(request, services, answer).Run();
  answer.EndDocument();
  return answer.Text();
}

std::optional<std::string> ExecuteOrder(std::string_view text, OrderServices& services) {
  std::optional<OrderDocument> order = ReadOrder(text);
  if (!order) return std::nullopt;
  std::string answer = AnswerOrder(*order, services);
  // The passwords of the order go with it, overwritten.
  for (OrderRequest& request : order->requests) {
    const auto password = request.attributes.find("Password");
    if (password != request.attributes.end()) std::fill(password->second.begin(), password->second.end(), '\0');
  }
  return answer;
}

}  // namespace kelo::automation
