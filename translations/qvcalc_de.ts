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
    <message>
        <source>The catalogue holds no patient types</source>
        <translation>Der Katalog enthält keine Patiententypen</translation>
    </message>
    <message>
        <source>The file is not a document catalogue: its root element is &quot;%1&quot;, not &quot;%2&quot;</source>
        <extracomment>%1 is the root element the file has, %2 the one a catalogue has</extracomment>
        <translation>Die Datei ist kein Dokumentenkatalog: Ihr Wurzelelement ist „%1“, nicht „%2“</translation>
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
    <name>EntriesFile</name>
    <message>
        <source>&quot;%1&quot; is not an entries file of the Document Calculator, or it is damaged.
%2</source>
        <translation>„%1“ ist keine Eingabendatei des Dokumentenrechners, oder sie ist beschädigt.
%2</translation>
    </message>
    <message>
        <source>A section holds something other than documents.</source>
        <translation>Ein Abschnitt enthält etwas anderes als Dokumente.</translation>
    </message>
    <message>
        <source>A document has no name.</source>
        <translation>Ein Dokument hat keinen Namen.</translation>
    </message>
    <message>
        <source>It does not hold the entries of a month.</source>
        <translation>Sie enthält nicht die Eingaben eines Monats.</translation>
    </message>
    <message>
        <source>Its version is not a number.</source>
        <translation>Ihre Version ist keine Zahl.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was written by a later version of the Document Calculator, which this one cannot read.</source>
        <translation>„%1“ wurde von einer neueren Version des Dokumentenrechners geschrieben, die diese Version nicht lesen kann.</translation>
    </message>
    <message>
        <source>It holds something other than patient types.</source>
        <translation>Sie enthält etwas anderes als Patientenarten.</translation>
    </message>
    <message>
        <source>A patient type has no name.</source>
        <translation>Eine Patientenart hat keinen Namen.</translation>
    </message>
    <message>
        <source>It marks the patient type shown more than once, or in an unknown way.</source>
        <translation>Sie kennzeichnet die angezeigte Patientenart mehrfach oder auf unbekannte Weise.</translation>
    </message>
    <message>
        <source>A patient count is missing.</source>
        <translation>Eine Patientenzahl fehlt.</translation>
    </message>
    <message>
        <source>A period is none of Day, Week and Month.</source>
        <translation>Ein Zeitraum ist weder Day noch Week noch Month.</translation>
    </message>
    <message>
        <source>A patient type holds an unknown or repeated section.</source>
        <translation>Eine Patientenart enthält einen unbekannten oder wiederholten Abschnitt.</translation>
    </message>
    <message>
        <source>A patient type has no new-patient section.</source>
        <translation>Einer Patientenart fehlt der Abschnitt für neue Patienten.</translation>
    </message>
    <message>
        <source>Cannot write the file &quot;%1&quot;: %2</source>
        <translation>Die Datei „%1“ kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is too large for an entries file: it holds %2 MB, an entries file at most %3 MB.</source>
        <translation>„%1“ ist zu groß für eine Eingabendatei: Sie umfasst %2 MB, eine Eingabendatei höchstens %3 MB.</translation>
    </message>
    <message>
        <source>the patient type &quot;%1&quot;</source>
        <extracomment>One line of the list of entries that the catalogue has no place for.</extracomment>
        <translation>die Patientenart „%1“</translation>
    </message>
    <message>
        <source>&quot;%1&quot;, a document for new %2</source>
        <translation>„%1“, ein Dokument für neue %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot;, a document for existing %2</source>
        <translation>„%1“, ein Dokument für betreute %2</translation>
    </message>
    <message>
        <source>the existing %1 and their documents</source>
        <translation>die betreuten %1 und ihre Dokumente</translation>
    </message>
