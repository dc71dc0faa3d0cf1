<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>Application</name>
    <message>
        <source>Out of memory</source>
        <translation>Nicht genügend Arbeitsspeicher</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Unbekannter Fehler</translation>
    </message>
</context>
<context>
    <name>Catalogue</name>
    <message>
        <source>The patient type &quot;%1&quot; has no monthly document count.</source>
        <translation>Die Patientengruppe „%1“ hat keine monatliche Dokumentenzahl.</translation>
    </message>
    <message>
        <source>The monthly document count &quot;%1&quot; of the patient type &quot;%2&quot; is not a whole number.</source>
        <translation>Die monatliche Dokumentenzahl „%1“ der Patientengruppe „%2“ ist keine ganze Zahl.</translation>
    </message>
    <message>
        <source>List index out of bounds (%1)</source>
        <translation>Listenindex außerhalb des gültigen Bereichs (%1)</translation>
    </message>
</context>
<context>
    <name>Component</name>
    <message>
        <source>Cannot assign a %1 to a %2</source>
        <translation>%1 kann nicht %2 zugewiesen werden</translation>
    </message>
</context>
<context>
    <name>GridModel</name>
    <message>
        <source>Record index out of range (%1)</source>
        <translation>Datensatzindex außerhalb des gültigen Bereichs (%1)</translation>
    </message>
    <message>
        <source>Column index out of range (%1)</source>
        <translation>Spaltenindex außerhalb des gültigen Bereichs (%1)</translation>
    </message>
    <message>
        <source>The level has no detail level</source>
        <translation>Die Ebene hat keine Detailebene</translation>
    </message>
</context>
<context>
    <name>ImageManager</name>
    <message>
        <source>Stream read error</source>
        <translation>Fehler beim Lesen des Datenstroms</translation>
    </message>
    <message>
        <source>Bitmap image is not valid</source>
        <translation>Das Bitmap-Bild ist ungültig</translation>
    </message>
    <message>
        <source>Cannot open file &quot;%1&quot;. %2</source>
        <translation>Die Datei „%1“ kann nicht geöffnet werden. %2</translation>
    </message>
    <message>
        <source>The pictures of the data file hold more than %1 Mpixel in all</source>
        <translation>Die Bilder der Datendatei umfassen zusammen mehr als %1 Megapixel</translation>
    </message>
    <message>
        <source>Reading a picture of %1 x %2 pixels</source>
        <translation>Das Lesen eines Bildes von %1 × %2 Pixeln</translation>
    </message>
    <message>
        <source>Out of memory</source>
        <translation>Nicht genügend Arbeitsspeicher</translation>
    </message>
</context>
<context>
    <name>Memory</name>
    <message>
        <source>Out of memory. %1 needs about %2 MB, but only %3 MB are available.</source>
        <extracomment>%1 is the job, such as &quot;Loading &quot;Documents.xml&quot;&quot;, %2 and %3 sizes in megabytes</extracomment>
        <translation>Nicht genügend Arbeitsspeicher. %1 braucht etwa %2 MB, es sind aber nur %3 MB frei.</translation>
    </message>
