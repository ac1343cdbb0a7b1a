/*
 * Turns received OPC UA messages into a node tree and such a tree back into bytes. The layouts are
 * constexpr tables that a single Decoder walks, so a plain structure is described as data, while
 * code handles the encodings whose first byte decides what follows. DecodeMessage picks the layout
 * of the outer headers from the three type letters, then DecodeBody picks the body's from its
 * numeric type id. Members are added in the order they are read, and Encode relies on that order
 * because it writes a tree exactly as it stands.
 */
#include "platform/corelib/opcua/codec.h"

#include <cstring>
#include <utility>

namespace kelo::opcua {

namespace {

// The structures of the service responses as data: each field a built-in
// type, a structure, or an array of either.
struct Struct;
// One entry of a layout table. The position in the table is the position on the wire, so moving an
// entry changes what is decoded. When structure is set it decides the decoding and type is not
// looked at.
struct Field {
  const char* name;
  BuiltIn type;  // kNull where the field is a structure
  const Struct* structure = nullptr;
  bool array = false;
  // An array whose undecodable element ends the body but keeps the
  // elements before it (the Read results).
  bool keeps_decoded = false;
};
// A named run of fields. It holds only a view of the field array, so that array has to outlive it,
// as the constexpr tables here do.
struct Struct {
  const char* name;
  std::span<const Field> fields;
};

constexpr Field kAcknowledgeFields[] = {
    {"ProtocolVersion", BuiltIn::kUInt32}, {"ReceiveBufferSize", BuiltIn::kUInt32},
    {"SendBufferSize", BuiltIn::kUInt32},  {"MaxMessageSize", BuiltIn::kUInt32},
    {"MaxChunkCount", BuiltIn::kUInt32},
};
constexpr Struct kAcknowledge = {"Acknowledge", kAcknowledgeFields};

constexpr Field kAsymmetricHeaderFields[] = {
    {"SecurityPolicyUri", BuiltIn::kString},
    {"SenderCertificate", BuiltIn::kByteString},
    {"ReceiverCertificateThumbprint", BuiltIn::kByteString},
};
constexpr Struct kAsymmetricHeader = {"AsymmetricAlgorithmSecurityHeader", kAsymmetricHeaderFields};

constexpr Field kChannelHeaderFields[] = {{"ChannelId", BuiltIn::kUInt32}, {"TokenId", BuiltIn::kUInt32}};
constexpr Struct kChannelHeader = {"ChannelSecurityHeader", kChannelHeaderFields};

constexpr Field kSequenceHeaderFields[] = {{"SequenceNumber", BuiltIn::kUInt32}, {"RequestId", BuiltIn::kUInt32}};
constexpr Struct kSequenceHeader = {"SequenceHeader", kSequenceHeaderFields};

// Decoded in front of each body in kBodies, so a mistake here would shift every service response.
// StringTable needs the explicit nullptr to reach the array flag behind the structure pointer.
constexpr Field kResponseHeaderFields[] = {
    {"Timestamp", BuiltIn::kDateTime},
    {"RequestHandle", BuiltIn::kUInt32},
    {"ServiceResult", BuiltIn::kStatusCode},
    {"ServiceDiagnostics", BuiltIn::kDiagnosticInfo},
    {"StringTable", BuiltIn::kString, nullptr, true},
    {"AdditionalHeader", BuiltIn::kExtensionObject},
};
constexpr Struct kResponseHeader = {"ResponseHeader", kResponseHeaderFields};

constexpr Field kSecurityTokenFields[] = {
    {"ChannelId", BuiltIn::kUInt32},
    {"TokenId", BuiltIn::kUInt32},
    {"CreatedAt", BuiltIn::kDateTime},
    {"RevisedLifetime", BuiltIn::kUInt32},
};
constexpr Struct kSecurityToken = {"ChannelSecurityToken", kSecurityTokenFields};

constexpr Field kApplicationFields[] = {
    {"ApplicationUri", BuiltIn::kString},         {"ProductUri", BuiltIn::kString},
    {"ApplicationName", BuiltIn::kLocalizedText}, {"ApplicationType", BuiltIn::kUInt32},
    {"GatewayServerUri", BuiltIn::kString},       {"DiscoveryProfileUri", BuiltIn::kString},
    {"DiscoveryUrls", BuiltIn::kString, nullptr, true},
};
constexpr Struct kApplication = {"ApplicationDescription", kApplicationFields};

constexpr Field kUserTokenPolicyFields[] = {
    {"PolicyId", BuiltIn::kString},          {"TokenType", BuiltIn::kUInt32},
    {"IssuedTokenType", BuiltIn::kString},   {"IssuerEndpointUrl", BuiltIn::kString},
    {"SecurityPolicyUri", BuiltIn::kString},
};
constexpr Struct kUserTokenPolicy = {"UserTokenPolicy", kUserTokenPolicyFields};

// Shared by the GetEndpoints and CreateSession bodies. It nests one structure (Server) and one
// array of structures (UserIdentityTokens), both decoded through StructValue.
constexpr Field kEndpointFields[] = {
    {"EndpointUrl", BuiltIn::kString},
    {"Server", BuiltIn::kNull, &kApplication},
    {"ServerCertificate", BuiltIn::kByteString},
    {"SecurityMode", BuiltIn::kUInt32},
    {"SecurityPolicyUri", BuiltIn::kString},
    {"UserIdentityTokens", BuiltIn::kNull, &kUserTokenPolicy, true},
    {"TransportProfileUri", BuiltIn::kString},
    {"SecurityLevel", BuiltIn::kByte},
};
constexpr Struct kEndpoint = {"EndpointDescription", kEndpointFields};

constexpr Field kSignedCertificateFields[] = {{"CertificateData", BuiltIn::kByteString},
                                              {"Signature", BuiltIn::kByteString}};
constexpr Struct kSignedCertificate = {"SignedSoftwareCertificate", kSignedCertificateFields};

constexpr Field kSignatureFields[] = {{"Algorithm", BuiltIn::kString}, {"Signature", BuiltIn::kByteString}};
constexpr Struct kSignature = {"SignatureData", kSignatureFields};

constexpr Field kReferenceFields[] = {
    {"ReferenceTypeId", BuiltIn::kNodeId},       {"IsForward", BuiltIn::kBoolean},
    {"NodeId", BuiltIn::kExpandedNodeId},        {"BrowseName", BuiltIn::kQualifiedName},
    {"DisplayName", BuiltIn::kLocalizedText},    {"NodeClass", BuiltIn::kUInt32},
    {"TypeDefinition", BuiltIn::kExpandedNodeId},
};
constexpr Struct kReference = {"ReferenceDescription", kReferenceFields};

constexpr Field kBrowseResultFields[] = {
    {"StatusCode", BuiltIn::kStatusCode},
    {"ContinuationPoint", BuiltIn::kByteString},
    {"References", BuiltIn::kNull, &kReference, true},
};
constexpr Struct kBrowseResult = {"BrowseResult", kBrowseResultFields};

// The bodies, each after its type id and the response header.
constexpr Field kReadFields[] = {
    {"Results", BuiltIn::kDataValue, nullptr, true, true},
    {"DiagnosticInfos", BuiltIn::kDiagnosticInfo, nullptr, true},
};
constexpr Field kBrowseFields[] = {
    {"Results", BuiltIn::kNull, &kBrowseResult, true},
    {"DiagnosticInfos", BuiltIn::kDiagnosticInfo, nullptr, true},
};
constexpr Field kGetEndpointsFields[] = {{"Endpoints", BuiltIn::kNull, &kEndpoint, true}};
constexpr Field kOpenSecureChannelFields[] = {
    {"ServerProtocolVersion", BuiltIn::kUInt32},
    {"SecurityToken", BuiltIn::kNull, &kSecurityToken},
    {"ServerNonce", BuiltIn::kByteString},
};
constexpr Field kActivateSessionFields[] = {
    {"ServerNonce", BuiltIn::kByteString},
    {"Results", BuiltIn::kStatusCode, nullptr, true},
    {"DiagnosticInfos", BuiltIn::kDiagnosticInfo, nullptr, true},
};
constexpr Field kCreateSessionFields[] = {
    {"SessionId", BuiltIn::kNodeId},
    {"AuthenticationToken", BuiltIn::kNodeId},
    {"RevisedSessionTimeout", BuiltIn::kDouble},
    {"ServerNonce", BuiltIn::kByteString},
    {"ServerCertificate", BuiltIn::kByteString},
    {"ServerEndpoints", BuiltIn::kNull, &kEndpoint, true},
    {"ServerSoftwareCertificates", BuiltIn::kNull, &kSignedCertificate, true},
    {"ServerSignature", BuiltIn::kNull, &kSignature},
    {"MaxRequestMessageSize", BuiltIn::kUInt32},
};

// Ties a type id on the wire to the kind reported to the caller and to the fields that follow the
// response header. An empty field list, as for the service fault, means that the header is the
// whole content.
struct Body {
  MessageKind kind;
  std::uint32_t type_id;  // the binary encoding's node id, namespace 0
  std::span<const Field> fields;
};

constexpr Body kBodies[] = {
    {MessageKind::kOpenSecureChannelResponse, 449, kOpenSecureChannelFields},
    {MessageKind::kGetEndpointsResponse, 431, kGetEndpointsFields},
    {MessageKind::kCreateSessionResponse, 464, kCreateSessionFields},
    {MessageKind::kActivateSessionResponse, 470, kActivateSessionFields},
    {MessageKind::kBrowseResponse, 530, kBrowseFields},
    {MessageKind::kReadResponse, 634, kReadFields},
    {MessageKind::kServiceFault, 397, {}},
};

// Indexed by the integer value of MessageKind, without a range check, so the entries must stay in
// the order of the enumerators and a new kind needs its name at the same position.
constexpr const char* kKindNames[] = {
    "Acknowledge",          "Error",
    "SecureChannelOpenResponse", "GetEndpointsResponse",
    "CreateSessionResponse", "ActivateSessionResponse",
    "BrowseResponse",       "ReadResponse",
    "ServiceFaultResponse",
};

// Recursive descent over one ByteReader. Each method returns null or false on failure and leaves
// the reader where the failure happened, so a failed decoder cannot be resumed. BuiltInValue and
// StructValue are the two entrances that count nesting, and the other methods recurse through
// them. The reader is held by reference and must outlive the decoder.
class Decoder {
 public:
  explicit Decoder(ByteReader& reader) : reader_(reader) {}