</context>
<context>
    <name>FileLocations</name>
    <message>
        <source>Documents</source>
        <extracomment>The start of the names offered for the report&apos;s files: &quot;Documents 2026-12.pdf&quot;.</extracomment>
        <translation>Dokumente</translation>
    </message>
    <message>
        <source>Entries</source>
        <extracomment>The start of the name offered for the month&apos;s entries: &quot;Entries 2026-12.qventries&quot;.</extracomment>
        <translation>Eingaben</translation>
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
    <message>
        <source>The grids&apos; levels differ</source>
        <translation>Die Ebenen der Tabellen unterscheiden sich</translation>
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
    <name>JobControl</name>
    <message>
        <source>%1 was cancelled.</source>
        <extracomment>%1 is the job, such as &quot;Loading &quot;Documents.xml&quot;&quot; or &quot;Saving the report as PDF&quot;.</extracomment>
        <translation>%1 wurde abgebrochen.</translation>
    </message>
</context>
<context>
    <name>JobProgress</name>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>%1 is not finished. Cancel it and close the window?</source>
        <extracomment>%1 is the job, such as &quot;Saving the report as PDF&quot;.</extracomment>
        <translation>%1 ist noch nicht beendet. Abbrechen und das Fenster schließen?</translation>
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
    <name>OrderList</name>
    <message numerus="yes">
        <source>%1 existing patients × %2</source>
        <extracomment>What a document&apos;s part comes from: %1 existing patients, each needing %2 of it a month.</extracomment>
        <translation>
            <numerusform>%1 Patient in Betreuung × %2</numerusform>
            <numerusform>%1 Patienten in Betreuung × %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 new patients a day × %2</source>
        <extracomment>%1 new patients a day, each needing %2 of the document once.</extracomment>
        <translation>
            <numerusform>%1 neuer Patient pro Tag × %2</numerusform>
            <numerusform>%1 neue Patienten pro Tag × %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 new patients a week × %2</source>
        <extracomment>%1 new patients a week, each needing %2 of the document once.</extracomment>
        <translation>
            <numerusform>%1 neuer Patient pro Woche × %2</numerusform>
            <numerusform>%1 neue Patienten pro Woche × %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 new patients × %2</source>
        <extracomment>%1 new patients a month, each needing %2 of the document once.</extracomment>
        <translation>
            <numerusform>%1 neuer Patient × %2</numerusform>
            <numerusform>%1 neue Patienten × %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 new patients, no period given × %2</source>
        <extracomment>The patient type names no period for its new patients, so they count as none.</extracomment>
        <translation>
            <numerusform>%1 neuer Patient, ohne Zeitraum × %2</numerusform>
            <numerusform>%1 neue Patienten, ohne Zeitraum × %2</numerusform>
        </translation>
    </message>
    <message>
        <source>%1: %2</source>
        <extracomment>A patient type&apos;s part of a document: %1 the type&apos;s name, %2 what the part comes from.</extracomment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Counted as 0: a count is a whole number from %1 to %2.</source>
        <translation>Zählt als 0: eine Anzahl ist eine ganze Zahl von %1 bis %2.</translation>
    </message>
</context>
<context>
    <name>OrderListModel</name>
    <message>
        <source>Total Monthly Documents</source>
        <extracomment>The order list&apos;s first row; the sum of every document follows in its own column.</extracomment>
        <translation>Dokumente pro Monat insgesamt</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <extracomment>A patient type&apos;s part of a document: %1 the type&apos;s name, %2 what the part comes from.</extracomment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>%1: not split into documents</source>
        <extracomment>A patient type whose monthly documents are counted as a whole, not document by document.</extracomment>
        <translation>%1: nicht nach Dokumenten aufgeteilt</translation>
    </message>
    <message>
        <source>A count of this document is struck out and counted as 0.</source>
        <translation>Eine Anzahl dieses Dokuments ist durchgestrichen und zählt als 0.</translation>
    </message>
    <message>
        <source>Its monthly total, %1, differs from the %2 its documents give, so it is not split into documents.</source>
        <translation>Ihre Monatssumme %1 weicht von den %2 ihrer Dokumente ab; sie wird daher nicht nach Dokumenten aufgeteilt.</translation>
    </message>
    <message>
        <source>Its documents are too many to count one by one, so its monthly total is not split into documents.</source>
        <translation>Ihre Dokumente sind zu zahlreich, um einzeln gezählt zu werden; ihre Monatssumme wird daher nicht nach Dokumenten aufgeteilt.</translation>
    </message>
    <message>
        <source>Document</source>
        <extracomment>The order list&apos;s columns: each document, and how many of it are needed each month.</extracomment>
        <translation>Dokument</translation>
    </message>
    <message>
        <source>Per month</source>
        <translation>Pro Monat</translation>
    </message>
