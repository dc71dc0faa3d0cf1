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
        <source>The patient type "%1" has no monthly document count.</source>
        <translation>Die Patientengruppe „%1“ hat keine monatliche Dokumentenzahl.</translation>
    </message>
    <message>
        <source>The monthly document count "%1" of the patient type "%2" is not a whole number.</source>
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
        <source>Cannot open file "%1". %2</source>
        <translation>Die Datei „%1“ kann nicht geöffnet werden. %2</translation>
    </message>
</context>
<context>
    <name>ReportPrinter</name>
    <message>
        <source>The report cannot be printed on this device</source>
        <translation>Der Bericht kann auf diesem Gerät nicht gedruckt werden</translation>
    </message>
    <message>
        <source>Cannot write the PDF file "%1".</source>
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
        <source>Document Calculator.pdf</source>
        <translation>Dokumentenrechner.pdf</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>PDF-Dateien (*.pdf)</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Quorvex Document Calculator</source>
        <extracomment>The program's name, the title of the printed report.</extracomment>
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
        <extracomment>Follows "We have" and the number typed; %1 is the patient type's name from the catalogue, in its own language and usually plural ("Respiratory Patients").</extracomment>
        <translation>%1 in laufender Betreuung</translation>
    </message>
    <message>
        <source>These are the typical documents you need to provide for each %1:</source>
        <extracomment>%1 is the patient type's name from the catalogue, usually plural.</extracomment>
        <translation>Diese Unterlagen stellen Sie üblicherweise für jeden Patienten der Gruppe %1 bereit:</translation>
    </message>
    <message>
        <source>These are the typical documents you need to provide for each %1 monthly:</source>
        <extracomment>%1 is the patient type's name from the catalogue, usually plural.</extracomment>
        <translation>Diese Unterlagen stellen Sie üblicherweise jeden Monat für jeden Patienten der Gruppe %1 bereit:</translation>
    </message>
    <message>
        <source>day</source>
        <comment>period after "each"</comment>
        <translation>Tag</translation>
    </message>
    <message>
        <source>week</source>
        <comment>period after "each"</comment>
        <translation>Woche</translation>
    </message>
    <message>
        <source>month</source>
        <comment>period after "each"</comment>
        <translation>Monat</translation>
    </message>
    <message>
        <source>new %1 each %2</source>
        <extracomment>Follows "We get" and the number typed. %1 is the patient type's name from the catalogue, usually plural; %2 is the period: "day", "week" or "month".</extracomment>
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
        <extracomment>The wizard's button on the last patient type; it leads to the report.</extracomment>
        <translation>Abschließen</translation>
    </message>
    <message>
        <source>Your %1 generate %2 documents per month</source>
        <extracomment>%1 is the patient type's name from the catalogue, usually plural; %2 the number.</extracomment>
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
        <extracomment>The report's first line; %1 is the sum of all patient types' monthly documents.</extracomment>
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
</context>
</TS>