  // Whether a Read result that could not be decoded ended the body early.
  bool Stopped() const { return stopped_; }

  std::unique_ptr<Node> BuiltInValue(BuiltIn type) {
    // The increment happens even when the limit is exceeded, so this path also goes through Leave
    // to take it back. With kMaxNesting at 32, the 33rd level is refused.
    if (++depth_ > kMaxNesting) return Leave(nullptr);
    // The argument is evaluated before Leave runs, so the nested value is read at the raised depth
    // and the depth drops only afterwards.
    return Leave(BuiltInAtDepth(type));
  }

  bool Fields(std::span<const Field> fields, Node& into) {
    for (const Field& field : fields) {
      // Once a Read result has failed, the reader stands somewhere inside that result and later
      // fields could not be located. Returning true rather than false keeps the part already
      // decoded: DiagnosticInfos is then simply absent from the tree.
      if (stopped_) return true;
      std::unique_ptr<Node> value = FieldValue(field);
      if (!value) return false;
      into.Add(field.name, std::move(value));
    }
    return true;
  }

  std::unique_ptr<Node> StructValue(const Struct& structure) {
    // Structures share the nesting counter with built-in values: an endpoint in an array is level
    // 1, its Server level 2, the ApplicationName in that level 3 and the name's Text level 4.
    if (++depth_ > kMaxNesting) return Leave(nullptr);
    std::unique_ptr<Node> node = Node::Structure(structure.name);
    return Leave(Fields(structure.fields, *node) ? std::move(node) : nullptr);
  }