</context>
<context>
    <name>ReportPrinter</name>
    <message>
        <source>The report cannot be printed on this device</source>
        <translation>Der Bericht kann auf diesem Gerät nicht gedruckt werden</translation>
    </message>
    <message>
        <source>Cannot write the PDF file &quot;%1&quot;.</source>
        <translation>Die PDF-Datei „%1“ kann nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>Print Preview</source>
        <translation>Druckvorschau</translation>
    </message>
    <message>
        <source>Save as PDF</source>
        <translation>Als PDF speichern</translation>
    </message>
    <message>
        <source>Save the report as a PDF file</source>
        <translation>Den Bericht als PDF-Datei speichern</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>PDF-Dateien (*.pdf)</translation>
    </message>
    <message>
        <source>Page %1 of %2</source>
        <extracomment>%1 is the page shown or printed, %2 the number of pages</extracomment>
        <translation>Seite %1 von %2</translation>
    </message>
    <message>
        <source>Report page</source>
        <translation>Berichtsseite</translation>
    </message>
    <message>
        <source>Print</source>
        <comment>the command that prints the report</comment>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>Page set-up</source>
        <translation>Seite einrichten</translation>
    </message>
    <message>
        <source>First</source>
        <comment>the first page</comment>
        <translation>Erste</translation>
    </message>
    <message>
        <source>Previous</source>
        <comment>the page before</comment>
        <translation>Vorige</translation>
    </message>
    <message>
        <source>Next</source>
        <comment>the page after</comment>
        <translation>Nächste</translation>
    </message>
    <message>
        <source>Last</source>
        <comment>the last page</comment>
        <translation>Letzte</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Report</source>
        <comment>file name when the report has no title</comment>
        <translation>Bericht</translation>
    </message>
    <message>
        <source>Printing the report</source>
        <comment>the job that ran out of memory</comment>
        <translation>Das Drucken des Berichts</translation>
    </message>
    <message>
        <source>Opening the print preview</source>
        <comment>the job that ran out of memory</comment>
        <translation>Das Öffnen der Druckvorschau</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Quorvex Document Calculator</source>
        <extracomment>The program&apos;s name, the title of the printed report.</extracomment>
        <translation>Quorvex Dokumentenrechner</translation>
    </message>
    <message>
        <source>We get</source>
        <translation>Zugang:</translation>
    </message>
    <message>
        <source>day</source>
        <translation>Tag</translation>
    </message>
    <message>
        <source>week</source>
        <translation>Woche</translation>
    </message>
    <message>
        <source>month</source>
        <translation>Monat</translation>
    </message>
    <message>
        <source>(You may edit the numbers)</source>
        <translation>(Sie können die Anzahl ändern)</translation>
    </message>
    <message>
        <source>We have</source>
        <translation>Aktuell</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Show Details</source>
        <translation>Details anzeigen</translation>
    </message>
    <message>
        <source>Print Preview</source>
        <translation>Druckvorschau</translation>
    </message>
    <message>
        <source>Total: </source>
        <extracomment>Shown before the sum under a column of counts; the quotes must not be typed in it.</extracomment>
        <translation>Summe: </translation>
    </message>
    <message>
        <source>Patient Types</source>
        <translation>Patientengruppen</translation>
    </message>
    <message>
        <source>Monthly Documents</source>
        <translation>Dokumente pro Monat</translation>
    </message>
    <message>
        <source>existing %1</source>
        <extracomment>Follows &quot;We have&quot; and the number typed; %1 is the patient type&apos;s name from the catalogue, in its own language and usually plural (&quot;Respiratory Patients&quot;).</extracomment>
        <translation>%1 in laufender Betreuung</translation>
    </message>
    <message>
        <source>These are the typical documents you need to provide for each %1:</source>
        <extracomment>%1 is the patient type&apos;s name from the catalogue, usually plural.</extracomment>
        <translation>Diese Unterlagen stellen Sie üblicherweise für jeden Patienten der Gruppe %1 bereit:</translation>
    </message>
    <message>
        <source>These are the typical documents you need to provide for each %1 monthly:</source>
        <extracomment>%1 is the patient type&apos;s name from the catalogue, usually plural.</extracomment>
        <translation>Diese Unterlagen stellen Sie üblicherweise jeden Monat für jeden Patienten der Gruppe %1 bereit:</translation>
    </message>
    <message>
        <source>day</source>
        <comment>period after &quot;each&quot;</comment>
        <translation>Tag</translation>
    </message>
    <message>
        <source>week</source>
        <comment>period after &quot;each&quot;</comment>
        <translation>Woche</translation>
    </message>
    <message>
        <source>month</source>
        <comment>period after &quot;each&quot;</comment>
        <translation>Monat</translation>
    </message>
    <message>
        <source>new %1 each %2</source>
        <extracomment>Follows &quot;We get&quot; and the number typed. %1 is the patient type&apos;s name from the catalogue, usually plural; %2 is the period: &quot;day&quot;, &quot;week&quot; or &quot;month&quot;.</extracomment>
        <translation>neue %1 pro %2</translation>
    </message>
    <message>
        <source>Please enter how many new patients of the specified type you get each period.</source>
        <translation>Bitte geben Sie ein, wie viele neue Patienten dieser Gruppe Sie pro Zeitraum aufnehmen.</translation>
    </message>
    <message>
        <source>Please specify the period (day, week, month) for the amount of new patients you entered.</source>
        <translation>Bitte wählen Sie den Zeitraum (Tag, Woche, Monat) für die eingegebene Zahl neuer Patienten.</translation>
    </message>
    <message>
        <source>Please enter how many existing patients of the specified type you have.</source>
        <translation>Bitte geben Sie ein, wie viele Patienten dieser Gruppe Sie bereits betreuen.</translation>
    </message>
    <message>
        <source>Finish</source>
        <extracomment>The wizard&apos;s button on the last patient type; it leads to the report.</extracomment>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>Your %1 generate %2 documents per month</source>
        <extracomment>%1 is the patient type&apos;s name from the catalogue, usually plural; %2 the number.</extracomment>
        <translation>Ihre %1 erfordern %2 Dokumente pro Monat</translation>
    </message>
    <message>
        <source>New patients</source>
        <extracomment>Report heading over the documents of each new patient.</extracomment>
        <translation>Neue Patienten</translation>
    </message>
    <message>
        <source>Existing patients</source>
        <translation>Patienten in Betreuung</translation>
    </message>
    <message>
        <source>Total Monthly Documents: %1</source>
        <extracomment>The report&apos;s first line; %1 is the sum of all patient types&apos; monthly documents.</extracomment>
        <translation>Dokumente pro Monat insgesamt: %1</translation>
    </message>
    <message>
        <source>Hide Details</source>
        <translation>Details ausblenden</translation>
    </message>
    <message>
        <source>Documents for each new patient</source>
        <translation>Unterlagen für jeden neuen Patienten</translation>
    </message>
    <message>
        <source>Documents each month for each existing patient</source>
        <translation>Monatliche Unterlagen für jeden Patienten in Betreuung</translation>
    </message>
    <message>
        <source>Patient types and their monthly documents</source>
        <translation>Patientengruppen und ihre Dokumente pro Monat</translation>
    </message>
    <message>
        <source>Summary report</source>
        <translation>Übersichtsbericht</translation>
    </message>
    <message>
        <source>Building the summary report</source>
        <comment>the job that ran out of memory</comment>
        <translation>Das Erstellen des Übersichtsberichts</translation>
    </message>
    <message>
        <source>Showing the details</source>
        <comment>the job that ran out of memory</comment>
        <translation>Das Anzeigen der Details</translation>
    </message>
    <message>
        <source>Counted as 0: a count is a whole number from %1 to %2.</source>
        <translation>Zählt als 0: eine Anzahl ist eine ganze Zahl von %1 bis %2.</translation>
    </message>