</context>
<context>
    <name>ReportExport</name>
    <message>
        <source>New patients</source>
        <translation>Neue Patienten</translation>
    </message>
    <message>
        <source>Existing patients</source>
        <translation>Patienten in Betreuung</translation>
    </message>
    <message>
        <source>Report</source>
        <extracomment>The first column of the report&apos;s rows in an exported table.</extracomment>
        <translation>Bericht</translation>
    </message>
    <message>
        <source>Table</source>
        <translation>Tabelle</translation>
    </message>
    <message>
        <source>Patient type</source>
        <translation>Patientenart</translation>
    </message>
    <message>
        <source>Section</source>
        <translation>Abschnitt</translation>
    </message>
    <message>
        <source>Document</source>
        <translation>Dokument</translation>
    </message>
    <message>
        <source>Per patient</source>
        <translation>Je Patient</translation>
    </message>
    <message>
        <source>Per month</source>
        <translation>Je Monat</translation>
    </message>
    <message>
        <source>Comes from</source>
        <translation>Ergibt sich aus</translation>
    </message>
    <message>
        <source>Total</source>
        <comment>the row of the grand total</comment>
        <translation>Gesamt</translation>
    </message>
    <message>
        <source>Order list</source>
        <extracomment>The first column of the order list&apos;s rows in an exported table.</extracomment>
        <translation>Bestellliste</translation>
    </message>
    <message>
        <source>Not split into documents</source>
        <extracomment>An exported patient type whose monthly total is not split into documents.</extracomment>
        <translation>Nicht nach Dokumenten aufgeteilt</translation>
    </message>
    <message>
        <source>Cannot write the file &quot;%1&quot;: %2</source>
        <translation>Die Datei „%1“ kann nicht geschrieben werden: %2</translation>
    </message>