  // The first byte holds the form in its low six bits and two flags on top. For example 0x01 means
  // a one-byte namespace and a two-byte id, while 0x81, allowed only for an expanded id, has the
  // same two members followed by a NamespaceUri string.
  std::unique_ptr<Node> NodeIdValue(bool expanded) {
    std::uint8_t encoding = 0;
    if (!reader_.ReadByte(encoding)) return nullptr;
    const std::uint8_t flags = encoding & 0xC0;
    // Only the expanded form may carry the namespace URI and server index flags, so a plain node
    // id with either bit set is refused rather than read without them.
    if (flags != 0 && !expanded) return nullptr;
    std::unique_ptr<Node> node = Node::Structure(expanded ? "ExpandedNodeId" : "NodeId");
    // The byte is stored whole, flags included, because Encode writes it back from this member and
    // a reader of the output needs it to know which members follow.
    node->Add("Encoding", Node::Scalar(BuiltIn::kByte, encoding));
    // Indexed by the form number. A kNull namespace marks the two-byte form, which has no
    // namespace on the wire and therefore gets no NamespaceIndex member.
    static constexpr struct {
      BuiltIn name_space;
      BuiltIn value;
    } kForms[] = {
        {BuiltIn::kNull, BuiltIn::kByte},     {BuiltIn::kByte, BuiltIn::kUInt16},
        {BuiltIn::kUInt16, BuiltIn::kUInt32}, {BuiltIn::kUInt16, BuiltIn::kString},
        {BuiltIn::kUInt16, BuiltIn::kGuid},   {BuiltIn::kUInt16, BuiltIn::kByteString},
    };
    const std::uint8_t form = encoding & 0x3F;
    // Keeps the index inside kForms: forms 0 to 5 exist, and a larger number fails the node id.
    if (form >= std::size(kForms)) return nullptr;
    if (kForms[form].name_space != BuiltIn::kNull && !AddBuiltIn(*node, "NamespaceIndex", kForms[form].name_space)) {
      return nullptr;
    }
    if (!AddBuiltIn(*node, "Value", kForms[form].value)) return nullptr;
    // The optional parts come after the identifier, the URI before the server index, whatever the
    // form.
    if ((flags & 0x80) != 0 && !AddBuiltIn(*node, "NamespaceUri", BuiltIn::kString)) return nullptr;
    if ((flags & 0x40) != 0 && !AddBuiltIn(*node, "ServerIndex", BuiltIn::kUInt32)) return nullptr;
    return node;
  }

