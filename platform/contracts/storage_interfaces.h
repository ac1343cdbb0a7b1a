// The interfaces of the storage object model as every component sees them:
// storages, properties, streams, their enumerators and creators, the event
// interfaces and the enumerations of the type library.
#pragma once

#include "platform/oleaut/dispatch.h"
#include "platform/oleaut/oleaut_types.h"

namespace kelo::storage {

// Change types carried by the storage objects' change events.
enum eStoreChangeTypes {
  // The non-zero values are single bits, so one ULONG can carry several changes at once: UPDATE |
  // DELETE is 5. Test for a change with a bit mask, not with equality, and give a new change type
  // the next free bit, 8.
  STORE_CHANGE_TYPE_NONE = 0,
  STORE_CHANGE_TYPE_UPDATE = 1,
  STORE_CHANGE_TYPE_INSERT = 2,
  STORE_CHANGE_TYPE_DELETE = 4,
};

// How a child storage, stream or property is opened.
enum tagStorageOpenFlags {
  // The two flags are separate bits and may be joined: sofNoCache | sofNoCreate is 3. The Create
  // and Get methods of IKeloStorage take their flags as a plain ULONG, so the joined value passes
  // without a cast.
  sofNone = 0,
  sofNoCache = 1,
  sofNoCreate = 2,
};

// Access modes of a root storage.
enum tagStorageModeEnum {
  // Unlike the open flags above, these are consecutive numbers and exclude one another. A bit test
  // misleads here: smfSingleReader (3) has the bits of both smfSingleWriter (1) and
  // smfSingleWriterMultiReader (2), so compare with equality.
  smfNone = 0,
  smfSingleWriter = 1,
  smfSingleWriterMultiReader = 2,
  smfSingleReader = 3,
  smfMultiReader = 4,
  smfTemporary = 5,
  smfStraight = 6,
};
using StorageModeEnum_t = tagStorageModeEnum;
using StorageOpenFlags_t = tagStorageOpenFlags;
using STORE_CHANGE_TYPES = eStoreChangeTypes;

// The underlying type is fixed to ULONG to match what SetFlags and GetFlags carry. The values are
// bits: spfReadOnly | spfSecure is 9.
enum KELO_PROPERTY_FLAGS : ULONG {
  spfNone = 0, spfReadOnly = 1, spfVolatile = 2, spfMutable = 4, spfSecure = 8, spfGdpr = 16,
};
// Bits for SetUi and GetUi: spuRequired | spuValidate is 5. They overlap in value with the
// property flags above, and since both travel as ULONG the compiler will not notice a value passed
// to the wrong setter.
enum KELO_PROPERTY_UI : ULONG {
  spuNone = 0, spuRequired = 1, spuOnce = 2, spuValidate = 4, spuClearing = 8, spuForce = 16,
};
// Bits for SetDisplay and GetDisplay, with gaps between 32 and 0x1000 and between 0x1000 and
// 0x10000. A visible title that starts collapsed is spdTitle | spdCollapsed, 0x10001.
enum KELO_PROPERTY_DISPLAY : ULONG {
  spdNone = 0, spdTitle = 1, spdInvisible = 2, spdDevice = 4, spdRecord = 8, spdPrint = 16, spdUser = 32,
  spdSurveillance = 0x1000, spdCollapsed = 0x10000,
};
// A control is a number in the low 16 bits, not a set of bits: spcStatic | spcEdit would be 3,
// which is spcButton. Mask with spcControlsMask first, then compare with equality.
enum KELO_PROPERTY_CONTROLS : ULONG {
  spcControlsMask = 0xFFFF, spcNone = 0, spcStatic = 1, spcEdit = 2, spcButton = 3, spcRadio = 4, spcBox = 5,
  spcSpinner = 6, spcCombo = 7, spcList = 8, spcDialog = 9, spcExtended = 10,
};
// A type is a number in the high 16 bits, so it shares no bit with a control. One ULONG can hold
// both: sptNumber | spcEdit is 0xC0002, from which sptTypesMask gives back 0xC0000 and
// spcControlsMask gives 2. Types must not be joined with each other, as sptText | sptEnum equals
// sptColor.
enum KELO_PROPERTY_TYPES : ULONG {
  sptTypesMask = 0xFFFF0000, sptNone = 0, sptText = 0x10000, sptEnum = 0x20000, sptColor = 0x30000,
  sptFile = 0x40000, sptFont = 0x50000, sptImage = 0x60000, sptIpAddress = 0x70000, sptDate = 0x80000,
  sptTime = 0x90000, sptDateTime = 0xA0000, sptHyperLink = 0xB0000, sptNumber = 0xC0000,
  sptCurrency = 0xD0000, sptBoolean = 0xE0000, sptDuration = 0xF0000, sptPassword = 0x100000,
  sptFolder = 0x110000, sptMultiline = 0x200000, sptUrl = 0x210000,
};
// The names resemble the display bits but the values differ: speDevice is 1 where spdDevice is 4,
// speRecord is 2 where spdRecord is 8, and speUser is 4 where spdUser is 32. Do not pass one set
// where the other is expected.
enum KELO_PROPERTY_EDIT : ULONG { speNone = 0, speDevice = 1, speRecord = 2, speUser = 4 };

// The three event interfaces number their members independently, and each starts at 1. A sink that
// serves more than one of them can't tell the source from the DISPID alone; it has to know which
// interface the call came through.
enum eDispIdStorageEvents { DISPID_STORAGE_EVENTS_ON_CHANGED = 1 };
enum eDispIdPropertyEvents { DISPID_PROPERTY_EVENTS_ON_CHANGED = 1 };
enum eDispIdStreamEvents { DISPID_STREAM_EVENTS_ON_CHANGED = 1 };

// Event interfaces (dispatch only): OnChanged, DISPID 1.
inline constexpr IID DIID__IKeloStorageEvents = {0xFF2CDC3D, 0xF526, 0x49C7, {0x99, 0x8D, 0x02, 0x17, 0xF1, 0x9B, 0x84, 0x83}};
// There is no C++ struct behind these ids. A dispatch-only interface has no methods of its own in
// the vtable, so a sink is an IDispatch that answers to this id and receives OnChanged through
// Invoke.
inline constexpr IID DIID__IKeloPropertyEvents = {0xF1656DF2, 0x2D10, 0x4150, {0xB1, 0x3D, 0xC5, 0x63, 0x67, 0x6B, 0x04, 0x0B}};
inline constexpr IID DIID__IKeloStreamEvents = {0xB9B7F02A, 0xF912, 0x4A8B, {0x96, 0x71, 0x45, 0x66, 0xF9, 0xB1, 0x1F, 0x9B}};

// The declaration order is the binary contract: moving, inserting or removing a method shifts the
// vtable slots of those after it and breaks callers already built. The number at the right of a
// method is not its position; RemoveStorage is the tenth method here and bears 30. Objects are
// handed out as IDispatch, so a caller queries for the typed interface it needs and, by the COM
// rules, releases what it received.
struct IKeloStorage : IDispatch {
  KELO_IID(0x2CB70877, 0x33C7, 0x4FE6, 0xBF, 0x70, 0x6C, 0x6A, 0xC2, 0x19, 0xD8, 0xC8);
  using Base = IDispatch;