</context>
<context>
    <name>ReportPage</name>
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
        <source>Order List</source>
        <translation>Bestellliste</translation>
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
        <source>Printing the report</source>
        <comment>the job that ran out of memory</comment>
        <translation>Das Drucken des Berichts</translation>
    </message>
    <message>
        <source>Opening the print preview</source>
        <comment>the job that ran out of memory</comment>
        <translation>Das Öffnen der Druckvorschau</translation>
    </message>
    <message>
        <source>Page</source>
        <comment>before the page number box</comment>
        <extracomment>Before the box that holds the number of the page shown.</extracomment>
        <translation>Seite</translation>
    </message>
    <message>
        <source>Page number</source>
        <translation>Seitenzahl</translation>
    </message>
    <message>
        <source>−</source>
        <extracomment>The tool bar&apos;s button that zooms out: a minus sign.</extracomment>
        <translation>−</translation>
    </message>
    <message>
        <source>+</source>
        <extracomment>The tool bar&apos;s button that zooms in: a plus sign.</extracomment>
        <translation>+</translation>
    </message>
    <message>
        <source>Zoom out (Ctrl+minus)</source>
        <translation>Verkleinern (Strg+Minus)</translation>
    </message>
    <message>
        <source>Zoom in (Ctrl+plus)</source>
        <translation>Vergrößern (Strg+Plus)</translation>
    </message>
    <message>
        <source>Fit Page</source>
        <translation>Ganze Seite</translation>
    </message>
    <message>
        <source>Fit Width</source>
        <translation>Seitenbreite</translation>
    </message>
    <message>
        <source>%1 %</source>
        <extracomment>The zoom of the print preview; %1 is a whole number of per cent.</extracomment>
        <translation>%1 %</translation>
    </message>
    <message>
        <source>of %1</source>
        <comment>pages</comment>
        <extracomment>After the box with the page shown: %1 is the number of pages, or &quot;…&quot; while they are counted.</extracomment>
        <translation>von %1</translation>
    </message>
    <message>
        <source>%1 (continued)</source>
        <extracomment>Repeats a patient type&apos;s name at the top of a printed page that goes on with its documents.</extracomment>
        <translation>%1 (Fortsetzung)</translation>
    </message>
    <message>
        <source>the print server&apos;s client library cannot be loaded</source>
        <translation>die Client-Bibliothek des Druckservers kann nicht geladen werden</translation>
    </message>
    <message>
        <source>no job was made</source>
        <translation>es wurde kein Auftrag angelegt</translation>
    </message>
    <message>
        <source>The report was not printed: it has no page %1, its last page is page %2.</source>
        <extracomment>%1 is the first page chosen in the print dialog, %2 the number of pages of the report</extracomment>
        <translation>Der Bericht wurde nicht gedruckt: Er hat keine Seite %1, seine letzte Seite ist Seite %2.</translation>
    </message>
    <message>
        <source>The report was not printed: its pages cannot be written to a temporary folder: %1.</source>
        <extracomment>%1 is the system&apos;s reason</extracomment>
        <translation>Der Bericht wurde nicht gedruckt: Seine Seiten können nicht in einen temporären Ordner geschrieben werden: %1.</translation>
    </message>
    <message>
        <source>its print server does not answer (%1)</source>
        <extracomment>%1 is what the connection met, in the system&apos;s words</extracomment>
        <translation>sein Druckserver antwortet nicht (%1)</translation>
    </message>
    <message>
        <source>The report was not printed: the printer &quot;%1&quot; cannot be reached: %2.</source>
        <extracomment>%1 is the printer&apos;s name, %2 why it cannot be reached</extracomment>
        <translation>Der Bericht wurde nicht gedruckt: Der Drucker „%1“ ist nicht erreichbar: %2.</translation>
    </message>
    <message>
        <source>The report was not printed: the printer &quot;%1&quot; does not accept jobs.</source>
        <translation>Der Bericht wurde nicht gedruckt: Der Drucker „%1“ nimmt keine Aufträge an.</translation>
    </message>
    <message>
        <source>The report was not printed: the printer &quot;%1&quot; does not accept jobs: %2.</source>
        <extracomment>%1 is the printer&apos;s name, %2 the reason its queue gives</extracomment>
        <translation>Der Bericht wurde nicht gedruckt: Der Drucker „%1“ nimmt keine Aufträge an: %2.</translation>
    </message>
    <message>
        <source>The report was not printed: the printer &quot;%1&quot; refused it: %2.</source>
        <extracomment>%1 is the printer&apos;s name, %2 the print server&apos;s answer</extracomment>
        <translation>Der Bericht wurde nicht gedruckt: Der Drucker „%1“ hat ihn abgelehnt: %2.</translation>
    </message>
    <message>
        <source>The report waits in its queue and is printed when the printer is started again.</source>
        <translation>Der Bericht wartet in der Warteschlange des Druckers und wird gedruckt, sobald der Drucker wieder gestartet ist.</translation>
    </message>
    <message>
        <source>The printer &quot;%1&quot; is stopped.</source>
        <translation>Der Drucker „%1“ ist angehalten.</translation>
    </message>
    <message>
        <source>The printer &quot;%1&quot; is stopped: %2.</source>
        <translation>Der Drucker „%1“ ist angehalten: %2.</translation>
    </message>
    <message>
        <source>Saving the report as PDF</source>
        <comment>the job in its progress dialog</comment>
        <translation>Das Speichern des Berichts als PDF</translation>
    </message>
    <message>
        <source>Printing the report</source>
        <comment>the job in its progress dialog</comment>
        <translation>Das Drucken des Berichts</translation>
    </message>
    <message>
        <source>Laying out: %1 of %2 rows</source>
        <extracomment>How far a printout has got while its pages are laid out: %1 rows of the report&apos;s %2.</extracomment>
        <translation>Seitenaufteilung: %1 von %2 Zeilen</translation>
    </message>
    <message>
        <source>%1 of %2 pages</source>
        <extracomment>How far a printout has got: %1 pages of %2 painted.</extracomment>
        <translation>%1 von %2 Seiten</translation>
    </message>