 private:
  // Counterpart of the ++depth_ in BuiltInValue and StructValue. Each increment must be matched by
  // exactly one call, on success and on failure, or the limit would drift for the values that
  // follow.
  std::unique_ptr<Node> Leave(std::unique_ptr<Node> node) {
    --depth_;
    return node;
  }

  bool AddBuiltIn(Node& into, const char* name, BuiltIn type) {
    std::unique_ptr<Node> value = BuiltInValue(type);
    if (!value) return false;
    into.Add(name, std::move(value));
    return true;
  }

  // Reads one field as its table entry describes it. An array begins with a signed count: -1 gives
  // a null array, 0 an empty one, and the two stay distinct in the tree so that they encode
  // differently. Anything below -1 is refused, which also makes the later cast to size_t lossless.
  std::unique_ptr<Node> FieldValue(const Field& field) {
    if (!field.array) return field.structure != nullptr ? StructValue(*field.structure) : BuiltInValue(field.type);
    std::int32_t count = 0;
    if (!reader_.ReadInt32(count) || count < -1) return nullptr;
    const std::string element_type = field.structure != nullptr ? field.structure->name : BuiltInName(field.type);
    if (count == -1) return Node::NullArray(element_type);
    // Every element takes at least one byte: a count beyond the bytes left
    // is false, and nothing is reserved for it.
    if (static_cast<std::size_t>(count) > reader_.Remaining()) return nullptr;
    std::unique_ptr<Node> array = Node::Array(element_type);
    for (std::int32_t i = 0; i < count; ++i) {
      std::unique_ptr<Node> element =
          field.structure != nullptr ? StructValue(*field.structure) : BuiltInValue(field.type);
      if (!element) {
        if (!field.keeps_decoded) return nullptr;
        // Only a field with keeps_decoded gets here. The flag makes Fields skip the rest of the
        // body and reaches the caller as complete == false.
        stopped_ = true;
        // The failed element counts as missing too: with 5 announced and a failure at i = 2, the
        // array holds elements 0 and 1 and reports 5 - 2 = 3 missing.
        array->SetMissing(static_cast<std::size_t>(count - i));
        break;
      }
      array->Append(std::move(element));
    }
    return array;
  }