  virtual HRESULT CreateStorage(BSTR Name, ULONG Flags, IDispatch** Storage) = 0;            // 1
  virtual HRESULT CreateStream(BSTR Name, ULONG Flags, IDispatch** Stream) = 0;              // 2
  // Properties are addressed by a number, whereas storages and streams are addressed by name. The
  // same split returns in the Get and Remove methods and in what the enumerators yield.
  virtual HRESULT CreateProperty(ULONG Id, ULONG Flags, IDispatch** Property) = 0;           // 3
  virtual HRESULT GetStorage(BSTR Name, ULONG Flags, IDispatch** Storage) = 0;               // 10
  virtual HRESULT GetStream(BSTR Name, ULONG Flags, IDispatch** Stream) = 0;                 // 11
  virtual HRESULT GetProperty(ULONG Id, ULONG Flags, IDispatch** Property) = 0;              // 12
  virtual HRESULT GetStorageEnumerator(IDispatch** StorageEnumerator) = 0;                   // 20
  virtual HRESULT GetStreamEnumerator(IDispatch** StreamEnumerator) = 0;                     // 21
  virtual HRESULT GetPropertyEnumerator(IDispatch** PropertyEnumerator) = 0;                 // 22
  virtual HRESULT RemoveStorage(BSTR Name) = 0;                                              // 30
  virtual HRESULT RemoveStream(BSTR Name) = 0;                                               // 31
  virtual HRESULT RemoveProperty(ULONG Id) = 0;                                              // 32
  // The class is passed as text, not as a CLSID structure, so its spelling matters to whoever
  // compares it.
  virtual HRESULT SetClass(BSTR Class) = 0;                                                  // 40
  virtual HRESULT GetClass(BSTR* Class) = 0;                                                 // 41
  virtual HRESULT GetParent(IDispatch** Parent) = 0;                                         // 50
  virtual HRESULT GetChildCount(ULONG* Childs) = 0;                                          // 51
  virtual HRESULT Copy(IDispatch* Storage) = 0;                                              // 60
  virtual HRESULT GetName(BSTR* Name) = 0;                                                   // 70
  virtual HRESULT GetPath(BSTR* Path) = 0;                                                   // 71
  // Type takes the eStoreChangeTypes values. Child names the object concerned, which the
  // property's and the stream's own NotifyClients leave out because they speak for themselves.
  virtual HRESULT NotifyClients(ULONG Type, IDispatch* Child) = 0;                           // 80
  virtual HRESULT Commit() = 0;                                                              // 90
  virtual HRESULT Revert() = 0;                                                              // 91
  virtual HRESULT GetPropertyEnumeratorExt(IDispatch** PropertyEnumerator, BSTR Sps) = 0;    // 100
  virtual HRESULT CopyExt(IDispatch* Storage, ULONG Flags) = 0;                              // 110
};

// Renaming lives in a derived interface so that the IKeloStorage table keeps its length. With 7
// slots from IDispatch and 24 from IKeloStorage, RenameStorage sits in slot 31, counted from zero;
// one more method in the base would push it to 32.
struct IKeloStorage2 : IKeloStorage {
  KELO_IID(0xE65D3674, 0x3993, 0x4118, 0xA8, 0x38, 0x3E, 0x13, 0x8D, 0xB4, 0xAF, 0x0F);
  using Base = IKeloStorage;