</context>
<context>
    <name>ShownRowsModel</name>
    <message>
        <source>Expanded</source>
        <translation>Aufgeklappt</translation>
    </message>
    <message>
        <source>Collapsed</source>
        <translation>Zugeklappt</translation>
    </message>
    <message>
        <source>Level %1</source>
        <translation>Ebene %1</translation>
    </message>
    <message>
        <source>Expanded, level %1</source>
        <translation>Aufgeklappt, Ebene %1</translation>
    </message>
    <message>
        <source>Collapsed, level %1</source>
        <translation>Zugeklappt, Ebene %1</translation>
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
        <source>Show Details</source>
        <translation>Details anzeigen</translation>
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
    <message>
        <source>Counted as %1: a patient count is a whole number from %2 to %3.</source>
        <extracomment>%1 is the number the calculation uses; %2 and %3 the range a patient count must lie in</extracomment>
        <translation>Zählt als %1: eine Patientenzahl ist eine ganze Zahl von %2 bis %3.</translation>
    </message>
    <message>
        <source>Order List</source>
        <translation>Bestellliste</translation>
    </message>
    <message>
        <source>Copy</source>
        <extracomment>Copies the report or the order list to the clipboard, as a table.</extracomment>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Order list: the documents to provide each month</source>
        <translation>Bestellliste: die monatlich bereitzustellenden Dokumente</translation>
    </message>
    <message>
        <source>Building the order list</source>
        <comment>the job that ran out of memory</comment>
        <translation>Das Erstellen der Bestellliste</translation>
    </message>
    <message>
        <source>Report</source>
        <comment>goes back from the order list to the report</comment>
        <extracomment>The caption of the button that shows the order list, while the report shows.</extracomment>
        <translation>Bericht</translation>
    </message>
    <message>
        <source>A whole number from 0 to %1, please.</source>
        <extracomment>Shown beside a patient count box when a key or a paste is refused.</extracomment>
        <translation>Bitte eine ganze Zahl von 0 bis %1.</translation>
    </message>
    <message>
        <source>Menu</source>
        <extracomment>The button at the right end of the banner that opens the program&apos;s commands.</extracomment>
        <translation>Menü</translation>
    </message>
    <message>
        <source>Menu (F10)</source>
        <translation>Menü (F10)</translation>
    </message>
    <message>
        <source>Opens with F10</source>
        <translation>Öffnet mit F10</translation>
    </message>
    <message>
        <source>&amp;Open Entries…</source>
        <translation>Eingaben ö&amp;ffnen…</translation>
    </message>
    <message>
        <source>&amp;Save Entries…</source>
        <translation>Eingaben &amp;speichern…</translation>
    </message>
    <message>
        <source>&amp;Export…</source>
        <translation>&amp;Exportieren…</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>&amp;Über</translation>
    </message>
    <message>
        <source>The export holds the report: finish the wizard first.</source>
        <translation>Der Export enthält den Bericht: Schließen Sie zuerst den Assistenten ab.</translation>
    </message>
    <message>
        <source>Entries (*.%1)</source>
        <translation>Eingaben (*.%1)</translation>
    </message>
    <message>
        <source>Save Entries</source>
        <translation>Eingaben speichern</translation>
    </message>
    <message>
        <source>Open Entries</source>
        <translation>Eingaben öffnen</translation>
    </message>
    <message numerus="yes">
        <source>and %n more</source>
        <translation>
            <numerusform>und %n weiterer Eintrag</numerusform>
            <numerusform>und %n weitere Einträge</numerusform>
        </translation>
    </message>
    <message>
        <source>The catalogue no longer has these, so their entries were left out:</source>
        <translation>Der Katalog enthält Folgendes nicht mehr; die Eingaben dazu wurden ausgelassen:</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportieren</translation>
    </message>
    <message>
        <source>Comma-separated values (*.csv)</source>
        <translation>Kommagetrennte Werte (*.csv)</translation>
    </message>
    <message>
        <source>Quorvex Document Calculator