  // Strings, byte strings and XML elements share this form: a signed length, then that many bytes.
  // Length -1 gives a null value and 0 an empty one. The bytes are taken as they are, with no
  // check of their character encoding.
  std::unique_ptr<Node> Text(BuiltIn type) {
    std::int32_t length = 0;
    if (!reader_.ReadInt32(length) || length < -1) return nullptr;
    if (length == -1) return Node::Null(type);
    std::string bytes;
    // ReadBytes compares the length with what remains before it appends, so a huge announced
    // length fails without an allocation of that size.
    if (!reader_.ReadBytes(static_cast<std::size_t>(length), bytes)) return nullptr;
    return Node::Bytes(type, std::move(bytes));
  }

  // Called only from BuiltInValue, which has already counted the level. Types with a fixed width
  // are kept as raw bits, whatever their meaning, and the accessors of Node interpret them later.
  // The types left for the switch have a length, a mask or a form of their own.
  std::unique_ptr<Node> BuiltInAtDepth(BuiltIn type) {
    if (const std::size_t width = FixedWidth(type); width != 0) {
      std::uint64_t bits = 0;
      if (!reader_.ReadUInt(width, bits)) return nullptr;
      return Node::Scalar(type, bits);
    }
    switch (type) {
      case BuiltIn::kString:
      case BuiltIn::kByteString:
      case BuiltIn::kXmlElement:
        return Text(type);
      case BuiltIn::kGuid: {
        std::string bytes;
        // A Guid has no length prefix. Its 16 bytes stay in wire order here, and Encode writes
        // them back unchanged.
        if (!reader_.ReadBytes(16, bytes)) return nullptr;
        return Node::Bytes(type, std::move(bytes));
      }
      case BuiltIn::kNodeId: return NodeIdValue(false);
      case BuiltIn::kExpandedNodeId: return NodeIdValue(true);
      case BuiltIn::kQualifiedName: {
        std::unique_ptr<Node> node = Node::Structure("QualifiedName");
        if (!AddBuiltIn(*node, "NamespaceIndex", BuiltIn::kUInt16) || !AddBuiltIn(*node, "Name", BuiltIn::kString)) {
          return nullptr;
        }
        return node;
      }
      case BuiltIn::kLocalizedText: return Masked("LocalizedText", kLocalizedTextBits);
      case BuiltIn::kDataValue: return Masked("DataValue", kDataValueBits);
      case BuiltIn::kDiagnosticInfo: return Masked("DiagnosticInfo", kDiagnosticInfoBits);
      case BuiltIn::kExtensionObject: return ExtensionObject();
      case BuiltIn::kVariant: return Variant();
      // A type with neither a fixed width nor a case above cannot be read, so it fails the value
      // instead of consuming a guessed number of bytes.
      default: return nullptr;
    }
  }

  // A structure of a mask byte and the members its bits announce, in wire
  // order; bits the encoding does not define are ignored.
  struct MaskBit {
    std::uint8_t bit;
    const char* name;
    BuiltIn type;
  };
  static constexpr MaskBit kLocalizedTextBits[] = {{0x01, "Locale", BuiltIn::kString},
                                                   {0x02, "Text", BuiltIn::kString}};
  // The order of entries is the wire order, not that of the bit values. With 0x04, 0x08 and 0x10
  // all set, the source timestamp is followed by its picoseconds and only then by the server
  // timestamp, so sorting this table by bit would misread such values.
  static constexpr MaskBit kDataValueBits[] = {
      {0x01, "Value", BuiltIn::kVariant},          {0x02, "Status", BuiltIn::kStatusCode},
      {0x04, "SourceTimestamp", BuiltIn::kDateTime}, {0x10, "SourcePicoseconds", BuiltIn::kUInt16},
      {0x08, "ServerTimestamp", BuiltIn::kDateTime}, {0x20, "ServerPicoseconds", BuiltIn::kUInt16},
  };
  // Here too bit 0x08 is read before 0x04. The last entry makes the structure contain itself, and
  // the nesting limit in BuiltInValue is what ends a long chain of them.
  static constexpr MaskBit kDiagnosticInfoBits[] = {
      {0x01, "SymbolicId", BuiltIn::kInt32},        {0x02, "NamespaceUri", BuiltIn::kInt32},
      {0x08, "Locale", BuiltIn::kInt32},            {0x04, "LocalizedText", BuiltIn::kInt32},
      {0x10, "AdditionalInfo", BuiltIn::kString},   {0x20, "InnerStatusCode", BuiltIn::kStatusCode},
      {0x40, "InnerDiagnosticInfo", BuiltIn::kDiagnosticInfo},
  };