</context>
<context>
    <name>Vekctrls</name>
    <message>
        <source>Null access object</source>
        <translation>Kein Zugriffsobjekt</translation>
    </message>
</context>
<context>
    <name>XmlDocument</name>
    <message>
        <source>No active document</source>
        <translation>Kein aktives Dokument</translation>
    </message>
    <message>
        <source>List index out of bounds (%1)</source>
        <translation>Listenindex außerhalb des gültigen Bereichs (%1)</translation>
    </message>
    <message>
        <source>Only one top level element is allowed in an XML document</source>
        <translation>Ein XML-Dokument darf nur ein Element auf oberster Ebene haben</translation>
    </message>
    <message>
        <source>Cannot load the XML document%1.
%2</source>
        <translation>Das XML-Dokument%1 kann nicht geladen werden.
%2</translation>
    </message>
    <message>
        <source>Cannot read the file: %1</source>
        <translation>Die Datei kann nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>It is a folder, not a file.</source>
        <translation>Es ist ein Ordner, keine Datei.</translation>
    </message>
    <message>
        <source>It is not a regular file (a device, pipe or socket).</source>
        <translation>Es ist keine gewöhnliche Datei (ein Gerät, eine Pipe oder ein Socket).</translation>
    </message>
    <message>
        <source>The file holds %1 MB; at most %2 MB are read.</source>
        <translation>Die Datei umfasst %1 MB; gelesen werden höchstens %2 MB.</translation>
    </message>
    <message>
        <source>It is not a regular file.</source>
        <translation>Es ist keine gewöhnliche Datei.</translation>
    </message>
    <message>
        <source>The file is larger than %1 MB.</source>
        <translation>Die Datei ist größer als %1 MB.</translation>
    </message>
    <message>
        <source> at line %1:
%2</source>
        <translation> in Zeile %1:
%2</translation>
    </message>
    <message>
        <source>Cannot open file &quot;%1&quot;. %2</source>
        <translation>Die Datei „%1“ kann nicht geöffnet werden. %2</translation>
    </message>
    <message>
        <source>Loading &quot;%1&quot;</source>
        <comment>the job that ran out of memory</comment>
        <translation>Das Laden von „%1“</translation>
    </message>
    <message>
        <source>%1 at line %2</source>
        <translation>%1 in Zeile %2</translation>
    </message>