  virtual HRESULT RenameStorage(BSTR Old, BSTR New) = 0;  // 200
  virtual HRESULT RenameStream(BSTR Old, BSTR New) = 0;   // 201
};

// Most of the table is Set, Get and Has in threes, one triple for an attribute, so a caller can
// ask whether the attribute is there apart from reading it. The triples do not follow the order of
// the Attribute enumeration in storage_ids.h: Format is the fourth triple here but kFormat is 5,
// so never derive one from the other.
struct IKeloProperty : IDispatch {
  KELO_IID(0x53762768, 0x423B, 0x4BF7, 0xB3, 0x9A, 0xA8, 0xC9, 0xD7, 0xA1, 0xAF, 0x2F);
  using Base = IDispatch;

  virtual HRESULT GetId(ULONG* Id) = 0;                               // 2
  // VARIANT_BOOL is a 16-bit type whose true value is -1, not 1. Pass VARIANT_TRUE, and test
  // results such as HasValue's against VARIANT_FALSE.
  virtual HRESULT SetValue(VARIANT Value, VARIANT_BOOL Notify) = 0;   // 10
  virtual HRESULT GetValue(VARIANT* Value) = 0;                       // 11
  virtual HRESULT HasValue(VARIANT_BOOL* Has) = 0;                    // 12
  virtual HRESULT SetName(BSTR Name) = 0;                             // 20
  virtual HRESULT GetName(BSTR* Name) = 0;
  virtual HRESULT HasName(VARIANT_BOOL* Has) = 0;
  virtual HRESULT SetFlags(ULONG Flags) = 0;                          // 30
  virtual HRESULT GetFlags(ULONG* Flags) = 0;
  virtual HRESULT HasFlags(VARIANT_BOOL* Has) = 0;
  virtual HRESULT SetFormat(BSTR Format) = 0;                         // 40
  virtual HRESULT GetFormat(BSTR* Format) = 0;
  virtual HRESULT HasFormat(VARIANT_BOOL* Has) = 0;
  virtual HRESULT SetMask(BSTR Mask) = 0;                             // 50
  virtual HRESULT GetMask(BSTR* Mask) = 0;
  virtual HRESULT HasMask(VARIANT_BOOL* Has) = 0;
  virtual HRESULT SetChoices(VARIANT Choices) = 0;                    // 60
  virtual HRESULT GetChoices(VARIANT* Choices) = 0;
  virtual HRESULT HasChoices(VARIANT_BOOL* Has) = 0;
  virtual HRESULT SetDefault(VARIANT Default) = 0;                    // 70
  virtual HRESULT GetDefault(VARIANT* Default) = 0;
  virtual HRESULT HasDefault(VARIANT_BOOL* Has) = 0;
  // Both ends form one attribute: they are set and read together, and the single HasRange answers
  // for the pair.
  virtual HRESULT SetRange(VARIANT RangeFrom, VARIANT RangeTo) = 0;   // 80
  virtual HRESULT GetRange(VARIANT* RangeFrom, VARIANT* RangeTo) = 0;
  virtual HRESULT HasRange(VARIANT_BOOL* Has) = 0;
  virtual HRESULT SetControl(ULONG Control) = 0;                      // 90
  virtual HRESULT GetControl(ULONG* Control) = 0;
  virtual HRESULT HasControl(VARIANT_BOOL* Has) = 0;
  virtual HRESULT SetType(ULONG Type) = 0;                            // 100
  virtual HRESULT GetType(ULONG* Type) = 0;
  virtual HRESULT HasType(VARIANT_BOOL* Has) = 0;
  virtual HRESULT SetDisplay(ULONG Display) = 0;                      // 110
  virtual HRESULT GetDisplay(ULONG* Display) = 0;
  virtual HRESULT HasDisplay(VARIANT_BOOL* Has) = 0;
  virtual HRESULT SetUi(ULONG Ui) = 0;                                // 120
  virtual HRESULT GetUi(ULONG* Ui) = 0;
  virtual HRESULT HasUi(VARIANT_BOOL* Has) = 0;
  virtual HRESULT SetEdit(ULONG Edit) = 0;                            // 130
  virtual HRESULT GetEdit(ULONG* Edit) = 0;
  virtual HRESULT HasEdit(VARIANT_BOOL* Has) = 0;
  virtual HRESULT Build(VARIANT_BOOL Default, BSTR* String) = 0;      // 200
  virtual HRESULT Parse(BSTR String, VARIANT_BOOL Notify) = 0;        // 201
  virtual HRESULT IsEmpty(VARIANT_BOOL* Empty) = 0;                   // 210
  virtual HRESULT GetPath(BSTR* Path) = 0;                            // 220
  virtual HRESULT GetParent(IDispatch** Parent) = 0;                  // 221
  virtual HRESULT NotifyClients(ULONG Type) = 0;                      // 230
};

// IKeloProperty fills slots 7 to 52, so SetSequence takes slot 53. A change to the base table
// would move it.
struct IKeloProperty2 : IKeloProperty {
  KELO_IID(0x707337CA, 0x0243, 0x4F36, 0xA8, 0x26, 0xD4, 0xAD, 0x62, 0x8E, 0xCB, 0x02);
  using Base = IKeloProperty;