  std::unique_ptr<Node> Masked(const char* name, std::span<const MaskBit> bits) {
    std::uint8_t mask = 0;
    if (!reader_.ReadByte(mask)) return nullptr;
    std::unique_ptr<Node> node = Node::Structure(name);
    // The mask is kept as received, including bits that match no entry. On encoding it is written
    // from this member, so it must agree with the members present in the node.
    node->Add("Encoding", Node::Scalar(BuiltIn::kByte, mask));
    for (const MaskBit& bit : bits) {
      if ((mask & bit.bit) != 0 && !AddBuiltIn(*node, bit.name, bit.type)) return nullptr;
    }
    return node;
  }

  // The encoding byte decides about the body: 0 has none, 1 has a byte string and 2 an XML
  // element. The body is kept as undecoded bytes whatever TypeId says, so an unknown type does not
  // fail the message.
  std::unique_ptr<Node> ExtensionObject() {
    std::unique_ptr<Node> node = Node::Structure("ExtensionObject");
    if (!AddBuiltIn(*node, "TypeId", BuiltIn::kNodeId)) return nullptr;
    std::uint8_t encoding = 0;
    if (!reader_.ReadByte(encoding) || encoding > 2) return nullptr;
    node->Add("Encoding", Node::Scalar(BuiltIn::kByte, encoding));
    if (encoding == 1 && !AddBuiltIn(*node, "Body", BuiltIn::kByteString)) return nullptr;
    if (encoding == 2 && !AddBuiltIn(*node, "Body", BuiltIn::kXmlElement)) return nullptr;
    return node;
  }

  // The first byte packs three things: the element type in the low six bits, 0x80 for an array and
  // 0x40 for dimensions after it. For example 0xC6 is an array of type 6 followed by its
  // dimensions, whereas 0x06 is a single value of that type.
  std::unique_ptr<Node> Variant() {
    std::uint8_t encoding = 0;
    if (!reader_.ReadByte(encoding)) return nullptr;
    // The wire number is cast directly, so the enumerators of BuiltIn have to keep the numbers of
    // the encoding. The next line refuses numbers above the last type a variant may hold before
    // the value is used.
    const auto type = static_cast<BuiltIn>(encoding & 0x3F);
    if ((encoding & 0x3F) > static_cast<std::uint8_t>(BuiltIn::kDiagnosticInfo)) return nullptr;
    std::unique_ptr<Node> node = Node::Structure("Variant");
    node->Add("Encoding", Node::Scalar(BuiltIn::kByte, encoding));
    if (type == BuiltIn::kNull) return node;
    if ((encoding & 0x80) == 0) {
      return AddBuiltIn(*node, "Data", type) ? std::move(node) : nullptr;
    }
    // A field made up on the spot lets FieldValue do the count checks. Its keeps_decoded stays
    // false, so a bad element fails the whole variant. Inside a Read response that in turn fails
    // the enclosing result, and the Results array stops there.
    const Field data = {"Data", type, nullptr, true};
    std::unique_ptr<Node> elements = FieldValue(data);
    if (!elements) return nullptr;
    node->Add("Data", std::move(elements));
    // Dimensions are looked for only behind array data, since a single value has already returned
    // above. They are an Int32 array with a count of its own.
    if ((encoding & 0x40) != 0) {
      const Field dimensions = {"Dimensions", BuiltIn::kInt32, nullptr, true};
      std::unique_ptr<Node> sizes = FieldValue(dimensions);
      if (!sizes) return nullptr;
      node->Add("Dimensions", std::move(sizes));
    }
    return node;
  }