</context>
<context>
    <name>XmlText</name>
    <message>
        <source>Could not determine tag type</source>
        <translation>Art des Tags nicht erkennbar</translation>
    </message>
    <message>
        <source>Error parsing document declaration/processing instruction</source>
        <translation>Fehler in der Dokumentdeklaration oder Verarbeitungsanweisung</translation>
    </message>
    <message>
        <source>Error parsing comment</source>
        <translation>Fehler in einem Kommentar</translation>
    </message>
    <message>
        <source>Error parsing CDATA section</source>
        <translation>Fehler in einem CDATA-Abschnitt</translation>
    </message>
    <message>
        <source>Error parsing PCDATA section</source>
        <translation>Fehler im Text</translation>
    </message>
    <message>
        <source>Error parsing document type declaration</source>
        <translation>Fehler in der Dokumenttyp-Deklaration</translation>
    </message>
    <message>
        <source>Error parsing start element tag</source>
        <translation>Fehler in einem Start-Tag</translation>
    </message>
    <message>
        <source>Error parsing element attribute</source>
        <translation>Fehler in einem Attribut</translation>
    </message>
    <message>
        <source>Error parsing end element tag</source>
        <translation>Fehler in einem End-Tag</translation>
    </message>
    <message>
        <source>Start-end tags mismatch</source>
        <translation>Start- und End-Tag passen nicht zusammen</translation>
    </message>
    <message>
        <source>No document element found</source>
        <translation>Kein Dokumentelement gefunden</translation>
    </message>
    <message>
        <source>Internal error occurred</source>
        <translation>Interner Fehler</translation>
    </message>
    <message>
        <source>The text ends inside %1</source>
        <translation>Der Text endet innerhalb von %1</translation>
    </message>
    <message>
        <source>Expected %1</source>
        <translation>Erwartet: %1</translation>
    </message>
    <message>
        <source>The text is not valid UTF-8</source>
        <translation>Der Text ist kein gültiges UTF-8</translation>
    </message>
    <message>
        <source>The text holds a NUL character</source>
        <translation>Der Text enthält ein NUL-Zeichen</translation>
    </message>
    <message>
        <source>The text holds a character that XML does not allow (U+%1)</source>
        <translation>Der Text enthält ein in XML nicht erlaubtes Zeichen (U+%1)</translation>
    </message>
    <message>
        <source>A comment may not hold &quot;--&quot;</source>
        <translation>Ein Kommentar darf „--“ nicht enthalten</translation>
    </message>
    <message>
        <source>An XML declaration is allowed only at the very start of the document</source>
        <translation>Eine XML-Deklaration ist nur ganz am Anfang des Dokuments erlaubt</translation>
    </message>
    <message>
        <source>Error parsing a processing instruction</source>
        <translation>Fehler in einer Verarbeitungsanweisung</translation>
    </message>
    <message>
        <source>Error parsing the XML declaration</source>
        <translation>Fehler in der XML-Deklaration</translation>
    </message>
    <message>
        <source>The XML declaration has no version</source>
        <translation>Der XML-Deklaration fehlt die Version</translation>
    </message>
    <message>
        <source>Error parsing the document type declaration</source>
        <translation>Fehler in der Dokumenttyp-Deklaration</translation>
    </message>
    <message>
        <source>A public identifier may not hold this character</source>
        <translation>Ein öffentlicher Bezeichner darf dieses Zeichen nicht enthalten</translation>
    </message>
    <message>
        <source>A document has one document type declaration</source>
        <translation>Ein Dokument hat nur eine Dokumenttyp-Deklaration</translation>
    </message>
    <message>
        <source>Declarations in a document type are not supported</source>
        <translation>Deklarationen im Dokumenttyp werden nicht unterstützt</translation>
    </message>
    <message>
        <source>Error parsing a character reference</source>
        <translation>Fehler in einem Zeichenverweis</translation>
    </message>
    <message>
        <source>A character reference names a character that XML does not allow</source>
        <translation>Ein Zeichenverweis nennt ein in XML nicht erlaubtes Zeichen</translation>
    </message>
    <message>
        <source>Error parsing an entity reference: &quot;&amp;&quot; must be written &quot;&amp;amp;&quot;</source>
        <translation>Fehler in einem Entitätsverweis: „&amp;“ muss als „&amp;amp;“ geschrieben werden</translation>
    </message>
    <message>
        <source>Error parsing an entity reference</source>
        <translation>Fehler in einem Entitätsverweis</translation>
    </message>
    <message>
        <source>The entity reference %1 is not supported</source>
        <translation>Der Entitätsverweis %1 wird nicht unterstützt</translation>
    </message>
    <message>
        <source>The entity %1 is not declared</source>
        <translation>Die Entität %1 ist nicht deklariert</translation>
    </message>
    <message>
        <source>Error parsing start element tag: an attribute value is not quoted</source>
        <translation>Fehler in einem Start-Tag: ein Attributwert steht nicht in Anführungszeichen</translation>
    </message>
    <message>
        <source>An attribute value may not hold &quot;&lt;&quot;</source>
        <translation>Ein Attributwert darf „&lt;“ nicht enthalten</translation>
    </message>
    <message>
        <source>Error parsing start element tag: an attribute has no value</source>
        <translation>Fehler in einem Start-Tag: ein Attribut hat keinen Wert</translation>
    </message>
    <message>
        <source>The attribute &quot;%1&quot; appears twice in one tag</source>
        <translation>Das Attribut „%1“ steht zweimal im selben Tag</translation>
    </message>
    <message>
        <source>Start-end tags mismatch: an element is not closed</source>
        <translation>Start- und End-Tag passen nicht zusammen: ein Element ist nicht geschlossen</translation>
    </message>
    <message>
        <source>Error parsing start element tag: &quot;&lt;&quot; must be written &quot;&amp;lt;&quot; in text</source>
        <translation>Fehler in einem Start-Tag: „&lt;“ muss im Text als „&amp;lt;“ geschrieben werden</translation>
    </message>
    <message>
        <source>Text may not hold &quot;]]&gt;&quot;</source>
        <translation>Text darf „]]&gt;“ nicht enthalten</translation>
    </message>
    <message>
        <source>Only one top level element is allowed in an XML document</source>
        <translation>Ein XML-Dokument darf nur ein Element auf oberster Ebene haben</translation>
    </message>
    <message>
        <source>No document element found: text before it</source>
        <translation>Kein Dokumentelement gefunden: Text davor</translation>
    </message>
    <message>
        <source>Text after the document element</source>
        <translation>Text nach dem Dokumentelement</translation>
    </message>
    <message>
        <source>The text is not valid %1: %2</source>
        <translation>Der Text ist kein gültiges %1: %2</translation>
    </message>
    <message>
        <source>The text declares the encoding &quot;%1&quot; but is stored in 8-bit characters</source>
        <translation>Der Text gibt die Kodierung „%1“ an, ist aber in 8-Bit-Zeichen gespeichert</translation>
    </message>
    <message>
        <source>The encoding &quot;%1&quot; is not supported</source>
        <translation>Die Kodierung „%1“ wird nicht unterstützt</translation>
    </message>
    <message>
        <source>The text is not valid %1</source>
        <translation>Der Text ist kein gültiges %1</translation>
    </message>
    <message>
        <source>a comment</source>
        <translation>einem Kommentar</translation>
    </message>
    <message>
        <source>the target of a processing instruction</source>
        <translation>das Ziel einer Verarbeitungsanweisung</translation>
    </message>
    <message>
        <source>a processing instruction</source>
        <translation>einer Verarbeitungsanweisung</translation>
    </message>
    <message>
        <source>&quot;=&quot; in the XML declaration</source>
        <translation>„=“ in der XML-Deklaration</translation>
    </message>
    <message>
        <source>the document type declaration</source>
        <translation>der Dokumenttyp-Deklaration</translation>
    </message>
    <message>
        <source>the document type&apos;s name</source>
        <translation>der Name des Dokumenttyps</translation>
    </message>
    <message>
        <source>an entity name after &quot;&amp;&quot;</source>
        <translation>ein Entitätsname nach „&amp;“</translation>
    </message>
    <message>
        <source>an attribute value</source>
        <translation>einem Attributwert</translation>
    </message>
    <message>
        <source>an element name</source>
        <translation>ein Elementname</translation>
    </message>
    <message>
        <source>a start tag</source>
        <translation>einem Start-Tag</translation>
    </message>
    <message>
        <source>an attribute name</source>
        <translation>ein Attributname</translation>
    </message>
    <message>
        <source>a CDATA section</source>
        <translation>einem CDATA-Abschnitt</translation>
    </message>
    <message>
        <source>a high surrogate ends the text</source>
        <translation>ein hohes Surrogat beendet den Text</translation>
    </message>
    <message>
        <source>a high surrogate without a low one</source>
        <translation>ein hohes Surrogat ohne tiefes</translation>
    </message>
    <message>
        <source>a surrogate stands alone</source>
        <translation>ein einzelnes Surrogat</translation>
    </message>
    <message>
        <source>a code point past U+10FFFF</source>
        <translation>ein Codepunkt über U+10FFFF</translation>
    </message>
    <message>
        <source>the last character is cut short</source>
        <translation>das letzte Zeichen ist abgeschnitten</translation>
    </message>
</context>
</TS>
