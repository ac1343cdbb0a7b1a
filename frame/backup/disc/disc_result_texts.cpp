/*
 * Turns the result code of a failed disc operation into a sentence for the user, in English or
 * German. Two constant tables pair codes with wording: one for building or importing a file system
 * image, one for recorders and burning. The image lookup tries its own table and then hands the
 * code to the recorder lookup, which ends at the system's message for it.
 * CDiscMaster2::CheckResult enters through the image lookup, so its last error text can come from
 * any of the three. Nothing is kept between calls, so the lookups need no setup and no order.
 */
#include "frame/backup/disc/disc_result_texts.h"

#include <cstdint>

#include "platform/corelib/text/string_helpers.h"

namespace kelo::backup {

using kelo::corelib::CStringHelpers;
namespace {

// HRESULT is a signed 32-bit type, and a literal such as 0x8004020D does not fit it as a positive
// number: inside the braces of a table row it would be a narrowing conversion, which does not
// compile. The cast keeps the bits, so 0x8004020D becomes -2147220979. The negative sign matters
// beyond the tables, because CDiscMaster2::CheckResult takes every code of 0 or above as success
// and looks up a text only below that.
constexpr HRESULT Code(uint32_t value) { return static_cast<HRESULT>(value); }

// The wording stands as users have always read it, slips and double blanks
// included.
// clang-format off
constexpr ResultTextRow kImageRows[] = {
    {Code(0xC0AAB100), "Internal IMAPI error occured.",
                       "Interner IMAPI-Fehler aufgetreten."},
    {Code(0xC0AAB101), "The value specified for a parameter is not valid.",
                       "Der f\xC3\xBCr einen Parameter angegebene Wert ist ung\xC3\xBCltig."},
    {Code(0xC0AAB102), "FileSystemImage object is in read only mode.",
                       "Das FileSystemImage-Objekt ist schreibgesch\xC3\xBCtzt."},
    {Code(0xC0AAB103), "No output file system specified.",
                       "Kein Ausgabedateisystem angegeben."},
    {Code(0xC0AAB104), "The specified Volume Identifier is either too long\nor contains one or more invalid characters.",
                       "Die angegebene Datentr\xC3\xA4gerbezeichnung ist entweder zu lang\noder enth\xC3\xA4lt ung\xC3\xBCltige Zeichen."},
    {Code(0xC0AAB105), "Invalid file dates. First time is earlier than second time.",
                       "Ung\xC3\xBCltige Dateidaten. Die erste Zeit liegt vor der zweiten."},
    {Code(0xC0AAB106), "The file system must be empty for this function.",
                       "F\xC3\xBCr diese Funktion muss das Dateisystem leer sein."},
    {Code(0xC0AAB108), "Specified path does not identify a file.",
                       "Der angegebene Pfad bezeichnet keine Datei."},
    {Code(0xC0AAB109), "Specified path does not identify a directory.",
                       "Der angegebene Pfad bezeichnet kein Verzeichnis."},
    {Code(0xC0AAB10A), "The directory is not empty.",
                       "Das Verzeichnis ist nicht leer."},
    {Code(0xC0AAB10B), "File is not part of the file system.\nIt must be added to complete this operation.",
                       "Die Datei geh\xC3\xB6rt nicht zum Dateisystem.\nSie muss hinzugef\xC3\xBCgt werden, um diesen Vorgang abzuschlie\xC3\x9F" "en."},
    {Code(0xC0AAB110), "Path is badly formed or contains invalid characters.",
                       "Der Pfad ist fehlerhaft oder enth\xC3\xA4lt ung\xC3\xBCltige Zeichen."},
    {Code(0xC0AAB111), "The name specified is not legal:\nName of file or directory object created while\nthe UseRestrictedCharacterSet property is set\nmay only contain ANSI characters.",
                       "Der angegebene Name ist unzul\xC3\xA4ssig:\nNamen von Datei- oder Verzeichnisobjekten, die bei gesetzter\nEigenschaft UseRestrictedCharacterSet erstellt werden,\nd\xC3\xBCrfen nur ANSI-Zeichen enthalten."},
    {Code(0xC0AAB112), "Name already exists.",
                       "Der Name ist bereits vorhanden."},
    {Code(0xC0AAB113), "Attempt to add file failed:\nCannot create a file-system-specific unique name for the file system.",
                       "Die Datei konnte nicht hinzugef\xC3\xBCgt werden:\nEs kann kein eindeutiger Name f\xC3\xBCr das Dateisystem erzeugt werden."},
    {Code(0xC0AAB118), "Cannot find item in FileSystemImage hierarchy.",
                       "Das Element wurde in der FileSystemImage-Hierarchie nicht gefunden."},
    {Code(0xC0AAB119), "File not found in FileSystemImage hierarchy.",
                       "Die Datei wurde in der FileSystemImage-Hierarchie nicht gefunden."},
    {Code(0xC0AAB11A), "Directory not found in FileSystemImage hierarchy.",
                       "Das Verzeichnis wurde in der FileSystemImage-Hierarchie nicht gefunden."},
    {Code(0xC0AAB120), "Adding would result in a result image having a\nsize larger than the current configured limit.",
                       "Durch das Hinzuf\xC3\xBCgen w\xC3\xBCrde das Ergebnisabbild\ngr\xC3\xB6\xC3\x9F" "er als die eingestellte Grenze."},
    {Code(0xC0AAB121), "Value specified for FreeMediaBlocks property is\ntoo small for estimated image size based on current data.",
                       "Der Wert der Eigenschaft FreeMediaBlocks ist\nzu klein f\xC3\xBCr die gesch\xC3\xA4tzte Abbildgr\xC3\xB6\xC3\x9F" "e der aktuellen Daten."},
    {Code(0xC0AAB128), "Data stream supplied for file is inconsistent.",
                       "Der f\xC3\xBCr die Datei gelieferte Datenstrom ist inkonsistent."},
    {Code(0xC0AAB129), "Cannot read data from stream supplied for file.",
                       "Aus dem f\xC3\xBCr die Datei gelieferten Datenstrom kann nicht gelesen werden."},
    {Code(0xC0AAB12A), "The following error was encountered when trying to create data stream for file",
                       "Beim Erzeugen des Datenstroms f\xC3\xBCr die Datei trat folgender Fehler auf"},
    {Code(0xC0AAB130), "This file system image has too many directories for the file system.",
                       "Dieses Dateisystemabbild hat zu viele Verzeichnisse f\xC3\xBCr das Dateisystem."},
    {Code(0xC0AAB131), "ISO9660 is limited to 8 levels of directories.",
                       "ISO9660 ist auf 8 Verzeichnisebenen beschr\xC3\xA4nkt."},
    {Code(0xC0AAB132), "Data file is too large for file system.",
                       "Die Datendatei ist zu gro\xC3\x9F f\xC3\xBCr das Dateisystem."},
    {Code(0xC0AAB138), "Cannot initialize stash file.",
                       "Die Zwischenspeicherdatei kann nicht initialisiert werden."},
    {Code(0xC0AAB139), "Error seeking in stash file.",
                       "Fehler beim Positionieren in der Zwischenspeicherdatei."},
    {Code(0xC0AAB13A), "Error encountered writing to stash file.",
                       "Fehler beim Schreiben in die Zwischenspeicherdatei."},
    {Code(0xC0AAB13B), "Error encountered reading from stash file.",
                       "Fehler beim Lesen aus der Zwischenspeicherdatei."},
    {Code(0xC0AAB13C), "Error encountered when truncating data stash file.",
                       "Fehler beim K\xC3\xBCrzen der Zwischenspeicherdatei."},
    {Code(0xC0AAB140), "The working directory is not valid.",
                       "Das Arbeitsverzeichnis ist ung\xC3\xBCltig."},
    {Code(0xC0AAB141), "Cannot set working directory.",
                       "Das Arbeitsverzeichnis kann nicht festgelegt werden."},
    {Code(0xC0AAB142), "Attempt to move the data stash file to directory was not successful.",
                       "Die Zwischenspeicherdatei konnte nicht in das Verzeichnis verschoben werden."},
    {Code(0xC0AAB148), "The boot object could not be added to the image.",
                       "Das Startobjekt konnte dem Abbild nicht hinzugef\xC3\xBCgt werden."},
    {Code(0xC0AAB149), "A boot object can only be included in an initial disc image.",
                       "Ein Startobjekt kann nur in ein erstes Disc-Abbild aufgenommen werden."},
    {Code(0xC0AAB14A), "The emulation type requested does not match the boot image size.",
                       "Der angeforderte Emulationstyp passt nicht zur Gr\xC3\xB6\xC3\x9F" "e des Startabbilds."},
    {Code(0xC0AAB150), "Optical media is empty.",
                       "Das optische Medium ist leer."},
    {Code(0xC0AAB151), "The specified disc does not contain one of the supported file systems.",
                       "Die angegebene Disc enth\xC3\xA4lt keines der unterst\xC3\xBCtzten Dateisysteme."},
    {Code(0xC0AAB152), "The specified disc does not contain a file system.",
                       "Die angegebene Disc enth\xC3\xA4lt kein Dateisystem."},
    {Code(0xC0AAB153), "Consistency error encountered while importing the file system.",
                       "Beim Importieren des Dateisystems trat ein Konsistenzfehler auf."},
    {Code(0xC0AAB154), "The file system on the selected disc contains a feature not supported for import.",
                       "Das Dateisystem der gew\xC3\xA4hlten Disc enth\xC3\xA4lt eine Eigenschaft, die beim Import nicht unterst\xC3\xBCtzt wird."},
    {Code(0xC0AAB155), "Could not import file system from disc.\nA file already exists within the image hierarchy as a directory.",
                       "Das Dateisystem der Disc konnte nicht importiert werden.\nEine Datei ist in der Abbildhierarchie bereits als Verzeichnis vorhanden."},
    {Code(0xC0AAB156), "Cannot seek to block on source disc.",
                       "Der Block auf der Quelldisc kann nicht angesteuert werden."},
    {Code(0xC0AAB157), "Import from previous session failed due to an error reading a block on the media.",
                       "Der Import der vorherigen Sitzung schlug fehl, weil ein Block des Mediums nicht gelesen werden konnte."},
    {Code(0xC0AAB158), "Current disc is not the same one from which file system was imported.",
                       "Die eingelegte Disc ist nicht die, von der das Dateisystem importiert wurde."},
    {Code(0xC0AAB159), "IMAPI does not allow multi-session with the current media type.",
                       "IMAPI erlaubt mit dem aktuellen Medientyp keine Multisession."},
    {Code(0xC0AAB15A), "IMAPI can not do multi-session with the current media\nbecause it does not support a compatible UDF revision for write.",
                       "IMAPI kann mit dem aktuellen Medium keine Multisession schreiben,\nda es keine passende UDF-Version zum Schreiben unterst\xC3\xBCtzt."},
    {Code(0xC0AAB15B), "IMAPI does not support the multisession type requested.",
                       "IMAPI unterst\xC3\xBCtzt den angeforderten Multisession-Typ nicht."},
    {Code(0xC0AAB15C), "IMAPI supports none of the multisession type(s)\nprovided on the current media.",
                       "IMAPI unterst\xC3\xBCtzt keinen der Multisession-Typen\ndes aktuellen Mediums."},
    {Code(0xC0AAB15D), "MultisessionInterfaces property must be set prior calling this method.",
                       "Die Eigenschaft MultisessionInterfaces muss vor dem Aufruf dieser Methode gesetzt sein."},
    {Code(0xC0AAB15E), "Could not import file system from disc. \nDirectory already exists within the image hierarchy as a file.",
                       "Das Dateisystem der Disc konnte nicht importiert werden. \nEin Verzeichnis ist in der Abbildhierarchie bereits als Datei vorhanden."},
};

// The codes here run without a gap from 0x8004020B to 0x8004022E and share none with kImageRows,
// so searching one table before the other never hides a row. German letters are spelled as UTF-8
// bytes. Some literals are split after such a byte because a hex escape swallows every hex digit
// that follows: in "ge\xC3\xB6" "ffnet" the two letters f would otherwise be read as part of \xB6.
// Keep the split wherever the next letter is a to f, in either case; before a blank or a letter
// such as s none is needed.
constexpr ResultTextRow kRecorderRows[] = {
    {Code(0x8004020B), "A call to IDiscMaster::Open has not been made.",
                       "IDiscMaster::Open wurde nicht aufgerufen."},
    {Code(0x8004020C), "A recorder object has not been initialized.",
                       "Ein Brennerobjekt wurde nicht initialisiert."},
    {Code(0x8004020D), "The user canceled the operation.",
                       "Der Benutzer hat den Vorgang abgebrochen."},
    {Code(0x8004020E), "A generic error occurred.",
                       "Ein allgemeiner Fehler ist aufgetreten."},
    {Code(0x8004020F), "There is no disc in the device.",
                       "Im Laufwerk liegt keine Disc."},
    {Code(0x80040210), "The media is not a type that can be used.",
                       "Der Medientyp kann nicht verwendet werden."},
    {Code(0x80040211), "The recorder does not support any properties.",
                       "Der Brenner unterst\xC3\xBCtzt keine Eigenschaften."},
    {Code(0x80040212), "The device cannot be used or is already in use.",
                       "Das Ger\xC3\xA4t kann nicht verwendet werden oder ist bereits belegt."},
    {Code(0x80040213), "The device is not present or has been removed.",
                       "Das Ger\xC3\xA4t ist nicht vorhanden oder wurde entfernt."},
    {Code(0x80040214), "The recorder does not support an operation.",
                       "Der Brenner unterst\xC3\xBCtzt einen Vorgang nicht."},
    {Code(0x80040215), "The drive interface could not be initialized for writing.",
                       "Die Laufwerksschnittstelle konnte nicht zum Schreiben initialisiert werden."},
    {Code(0x80040216), "The drive interface could not be initialized for closing.",
                       "Die Laufwerksschnittstelle konnte nicht zum Abschlie\xC3\x9F" "en initialisiert werden."},
    {Code(0x80040217), "An error occurred while enabling/disabling file system access or during auto-insertion detection.",
                       "Beim Ein- oder Ausschalten des Dateisystemzugriffs oder bei der automatischen Einlegeerkennung trat ein Fehler auf."},
    {Code(0x80040218), "An error occurred while writing the image file.",
                       "Beim Schreiben der Abbilddatei trat ein Fehler auf."},
    {Code(0x80040219), "An error occurred while trying to read disc data from the device.",
                       "Beim Lesen der Disc-Daten vom Ger\xC3\xA4t trat ein Fehler auf."},
    {Code(0x8004021A), "An audio track is not open for writing.",
                       "Kein Audiotitel ist zum Schreiben ge\xC3\xB6" "ffnet."},
    {Code(0x8004021B), "An open audio track is already being staged.",
                       "Ein ge\xC3\xB6" "ffneter Audiotitel wird bereits bereitgestellt."},
    {Code(0x8004021C), "The disc cannot hold any more data.",
                       "Die Disc kann keine weiteren Daten aufnehmen."},
    {Code(0x8004021D), "The application tried to add a badly named element to a disc.",
                       "Die Anwendung wollte der Disc ein Element mit ung\xC3\xBCltigem Namen hinzuf\xC3\xBCgen."},
    {Code(0x8004021E), "The staged image is not suitable for a burn. It has been corrupted or cleared and has no usable content.",
                       "Das bereitgestellte Abbild eignet sich nicht zum Brennen. Es ist besch\xC3\xA4" "digt oder geleert und hat keinen verwendbaren Inhalt."},
    {Code(0x8004021F), "An active format master has not been selected using  IDiscMaster::SetActiveDiscMasterFormat.",
                       "Mit  IDiscMaster::SetActiveDiscMasterFormat wurde kein aktives Format gew\xC3\xA4hlt."},
    {Code(0x80040220), "An active disc recorder has not been selected using  IDiscMaster::SetActiveDiscRecorder.",
                       "Mit  IDiscMaster::SetActiveDiscRecorder wurde kein aktiver Brenner gew\xC3\xA4hlt."},
    {Code(0x80040221), "A call to IJolietDiscMaster has been made when  IRedbookDiscMaster is the active format, or vice versa. To use a different format, change the format and clear the image file contents.",
                       "IJolietDiscMaster wurde aufgerufen, w\xC3\xA4hrend  IRedbookDiscMaster das aktive Format ist, oder umgekehrt. F\xC3\xBCr ein anderes Format das Format wechseln und den Inhalt der Abbilddatei leeren."},
    {Code(0x80040222), "A call to IDiscMaster::Open has already been made against this object by your application.",
                       "Ihre Anwendung hat IDiscMaster::Open f\xC3\xBCr dieses Objekt bereits aufgerufen."},
    {Code(0x80040223), "The IMAPI multi-session disc has been removed from the active recorder.",
                       "Die IMAPI-Multisession-Disc wurde aus dem aktiven Brenner entfernt."},
    {Code(0x80040224), "The file to add is already in the image file and the overwrite flag was not set.",
                       "Die hinzuzuf\xC3\xBCgende Datei ist bereits in der Abbilddatei, und \xC3\x9C" "berschreiben war nicht erlaubt."},
    {Code(0x80040225), "Another application is already using the IMAPI stash file required to stage a disc image. Try again later.",
                       "Eine andere Anwendung verwendet bereits die IMAPI-Zwischenspeicherdatei f\xC3\xBCr das Disc-Abbild. Versuchen Sie es sp\xC3\xA4ter erneut."},
    {Code(0x80040226), "Another application is already using this device, so IMAPI cannot access the device.",
                       "Eine andere Anwendung verwendet dieses Ger\xC3\xA4t bereits, daher kann IMAPI nicht darauf zugreifen."},
    {Code(0x80040227), "Content streaming was lost; a buffer under-run may have occurred.",
                       "Der Datenstrom ist abgerissen; m\xC3\xB6glicherweise ist der Puffer leergelaufen."},
    {Code(0x80040228), "The stash is located on a compressed volume and cannot be read.",
                       "Der Zwischenspeicher liegt auf einem komprimierten Datentr\xC3\xA4ger und kann nicht gelesen werden."},
    {Code(0x80040229), "The stash is located on an encrypted volume and cannot be read.",
                       "Der Zwischenspeicher liegt auf einem verschl\xC3\xBCsselten Datentr\xC3\xA4ger und kann nicht gelesen werden."},
    {Code(0x8004022A), "There is not enough free space to create the stash file on the specified volume.",
                       "Auf dem angegebenen Datentr\xC3\xA4ger ist nicht genug Platz f\xC3\xBCr die Zwischenspeicherdatei."},
    {Code(0x8004022B), "The selected stash location is on a removable media.",
                       "Der gew\xC3\xA4hlte Ort des Zwischenspeichers liegt auf einem Wechselmedium."},
    {Code(0x8004022C), "The media cannot be written to.",
                       "Das Medium kann nicht beschrieben werden."},
    {Code(0x8004022D), "The track is not big enough.",
                       "Der Titel ist nicht gro\xC3\x9F genug."},
    {Code(0x8004022E), "Attempt to create a bootable image on a non-blank disc.",
                       "Ein startf\xC3\xA4higes Abbild kann nicht auf einer nicht leeren Disc erstellt werden."},
};
// clang-format on

std::string FindIn(std::span<const ResultTextRow> rows, HRESULT code, TextLanguage language) {
  // A plain scan from the top that stops at the first match. The tables happen to be in ascending
  // order, but the search does not rely on it, so a row works wherever it stands. If a code were
  // listed twice, the later row would never be reached.
  for (const ResultTextRow& row : rows) {
    // The whole 32-bit value must be equal; severity and facility bits count, and no neighbouring
    // code is accepted in its place. Only kGerman picks the German column, so any other language
    // value reads English: 0x8004020F gives "Im Laufwerk liegt keine Disc." for kGerman and "There
    // is no disc in the device." otherwise. The text is copied out as it stands, line breaks
    // included, so a message such as the one for 0xC0AAB10B covers two lines.
    if (row.code == code) return language == TextLanguage::kGerman ? row.german : row.english;
  }
  // An empty string is the sign for "no row", and both lookups go on to their next source when
  // they see it. A row must therefore have a text in both columns: with an empty German one, a
  // German user would get the system's message while an English user still got the row's.
  return {};
}

}  // namespace

// The view covers kImageRows itself, not a copy. The array is a constant with static storage, so a
// caller may keep the span as long as the program runs. Rows come in table order, which is
// ascending by code with gaps; 0xC0AAB107, for one, has no row.
std::span<const ResultTextRow> ImageResultTexts() { return kImageRows; }
// The same kind of lasting view, over the recorder rows alone. The image lookup also answers from
// these rows, so a caller that wants every code it has wording for must walk both spans.
std::span<const ResultTextRow> RecorderResultTexts() { return kRecorderRows; }

// Never looks at the image rows: 0xC0AAB152 passed here gets the system's message, although
// kImageRows has a sentence for it. A caller that may hold either kind of code has to use
// LookupImageResultText. That function ends in this one, so a change to the fallback here also
// changes what the burner shows.
std::string LookupRecorderResultText(HRESULT code, TextLanguage language) {
  // The table goes first so that its wording wins over anything the system may say for the same
  // code, and so that the text follows the chosen language.
  std::string text = FindIn(kRecorderRows, code, language);
  if (!text.empty()) return text;
  // Reached by codes without a row, such as E_OUTOFMEMORY (0x8007000E), which PrepareDisc and
  // Write report when the library gives them no options object. The cast only changes the type to
  // unsigned; the 32 bits stay the same. The language is not passed on, so this text does not
  // follow the caller's choice. It is returned as it comes, with no further fallback after it. The
  // returned string is built within this statement, while the object GetString is called on still
  // exists.
  return CStringHelpers::FormatSystemError(static_cast<DWORD>(code)).GetString();
}

// The lookup for callers that cannot tell which family a code belongs to. CheckResult passes codes
// of both: kNoFileSystem (0xC0AAB152) is found in the image rows, kDiscFull (0x8004021C) only in
// the recorder rows. The burner spells its codes as literals of its own, so removing or
// renumbering a row here still compiles there, but the failure then shows the system's message
// instead of the sentence.
std::string LookupImageResultText(HRESULT code, TextLanguage language) {
  // Trying this table before the recorder one is a matter of route, not of precedence, since no
  // code is in both. A code added to both tables would get the image wording here and the recorder
  // wording from LookupRecorderResultText.
  std::string text = FindIn(kImageRows, code, language);
  if (!text.empty()) return text;
  // Traced for 0x8004021C in English: no image row matches, the text stays empty, and the recorder
  // lookup returns "The disc cannot hold any more data." For 0x8007000E the recorder rows miss as
  // well, and the system's message comes back through the same call. Handing over to the function
  // rather than searching kRecorderRows here keeps that last step in one place.
  return LookupRecorderResultText(code, language);
}

}  // namespace kelo::backup