  ByteReader& reader_;
  // Number of BuiltInValue and StructValue calls currently open, back at zero between top-level
  // fields.
  int depth_ = 0;
  // Set once and not reset, so a Decoder serves a single message.
  bool stopped_ = false;
};

// The numeric id of a node id in namespace 0 (two-byte, four-byte or
// numeric form), or none.
std::optional<std::uint32_t> NumericIdOf(const Node& node_id) {
  const Node* encoding = node_id.Member("Encoding");
  const Node* name_space = node_id.Member("NamespaceIndex");
  const Node* value = node_id.Member("Value");
  // Forms 0, 1 and 2 hold numbers. The string, Guid and byte string forms have no numeric value
  // and must be turned away before AsUInt64 is applied.
  if (encoding == nullptr || value == nullptr || encoding->AsUInt64() > 2) return std::nullopt;
  // A missing NamespaceIndex is the two-byte form, which implies namespace 0.
  if (name_space != nullptr && name_space->AsUInt64() != 0) return std::nullopt;
  return static_cast<std::uint32_t>(value->AsUInt64());
}

// Reads the type id, finds its layout and adds the finished body to the root, which the caller
// must have created. A type id that is not in kBodies fails the message.
bool DecodeBody(Decoder& decoder, bool secure_channel_open, DecodedMessage& message) {
  std::unique_ptr<Node> type_id = decoder.NodeIdValue(false);
  if (!type_id) return false;
  const std::optional<std::uint32_t> id = NumericIdOf(*type_id);
  if (!id) return false;
  for (const Body& body : kBodies) {
    if (body.type_id != *id) continue;
    // The open secure channel response must come in an OPN message and the other bodies in a MSG
    // message. A mismatch in either direction is refused.
    if ((body.kind == MessageKind::kOpenSecureChannelResponse) != secure_channel_open) return false;
    std::unique_ptr<Node> node = Node::Structure(MessageKindName(body.kind));
    // The id was extracted above because type_id is given away here. It stays in the tree as the
    // first member so that encoding reproduces it ahead of the response header.
    node->Add("ExtensionObjectPrefix", std::move(type_id));
    // Wrapping the header in a one-entry field list makes it a named member, while the body's own
    // fields are added directly to the node beside it.
    const Field header = {"ResponseHeader", BuiltIn::kNull, &kResponseHeader};
    if (!decoder.Fields({&header, 1}, *node) || !decoder.Fields(body.fields, *node)) return false;
    // Replaces the provisional kind set by DecodeMessage, and happens only after the body has
    // decoded.
    message.kind = body.kind;
    message.root->Add(MessageKindName(body.kind), std::move(node));
    return true;
  }
  return false;
}

}  // namespace

const char* MessageKindName(MessageKind kind) { return kKindNames[static_cast<int>(kind)]; }

std::unique_ptr<Node> DecodeBuiltIn(BuiltIn type, ByteReader& reader) {
  // A new Decoder starts at depth zero, so each call has the full nesting allowance.
  Decoder decoder(reader);
  return decoder.BuiltInValue(type);
}

std::optional<DecodedMessage> DecodeMessage(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < kMessageHeaderSize) return std::nullopt;
  std::uint64_t size = 0;
  // The size is read ahead through a separate reader because the main one must be limited by it.
  // The result needs no check, as the span is exactly the four bytes asked for.
  ByteReader announced(bytes.subspan(4, 4));
  announced.ReadUInt(4, size);
  if (size < kMessageHeaderSize || size > bytes.size()) return std::nullopt;
  // Bounds each later read by the announced size rather than by the buffer: with 100 bytes given
  // and a size of 60, the last 40 cannot be reached, and counts are checked against the 60.
  ByteReader reader(bytes.first(size));
  Decoder decoder(reader);
  std::string type;
  std::uint8_t chunk = 0;
  std::uint64_t size_field = 0;
  if (!reader.ReadBytes(3, type) || !reader.ReadByte(chunk) || !reader.ReadUInt(4, size_field)) return std::nullopt;
  auto header = Node::Structure("MessageHeader");
  header->Add("Message", Node::Bytes(BuiltIn::kMessageType, type));
  header->Add("Chunk", Node::Scalar(BuiltIn::kChunkType, chunk));
  header->Add("MessageSize", Node::Scalar(BuiltIn::kUInt32, size_field));
  DecodedMessage message{MessageKind::kAcknowledge, nullptr};
  // Moves the header into the new root, so it may run only once per message. Each branch calls it
  // first, because the fields that follow are added to message.root.
  const auto root_named = [&](MessageKind kind) {
    message.kind = kind;
    message.root = Node::Structure(MessageKindName(kind));
    message.root->Add("MessageHeader", std::move(header));
  };
  const Field channel = {"ChannelSecurityHeader", BuiltIn::kNull, &kChannelHeader};
  const Field sequence = {"SequenceHeader", BuiltIn::kNull, &kSequenceHeader};
  bool decoded = false;
  if (type == "ACK") {
    root_named(MessageKind::kAcknowledge);
    const Field body = {"Acknowledge", BuiltIn::kNull, &kAcknowledge};
    decoded = decoder.Fields({&body, 1}, *message.root);
  } else if (type == "ERR") {
    root_named(MessageKind::kError);
    const Field fields[] = {{"Error", BuiltIn::kStatusCode}, {"Reason", BuiltIn::kString}};
    decoded = decoder.Fields(fields, *message.root);
  } else if (type == "OPN") {
    root_named(MessageKind::kOpenSecureChannelResponse);
    const Field fields[] = {{"ChannelId", BuiltIn::kUInt32},
                            {"SecurityHeader", BuiltIn::kNull, &kAsymmetricHeader},
                            sequence};
    // The sequence header is read before the body's type id, and the short circuit keeps
    // DecodeBody from running on a reader left in the middle of a failed header.
    decoded = decoder.Fields(fields, *message.root) && DecodeBody(decoder, true, message);
  } else if (type == "MSG") {
    // A MSG can carry any of several kinds, known only once the type id is read. The kind given
    // here is provisional, and the root is renamed below.
    root_named(MessageKind::kReadResponse);
    const Field fields[] = {channel, sequence};
    decoded = decoder.Fields(fields, *message.root) && DecodeBody(decoder, false, message);
  }
  // Also the way out for unrecognised message letters, for which no branch ran and message.root is
  // still null.
  if (!decoded) return std::nullopt;
  // Needed for MSG, where DecodeBody may have changed the kind after the root was named.
  message.root->SetTypeName(MessageKindName(message.kind));
  message.complete = !decoder.Stopped();
  return message;
}