  // The sequence is a signed LONG, unlike the ULONG attributes, so negative positions can be
  // expressed.
  virtual HRESULT SetSequence(LONG Sequence) = 0;  // 140
  virtual HRESULT GetSequence(LONG* Sequence) = 0;
  virtual HRESULT HasSequence(VARIANT_BOOL* Has) = 0;
};

struct IKeloProperty3 : IKeloProperty2 {
  KELO_IID(0xC42EB72F, 0x78DF, 0x4970, 0xA4, 0x49, 0xC1, 0xF0, 0x70, 0xC2, 0x14, 0x2E);
  using Base = IKeloProperty2;

  // These two work on a value the caller supplies or receives, where Build and Parse take no such
  // value. ParseTo accordingly has no Notify argument.
  virtual HRESULT BuildFrom(VARIANT Value, BSTR* String) = 0;  // 300
  virtual HRESULT ParseTo(BSTR String, VARIANT* Value) = 0;    // 301
  // Info is the last attribute in storage_ids.h and lies outside kExistenceAttributeCount, so it
  // does not count towards a property's existence.
  virtual HRESULT SetInfo(BSTR Info) = 0;                      // 310
  virtual HRESULT GetInfo(BSTR* Info) = 0;
  virtual HRESULT HasInfo(VARIANT_BOOL* Has) = 0;
};

struct IKeloStream : IDispatch {
  KELO_IID(0xA9192C07, 0x394F, 0x410D, 0xBE, 0x82, 0x9F, 0x22, 0x39, 0x50, 0x8E, 0x9C);
  using Base = IDispatch;