Version %1

How many documents your patients need each month.</source>
        <extracomment>The About box; %1 is the version number.</extracomment>
        <translation>Quorvex Dokumentenrechner
Version %1

Wie viele Dokumente Ihre Patienten jeden Monat brauchen.</translation>
    </message>
    <message>
        <source>The entries have changed since they were last saved. Save them?</source>
        <translation>Die Eingaben wurden seit dem letzten Speichern geändert. Speichern?</translation>
    </message>
    <message>
        <source>Loading &quot;%1&quot;</source>
        <extracomment>The job in its progress dialog; %1 is the catalogue&apos;s file name.</extracomment>
        <translation>Das Laden von „%1“</translation>
    </message>
    <message>
        <source>%1 of %2 MB</source>
        <extracomment>How far a load has got: %1 megabytes of the file&apos;s %2.</extracomment>
        <translation>%1 von %2 MB</translation>
    </message>
    <message>
        <source>Building the summary report</source>
        <comment>the job in its progress dialog</comment>
        <extracomment>The job in its progress dialog; it turns into the summary report&apos;s page.</extracomment>
        <translation>Das Erstellen des Übersichtsberichts</translation>
    </message>
    <message>
        <source>%1 of %2 patient types read</source>
        <extracomment>How far the summary report has got: %1 patient types of %2 read.</extracomment>
        <translation>%1 von %2 Patiententypen gelesen</translation>
    </message>
    <message>
        <source>%1 of %2 patient types laid out</source>
        <extracomment>How far the summary report has got: %1 patient types of %2 laid out.</extracomment>
        <translation>%1 von %2 Patiententypen angeordnet</translation>
    </message>
    <message>
        <source>%1 of %2 patient types opened</source>
        <extracomment>How far Show Details has got: %1 patient types of %2 opened.</extracomment>
        <translation>%1 von %2 Patiententypen geöffnet</translation>
    </message>
    <message>
        <source>Showing the details</source>
        <comment>the job in its progress dialog</comment>
        <extracomment>The job in its progress dialog: every row of the summary report opens.</extracomment>
        <translation>Das Anzeigen der Details</translation>
    </message>
    <message>
        <source>Hiding the details</source>
        <comment>the job in its progress dialog</comment>
        <extracomment>The job in its progress dialog: the summary report&apos;s patient types close.</extracomment>
        <translation>Das Ausblenden der Details</translation>
    </message>
    <message>
        <source>%1 of %2 patient types closed</source>
        <extracomment>How far Hide Details has got: %1 patient types of %2 closed.</extracomment>
        <translation>%1 von %2 Patiententypen geschlossen</translation>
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
    <message>
        <source>Loaded, it would take about %1 MB of memory: %3 times the %2 MB of the file, where at most %4 times is allowed.</source>
        <extracomment>%1 and %2 are sizes in megabytes, %3 and %4 how many times the file&apos;s size</extracomment>
        <translation>Geladen bräuchte es etwa %1 MB Arbeitsspeicher: das %3-Fache der %2 MB der Datei, erlaubt ist höchstens das %4-Fache.</translation>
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
    <message>
        <source>The byte-order mark says %1, but the XML declaration says &quot;%2&quot;</source>
        <extracomment>%1 is an encoding such as &quot;UTF-8&quot;, %2 the encoding as the file&apos;s XML declaration names it</extracomment>
        <translation>Die Bytereihenfolge-Markierung gibt %1 an, die XML-Deklaration aber „%2“</translation>
    </message>
    <message>
        <source>The text is stored in %1, but the XML declaration says &quot;%2&quot;</source>
        <translation>Der Text ist in %1 gespeichert, die XML-Deklaration gibt aber „%2“ an</translation>
    </message>
</context>
</TS>