// Writes depth first and stops at the first node that fails, leaving in the writer what was
// already written. Member names and type names do not reach the output.
bool Encode(const Node& node, ByteWriter& writer) {
  switch (node.Form()) {
    case NodeForm::kScalar: {
      const BuiltIn type = node.Type();
      // These two are raw bytes with a length fixed by their type, so they must be handled before
      // the length-prefixed case at the end, which would put four extra bytes in front.
      if (type == BuiltIn::kMessageType || type == BuiltIn::kGuid) {
        writer.WriteBytes(node.ByteValue());
        return true;
      }
      if (const std::size_t width = FixedWidth(type); width != 0) {
        writer.WriteUInt(width, node.Bits());
        return true;
      }
      // Null becomes length -1 with no bytes, while an empty value falls through and is written as
      // length 0.
      if (node.IsNull()) {
        writer.WriteInt32(-1);
        return true;
      }
      writer.WriteInt32(static_cast<std::int32_t>(node.ByteValue().size()));
      writer.WriteBytes(node.ByteValue());
      return true;
    }
    case NodeForm::kStructure:
      // Members go out as they stand, with encoding and mask bytes among them. Whoever adds or
      // removes an optional member has to adjust the Encoding member as well, or the output will
      // not decode to the same tree.
      for (const auto& [name, member] : node.Members()) {
        if (!Encode(*member, writer)) return false;
      }
      return true;
    case NodeForm::kArray:
      // The count is that of the elements held, so an array cut short in decoding is written as a
      // shorter but consistent one.
      writer.WriteInt32(node.IsNullArray() ? -1 : static_cast<std::int32_t>(node.Count()));
      for (std::size_t i = 0; i < node.Count(); ++i) {
        if (!Encode(*node.At(i), writer)) return false;
      }
      return true;
  }
  return false;
}

// Expects a root whose first member is the message header, since the size is patched at offset 4,
// behind three type letters and the chunk byte. The tree's own MessageSize is not changed. A tree
// that cannot be encoded gives an empty string.
std::string EncodeMessage(const Node& root) {
  ByteWriter writer;
  if (!Encode(root, writer)) return {};
  writer.PatchUInt32(4, static_cast<std::uint32_t>(writer.Size()));
  return writer.Bytes();
}

}  // namespace kelo::opcua