  virtual HRESULT SetMode(ULONG Mode) = 0;                                                   // 1
  // Data, position and count travel in VARIANTs, so check the type tag before reading a value from
  // one. Write takes its data by value but still returns the count through a pointer.
  virtual HRESULT Read(VARIANT* Buffer, VARIANT* StartPosition, VARIANT* BytesReaded) = 0;  // 10
  virtual HRESULT Write(VARIANT Buffer, VARIANT* StartPosition, VARIANT* BytesWritten) = 0;  // 11
  virtual HRESULT Append(VARIANT Data) = 0;                                                  // 12
  virtual HRESULT GetSize(VARIANT* Size) = 0;                                                // 20
  virtual HRESULT SetSize(VARIANT Size) = 0;                                                 // 21
  virtual HRESULT SeekToBegin() = 0;                                                         // 30
  virtual HRESULT SeekToEnd() = 0;                                                           // 31
  virtual HRESULT Clone(IDispatch** Stream) = 0;                                             // 40
  virtual HRESULT GetName(BSTR* Name) = 0;                                                   // 50
  virtual HRESULT GetPath(BSTR* Path) = 0;                                                   // 51
  virtual HRESULT GetParent(IDispatch** Parent) = 0;                                         // 52
  virtual HRESULT NotifyClients(ULONG Type) = 0;                                             // 60
};

// No position is passed in or out, so the cursor belongs to the enumerator object: two independent
// walks need two enumerators. GetFirst is the way to start; there is no separate reset. By the COM
// rules the caller frees each name it receives with SysFreeString.
struct IKeloStorageEnumerator : IDispatch {
  KELO_IID(0x3564914A, 0x650C, 0x469A, 0xA7, 0x85, 0xD4, 0xAD, 0x12, 0xA0, 0x8D, 0x0D);
  using Base = IDispatch;

  virtual HRESULT GetFirst(BSTR* Name) = 0;           // 1
  virtual HRESULT GetNext(BSTR* Name) = 0;            // 2
  virtual HRESULT GetParent(IDispatch** Parent) = 0;  // 3
};

// The methods match the storage enumerator's one for one, yet the interface id differs, so a query
// for one is not a query for the other.
struct IKeloStreamEnumerator : IDispatch {
  KELO_IID(0x91672C65, 0xCA58, 0x4778, 0xAC, 0xDA, 0x1B, 0xD9, 0xA5, 0xA1, 0xB2, 0x00);
  using Base = IDispatch;

  virtual HRESULT GetFirst(BSTR* Name) = 0;
  virtual HRESULT GetNext(BSTR* Name) = 0;
  virtual HRESULT GetParent(IDispatch** Parent) = 0;
};

// Yields numbers instead of names, ready to pass to IKeloStorage::GetProperty; there is no string
// to free.
struct IKeloPropertyEnumerator : IDispatch {
  KELO_IID(0x3572B0DE, 0x6FCA, 0x42EE, 0x83, 0xF1, 0xE3, 0xA7, 0x49, 0xBE, 0x5A, 0xD1);
  using Base = IDispatch;

  virtual HRESULT GetFirst(ULONG* Id) = 0;
  virtual HRESULT GetNext(ULONG* Id) = 0;
  virtual HRESULT GetParent(IDispatch** Parent) = 0;
};

// The entry point for storages that have no parent object: the first two methods take a path,
// where IKeloStorage::CreateStorage takes a child's name. AttachStorage takes an existing object
// in place of a path.
struct IStorageCreator : IDispatch {
  KELO_IID(0x107A2471, 0xA047, 0x4A28, 0xA5, 0x95, 0xAD, 0xA6, 0xC3, 0x14, 0xCA, 0x47);
  using Base = IDispatch;

  virtual HRESULT CreateStorage(BSTR Path, ULONG Flags, IDispatch** Storage) = 0;               // 1
  virtual HRESULT OpenStorage(BSTR Path, ULONG Flags, IDispatch** Storage) = 0;                 // 2
  virtual HRESULT AttachStorage(IDispatch* NativeStorage, ULONG Flags, IDispatch** Storage) = 0;  // 3
};

struct IStreamCreator : IDispatch {
  KELO_IID(0x77A94309, 0x5B9C, 0x4470, 0xAA, 0x1F, 0xE0, 0x33, 0x1E, 0x19, 0xB4, 0x62);
  using Base = IDispatch;

  // Takes neither name, path nor storage, so the stream it makes is not tied to a parent by the
  // call.
  virtual HRESULT CreateStream(IDispatch** Stream) = 0;  // 1
};

}  // namespace kelo::storage
