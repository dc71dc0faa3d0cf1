<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>Application</name>
    <message>
        <source>Out of memory</source>
        <translation>Mémoire insuffisante</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Erreur inconnue</translation>
    </message>
</context>
<context>
    <name>Catalogue</name>
    <message>
        <source>The patient type &quot;%1&quot; has no monthly document count.</source>
        <translation>Le type de patients «&#xa0;%1&#xa0;» n’a pas de nombre mensuel de documents.</translation>
    </message>
    <message>
        <source>The monthly document count &quot;%1&quot; of the patient type &quot;%2&quot; is not a whole number.</source>
        <translation>Le nombre mensuel de documents «&#xa0;%1&#xa0;» du type de patients «&#xa0;%2&#xa0;» n’est pas un nombre entier.</translation>
    </message>
    <message>
        <source>List index out of bounds (%1)</source>
        <translation>Indice de liste hors limites (%1)</translation>
    </message>
    <message>
        <source>The catalogue holds no patient types</source>
        <translation>Le catalogue ne contient aucun type de patient</translation>
    </message>
    <message>
        <source>The file is not a document catalogue: its root element is &quot;%1&quot;, not &quot;%2&quot;</source>
        <extracomment>%1 is the root element the file has, %2 the one a catalogue has</extracomment>
        <translation>Le fichier n’est pas un catalogue de documents : son élément racine est « %1 », et non « %2 »</translation>
    </message>
</context>
<context>
    <name>Component</name>
    <message>
        <source>Cannot assign a %1 to a %2</source>
        <translation>Impossible d’affecter un objet %1 à un objet %2</translation>
    </message>
</context>
<context>
    <name>EntriesFile</name>
    <message>
        <source>&quot;%1&quot; is not an entries file of the Document Calculator, or it is damaged.
%2</source>
        <translation>« %1 » n’est pas un fichier de saisies du Calculateur de documents, ou il est endommagé.
%2</translation>
    </message>
    <message>
        <source>A section holds something other than documents.</source>
        <translation>Une section contient autre chose que des documents.</translation>
    </message>
    <message>
        <source>A document has no name.</source>
        <translation>Un document n’a pas de nom.</translation>
    </message>
    <message>
        <source>It does not hold the entries of a month.</source>
        <translation>Il ne contient pas les saisies d’un mois.</translation>
    </message>
    <message>
        <source>Its version is not a number.</source>
        <translation>Sa version n’est pas un nombre.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was written by a later version of the Document Calculator, which this one cannot read.</source>
        <translation>« %1 » a été écrit par une version plus récente du Calculateur de documents, que celle-ci ne sait pas lire.</translation>
    </message>
    <message>
        <source>It holds something other than patient types.</source>
        <translation>Il contient autre chose que des types de patients.</translation>
    </message>
    <message>
        <source>A patient type has no name.</source>
        <translation>Un type de patients n’a pas de nom.</translation>
    </message>
    <message>
        <source>It marks the patient type shown more than once, or in an unknown way.</source>
        <translation>Il marque le type de patients affiché plus d’une fois, ou d’une manière inconnue.</translation>
    </message>
    <message>
        <source>A patient count is missing.</source>
        <translation>Un nombre de patients manque.</translation>
    </message>
    <message>
        <source>A period is none of Day, Week and Month.</source>
        <translation>Une période n’est ni Day, ni Week, ni Month.</translation>
    </message>
    <message>
        <source>A patient type holds an unknown or repeated section.</source>
        <translation>Un type de patients contient une section inconnue ou répétée.</translation>
    </message>
    <message>
        <source>A patient type has no new-patient section.</source>
        <translation>Un type de patients n’a pas de section pour les nouveaux patients.</translation>
    </message>
    <message>
        <source>Cannot write the file &quot;%1&quot;: %2</source>
        <translation>Impossible d’écrire le fichier « %1 » : %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is too large for an entries file: it holds %2 MB, an entries file at most %3 MB.</source>
        <translation>« %1 » est trop volumineux pour un fichier de saisies : il fait %2 Mo, un fichier de saisies au plus %3 Mo.</translation>
    </message>
    <message>
        <source>the patient type &quot;%1&quot;</source>
        <extracomment>One line of the list of entries that the catalogue has no place for.</extracomment>
        <translation>le type de patients « %1 »</translation>
    </message>
    <message>
        <source>&quot;%1&quot;, a document for new %2</source>
        <translation>« %1 », un document pour les nouveaux %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot;, a document for existing %2</source>
        <translation>« %1 », un document pour les %2 suivis</translation>
    </message>
    <message>
        <source>the existing %1 and their documents</source>
        <translation>les %1 suivis et leurs documents</translation>
    </message>
</context>
<context>
    <name>FileLocations</name>
    <message>
        <source>Documents</source>
        <extracomment>The start of the names offered for the report&apos;s files: &quot;Documents 2026-12.pdf&quot;.</extracomment>
        <translation>Documents</translation>
    </message>
    <message>
        <source>Entries</source>
        <extracomment>The start of the name offered for the month&apos;s entries: &quot;Entries 2026-12.qventries&quot;.</extracomment>
        <translation>Saisies</translation>
    </message>
</context>
<context>
    <name>GridModel</name>
    <message>
        <source>Record index out of range (%1)</source>
        <translation>Indice d’enregistrement hors limites (%1)</translation>
    </message>
    <message>
        <source>Column index out of range (%1)</source>
        <translation>Indice de colonne hors limites (%1)</translation>
    </message>
    <message>
        <source>The level has no detail level</source>
        <translation>Ce niveau n’a pas de niveau de détail</translation>
    </message>
    <message>
        <source>The grids&apos; levels differ</source>
        <translation>Les niveaux des grilles diffèrent</translation>
    </message>
</context>
<context>
    <name>ImageManager</name>
    <message>
        <source>Stream read error</source>
        <translation>Erreur de lecture du flux</translation>
    </message>
    <message>
        <source>Bitmap image is not valid</source>
        <translation>L’image bitmap n’est pas valide</translation>
    </message>
    <message>
        <source>Cannot open file &quot;%1&quot;. %2</source>
        <translation>Impossible d’ouvrir le fichier «&#xa0;%1&#xa0;». %2</translation>
    </message>
    <message>
        <source>The pictures of the data file hold more than %1 Mpixel in all</source>
        <translation>Les images du fichier de données dépassent %1 mégapixels au total</translation>
    </message>
    <message>
        <source>Reading a picture of %1 x %2 pixels</source>
        <translation>La lecture d’une image de %1 × %2 pixels</translation>
    </message>
    <message>
        <source>Out of memory</source>
        <translation>Mémoire insuffisante</translation>
    </message>
</context>
<context>
    <name>JobControl</name>
    <message>
        <source>%1 was cancelled.</source>
        <extracomment>%1 is the job, such as &quot;Loading &quot;Documents.xml&quot;&quot; or &quot;Saving the report as PDF&quot;.</extracomment>
        <translation>%1 a été annulé.</translation>
    </message>
</context>
<context>
    <name>JobProgress</name>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>%1 is not finished. Cancel it and close the window?</source>
        <extracomment>%1 is the job, such as &quot;Saving the report as PDF&quot;.</extracomment>
        <translation>%1 n’est pas terminé. L’annuler et fermer la fenêtre ?</translation>
    </message>
</context>
<context>
    <name>Memory</name>
    <message>
        <source>Out of memory. %1 needs about %2 MB, but only %3 MB are available.</source>
        <extracomment>%1 is the job, such as &quot;Loading &quot;Documents.xml&quot;&quot;, %2 and %3 sizes in megabytes</extracomment>
        <translation>Mémoire insuffisante. %1 demande environ %2 Mo, mais seuls %3 Mo sont disponibles.</translation>
    </message>
</context>
<context>
    <name>OrderList</name>
    <message numerus="yes">
        <source>%1 existing patients × %2</source>
        <extracomment>What a document&apos;s part comes from: %1 existing patients, each needing %2 of it a month.</extracomment>
        <translation>
            <numerusform>%1 patient suivi × %2</numerusform>
            <numerusform>%1 patients suivis × %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 new patients a day × %2</source>
        <extracomment>%1 new patients a day, each needing %2 of the document once.</extracomment>
        <translation>
            <numerusform>%1 nouveau patient par jour × %2</numerusform>
            <numerusform>%1 nouveaux patients par jour × %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 new patients a week × %2</source>
        <extracomment>%1 new patients a week, each needing %2 of the document once.</extracomment>
        <translation>
            <numerusform>%1 nouveau patient par semaine × %2</numerusform>
            <numerusform>%1 nouveaux patients par semaine × %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 new patients × %2</source>
        <extracomment>%1 new patients a month, each needing %2 of the document once.</extracomment>
        <translation>
            <numerusform>%1 nouveau patient × %2</numerusform>
            <numerusform>%1 nouveaux patients × %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 new patients, no period given × %2</source>
        <extracomment>The patient type names no period for its new patients, so they count as none.</extracomment>
        <translation>
            <numerusform>%1 nouveau patient, sans période × %2</numerusform>
            <numerusform>%1 nouveaux patients, sans période × %2</numerusform>
        </translation>
    </message>
    <message>
        <source>%1: %2</source>
        <extracomment>A patient type&apos;s part of a document: %1 the type&apos;s name, %2 what the part comes from.</extracomment>
        <translation>%1&#xa0;: %2</translation>
    </message>
    <message>
        <source>Counted as 0: a count is a whole number from %1 to %2.</source>
        <translation>Compté comme 0&#xa0;: un nombre est un entier de %1 à %2.</translation>
    </message>
</context>
<context>
    <name>OrderListModel</name>
    <message>
        <source>Total Monthly Documents</source>
        <extracomment>The order list&apos;s first row; the sum of every document follows in its own column.</extracomment>
        <translation>Total des documents par mois</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <extracomment>A patient type&apos;s part of a document: %1 the type&apos;s name, %2 what the part comes from.</extracomment>
        <translation>%1&#xa0;: %2</translation>
    </message>
    <message>
        <source>%1: not split into documents</source>
        <extracomment>A patient type whose monthly documents are counted as a whole, not document by document.</extracomment>
        <translation>%1&#xa0;: non réparti par document</translation>
    </message>
    <message>
        <source>A count of this document is struck out and counted as 0.</source>
        <translation>Un nombre de ce document est barré et compté comme 0.</translation>
    </message>
    <message>
        <source>Its monthly total, %1, differs from the %2 its documents give, so it is not split into documents.</source>
        <translation>Son total mensuel, %1, diffère des %2 que donnent ses documents&#xa0;: il n’est donc pas réparti par document.</translation>
    </message>
    <message>
        <source>Its documents are too many to count one by one, so its monthly total is not split into documents.</source>
        <translation>Ses documents sont trop nombreux pour être comptés un par un&#xa0;: son total mensuel n’est donc pas réparti par document.</translation>
    </message>
    <message>
        <source>Document</source>
        <extracomment>The order list&apos;s columns: each document, and how many of it are needed each month.</extracomment>
        <translation>Document</translation>
    </message>
    <message>
        <source>Per month</source>
        <translation>Par mois</translation>
    </message>
</context>
<context>
    <name>ReportExport</name>
    <message>
        <source>New patients</source>
        <translation>Nouveaux patients</translation>
    </message>
    <message>
        <source>Existing patients</source>
        <translation>Patients suivis</translation>
    </message>
    <message>
        <source>Report</source>
        <extracomment>The first column of the report&apos;s rows in an exported table.</extracomment>
        <translation>Rapport</translation>
    </message>
    <message>
        <source>Table</source>
        <translation>Tableau</translation>
    </message>
    <message>
        <source>Patient type</source>
        <translation>Type de patients</translation>
    </message>
    <message>
        <source>Section</source>
        <translation>Section</translation>
    </message>
    <message>
        <source>Document</source>
        <translation>Document</translation>
    </message>
    <message>
        <source>Per patient</source>
        <translation>Par patient</translation>
    </message>
    <message>
        <source>Per month</source>
        <translation>Par mois</translation>
    </message>
    <message>
        <source>Comes from</source>
        <translation>Provient de</translation>
    </message>
    <message>
        <source>Total</source>
        <comment>the row of the grand total</comment>
        <translation>Total</translation>
    </message>
    <message>
        <source>Order list</source>
        <extracomment>The first column of the order list&apos;s rows in an exported table.</extracomment>
        <translation>Liste de commande</translation>
    </message>
    <message>
        <source>Not split into documents</source>
        <extracomment>An exported patient type whose monthly total is not split into documents.</extracomment>
        <translation>Non réparti en documents</translation>
    </message>
    <message>
        <source>Cannot write the file &quot;%1&quot;: %2</source>
        <translation>Impossible d’écrire le fichier « %1 » : %2</translation>
    </message>
</context>
<context>
    <name>ReportPage</name>
    <message>
        <source>Back</source>
        <translation>Retour</translation>
    </message>
    <message>
        <source>Show Details</source>
        <translation>Afficher les détails</translation>
    </message>
    <message>
        <source>Print Preview</source>
        <translation>Aperçu avant impression</translation>
    </message>
    <message>
        <source>Order List</source>
        <translation>Liste de commande</translation>
    </message>
</context>
<context>
    <name>ReportPrinter</name>
    <message>
        <source>The report cannot be printed on this device</source>
        <translation>Le rapport ne peut pas être imprimé sur cet appareil</translation>
    </message>
    <message>
        <source>Cannot write the PDF file &quot;%1&quot;.</source>
        <translation>Impossible d’écrire le fichier PDF «&#xa0;%1&#xa0;».</translation>
    </message>
    <message>
        <source>Print Preview</source>
        <translation>Aperçu avant impression</translation>
    </message>
    <message>
        <source>Save as PDF</source>
        <translation>Enregistrer en PDF</translation>
    </message>
    <message>
        <source>Save the report as a PDF file</source>
        <translation>Enregistrer le rapport dans un fichier PDF</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>Fichiers PDF (*.pdf)</translation>
    </message>
    <message>
        <source>Page %1 of %2</source>
        <extracomment>%1 is the page shown or printed, %2 the number of pages</extracomment>
        <translation>Page %1 sur %2</translation>
    </message>
    <message>
        <source>Report page</source>
        <translation>Page du rapport</translation>
    </message>
    <message>
        <source>Print</source>
        <comment>the command that prints the report</comment>
        <translation>Imprimer</translation>
    </message>
    <message>
        <source>Page set-up</source>
        <translation>Mise en page</translation>
    </message>
    <message>
        <source>First</source>
        <comment>the first page</comment>
        <translation>Première</translation>
    </message>
    <message>
        <source>Previous</source>
        <comment>the page before</comment>
        <translation>Précédente</translation>
    </message>
    <message>
        <source>Next</source>
        <comment>the page after</comment>
        <translation>Suivante</translation>
    </message>
    <message>
        <source>Last</source>
        <comment>the last page</comment>
        <translation>Dernière</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Printing the report</source>
        <comment>the job that ran out of memory</comment>
        <translation>L’impression du rapport</translation>
    </message>
    <message>
        <source>Opening the print preview</source>
        <comment>the job that ran out of memory</comment>
        <translation>L’ouverture de l’aperçu avant impression</translation>
    </message>
    <message>
        <source>Page</source>
        <comment>before the page number box</comment>
        <extracomment>Before the box that holds the number of the page shown.</extracomment>
        <translation>Page</translation>
    </message>
    <message>
        <source>Page number</source>
        <translation>Numéro de page</translation>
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
        <translation>Zoom arrière (Ctrl+moins)</translation>
    </message>
    <message>
        <source>Zoom in (Ctrl+plus)</source>
        <translation>Zoom avant (Ctrl+plus)</translation>
    </message>
    <message>
        <source>Fit Page</source>
        <translation>Page entière</translation>
    </message>
    <message>
        <source>Fit Width</source>
        <translation>Pleine largeur</translation>
    </message>
    <message>
        <source>%1 %</source>
        <extracomment>The zoom of the print preview; %1 is a whole number of per cent.</extracomment>
        <translation>%1&#xa0;%</translation>
    </message>
    <message>
        <source>of %1</source>
        <comment>pages</comment>
        <extracomment>After the box with the page shown: %1 is the number of pages, or &quot;…&quot; while they are counted.</extracomment>
        <translation>sur %1</translation>
    </message>
    <message>
        <source>%1 (continued)</source>
        <extracomment>Repeats a patient type&apos;s name at the top of a printed page that goes on with its documents.</extracomment>
        <translation>%1 (suite)</translation>
    </message>
    <message>
        <source>the print server&apos;s client library cannot be loaded</source>
        <translation>la bibliothèque cliente du serveur d’impression ne peut pas être chargée</translation>
    </message>
    <message>
        <source>no job was made</source>
        <translation>aucun travail n’a été créé</translation>
    </message>
    <message>
        <source>The report was not printed: it has no page %1, its last page is page %2.</source>
        <extracomment>%1 is the first page chosen in the print dialog, %2 the number of pages of the report</extracomment>
        <translation>Le rapport n’a pas été imprimé : il n’a pas de page %1, sa dernière page est la page %2.</translation>
    </message>
    <message>
        <source>The report was not printed: its pages cannot be written to a temporary folder: %1.</source>
        <extracomment>%1 is the system&apos;s reason</extracomment>
        <translation>Le rapport n’a pas été imprimé&#xa0;: ses pages ne peuvent pas être écrites dans un dossier temporaire&#xa0;: %1.</translation>
    </message>
    <message>
        <source>its print server does not answer (%1)</source>
        <extracomment>%1 is what the connection met, in the system&apos;s words</extracomment>
        <translation>son serveur d’impression ne répond pas (%1)</translation>
    </message>
    <message>
        <source>The report was not printed: the printer &quot;%1&quot; cannot be reached: %2.</source>
        <extracomment>%1 is the printer&apos;s name, %2 why it cannot be reached</extracomment>
        <translation>Le rapport n’a pas été imprimé&#xa0;: l’imprimante «&#xa0;%1&#xa0;» est injoignable&#xa0;: %2.</translation>
    </message>
    <message>
        <source>The report was not printed: the printer &quot;%1&quot; does not accept jobs.</source>
        <translation>Le rapport n’a pas été imprimé&#xa0;: l’imprimante «&#xa0;%1&#xa0;» n’accepte pas de travaux.</translation>
    </message>
    <message>
        <source>The report was not printed: the printer &quot;%1&quot; does not accept jobs: %2.</source>
        <extracomment>%1 is the printer&apos;s name, %2 the reason its queue gives</extracomment>
        <translation>Le rapport n’a pas été imprimé&#xa0;: l’imprimante «&#xa0;%1&#xa0;» n’accepte pas de travaux&#xa0;: %2.</translation>
    </message>
    <message>
        <source>The report was not printed: the printer &quot;%1&quot; refused it: %2.</source>
        <extracomment>%1 is the printer&apos;s name, %2 the print server&apos;s answer</extracomment>
        <translation>Le rapport n’a pas été imprimé&#xa0;: l’imprimante «&#xa0;%1&#xa0;» l’a refusé&#xa0;: %2.</translation>
    </message>
    <message>
        <source>The report waits in its queue and is printed when the printer is started again.</source>
        <translation>Le rapport attend dans la file de l’imprimante et sera imprimé quand l’imprimante sera redémarrée.</translation>
    </message>
    <message>
        <source>The printer &quot;%1&quot; is stopped.</source>
        <translation>L’imprimante «&#xa0;%1&#xa0;» est arrêtée.</translation>
    </message>
    <message>
        <source>The printer &quot;%1&quot; is stopped: %2.</source>
        <translation>L’imprimante «&#xa0;%1&#xa0;» est arrêtée&#xa0;: %2.</translation>
    </message>
    <message>
        <source>Saving the report as PDF</source>
        <comment>the job in its progress dialog</comment>
        <translation>L’enregistrement du rapport en PDF</translation>
    </message>
    <message>
        <source>Printing the report</source>
        <comment>the job in its progress dialog</comment>
        <translation>L’impression du rapport</translation>
    </message>
    <message>
        <source>Laying out: %1 of %2 rows</source>
        <extracomment>How far a printout has got while its pages are laid out: %1 rows of the report&apos;s %2.</extracomment>
        <translation>Mise en page : %1 lignes sur %2</translation>
    </message>
    <message>
        <source>%1 of %2 pages</source>
        <extracomment>How far a printout has got: %1 pages of %2 painted.</extracomment>
        <translation>%1 pages sur %2</translation>
    </message>
</context>
<context>
    <name>ShownRowsModel</name>
    <message>
        <source>Expanded</source>
        <translation>Développé</translation>
    </message>
    <message>
        <source>Collapsed</source>
        <translation>Réduit</translation>
    </message>
    <message>
        <source>Level %1</source>
        <translation>Niveau %1</translation>
    </message>
    <message>
        <source>Expanded, level %1</source>
        <translation>Développé, niveau %1</translation>
    </message>
    <message>
        <source>Collapsed, level %1</source>
        <translation>Réduit, niveau %1</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Quorvex Document Calculator</source>
        <extracomment>The program&apos;s name, the title of the printed report.</extracomment>
        <translation>Quorvex Calculateur de documents</translation>
    </message>
    <message>
        <source>We get</source>
        <translation>Arrivent</translation>
    </message>
    <message>
        <source>day</source>
        <translation>jour</translation>
    </message>
    <message>
        <source>week</source>
        <translation>semaine</translation>
    </message>
    <message>
        <source>month</source>
        <translation>mois</translation>
    </message>
    <message>
        <source>(You may edit the numbers)</source>
        <translation>(Nombres modifiables)</translation>
    </message>
    <message>
        <source>We have</source>
        <translation>Actuels</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>Précédent</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Suivant</translation>
    </message>
    <message>
        <source>Show Details</source>
        <translation>Afficher les détails</translation>
    </message>
    <message>
        <source>Total: </source>
        <extracomment>Shown before the sum under a column of counts; the quotes must not be typed in it.</extracomment>
        <translation>Total&#xa0;: </translation>
    </message>
    <message>
        <source>Patient Types</source>
        <translation>Types de patients</translation>
    </message>
    <message>
        <source>Monthly Documents</source>
        <translation>Documents par mois</translation>
    </message>
    <message>
        <source>existing %1</source>
        <extracomment>Follows &quot;We have&quot; and the number typed; %1 is the patient type&apos;s name from the catalogue, in its own language and usually plural (&quot;Respiratory Patients&quot;).</extracomment>
        <translation>%1 déjà suivis</translation>
    </message>
    <message>
        <source>These are the typical documents you need to provide for each %1:</source>
        <extracomment>%1 is the patient type&apos;s name from the catalogue, usually plural.</extracomment>
        <translation>Voici les documents à fournir habituellement pour chaque patient du type %1&#xa0;:</translation>
    </message>
    <message>
        <source>These are the typical documents you need to provide for each %1 monthly:</source>
        <extracomment>%1 is the patient type&apos;s name from the catalogue, usually plural.</extracomment>
        <translation>Voici les documents à fournir chaque mois pour chaque patient du type %1&#xa0;:</translation>
    </message>
    <message>
        <source>day</source>
        <comment>period after &quot;each&quot;</comment>
        <translation>jour</translation>
    </message>
    <message>
        <source>week</source>
        <comment>period after &quot;each&quot;</comment>
        <translation>semaine</translation>
    </message>
    <message>
        <source>month</source>
        <comment>period after &quot;each&quot;</comment>
        <translation>mois</translation>
    </message>
    <message>
        <source>new %1 each %2</source>
        <extracomment>Follows &quot;We get&quot; and the number typed. %1 is the patient type&apos;s name from the catalogue, usually plural; %2 is the period: &quot;day&quot;, &quot;week&quot; or &quot;month&quot;.</extracomment>
        <translation>nouveaux %1 par %2</translation>
    </message>
    <message>
        <source>Please enter how many new patients of the specified type you get each period.</source>
        <translation>Veuillez indiquer combien de nouveaux patients de ce type vous accueillez par période.</translation>
    </message>
    <message>
        <source>Please specify the period (day, week, month) for the amount of new patients you entered.</source>
        <translation>Veuillez choisir la période (jour, semaine, mois) du nombre de nouveaux patients saisi.</translation>
    </message>
    <message>
        <source>Please enter how many existing patients of the specified type you have.</source>
        <translation>Veuillez indiquer combien de patients de ce type vous suivez déjà.</translation>
    </message>
    <message>
        <source>Finish</source>
        <extracomment>The wizard&apos;s button on the last patient type; it leads to the report.</extracomment>
        <translation>Terminer</translation>
    </message>
    <message>
        <source>Your %1 generate %2 documents per month</source>
        <extracomment>%1 is the patient type&apos;s name from the catalogue, usually plural; %2 the number.</extracomment>
        <translation>Vos %1 demandent %2 documents par mois</translation>
    </message>
    <message>
        <source>New patients</source>
        <extracomment>Report heading over the documents of each new patient.</extracomment>
        <translation>Nouveaux patients</translation>
    </message>
    <message>
        <source>Existing patients</source>
        <translation>Patients suivis</translation>
    </message>
    <message>
        <source>Total Monthly Documents: %1</source>
        <extracomment>The report&apos;s first line; %1 is the sum of all patient types&apos; monthly documents.</extracomment>
        <translation>Total des documents par mois&#xa0;: %1</translation>
    </message>
    <message>
        <source>Hide Details</source>
        <translation>Masquer les détails</translation>
    </message>
    <message>
        <source>Documents for each new patient</source>
        <translation>Documents pour chaque nouveau patient</translation>
    </message>
    <message>
        <source>Documents each month for each existing patient</source>
        <translation>Documents mensuels pour chaque patient suivi</translation>
    </message>
    <message>
        <source>Patient types and their monthly documents</source>
        <translation>Types de patients et leurs documents par mois</translation>
    </message>
    <message>
        <source>Summary report</source>
        <translation>Rapport récapitulatif</translation>
    </message>
    <message>
        <source>Building the summary report</source>
        <comment>the job that ran out of memory</comment>
        <translation>La création du rapport récapitulatif</translation>
    </message>
    <message>
        <source>Showing the details</source>
        <comment>the job that ran out of memory</comment>
        <translation>L’affichage des détails</translation>
    </message>
    <message>
        <source>Counted as 0: a count is a whole number from %1 to %2.</source>
        <translation>Compté comme 0 : un nombre est un entier de %1 à %2.</translation>
    </message>
    <message>
        <source>Counted as %1: a patient count is a whole number from %2 to %3.</source>
        <extracomment>%1 is the number the calculation uses; %2 and %3 the range a patient count must lie in</extracomment>
        <translation>Compté comme %1 : un nombre de patients est un entier de %2 à %3.</translation>
    </message>
    <message>
        <source>Order List</source>
        <translation>Liste de commande</translation>
    </message>
    <message>
        <source>Copy</source>
        <extracomment>Copies the report or the order list to the clipboard, as a table.</extracomment>
        <translation>Copier</translation>
    </message>
    <message>
        <source>Order list: the documents to provide each month</source>
        <translation>Liste de commande&#xa0;: les documents à fournir chaque mois</translation>
    </message>
    <message>
        <source>Building the order list</source>
        <comment>the job that ran out of memory</comment>
        <translation>La création de la liste de commande</translation>
    </message>
    <message>
        <source>Report</source>
        <comment>goes back from the order list to the report</comment>
        <extracomment>The caption of the button that shows the order list, while the report shows.</extracomment>
        <translation>Rapport</translation>
    </message>
    <message>
        <source>A whole number from 0 to %1, please.</source>
        <extracomment>Shown beside a patient count box when a key or a paste is refused.</extracomment>
        <translation>Un nombre entier de 0 à %1, s’il vous plaît.</translation>
    </message>
    <message>
        <source>Menu</source>
        <extracomment>The button at the right end of the banner that opens the program&apos;s commands.</extracomment>
        <translation>Menu</translation>
    </message>
    <message>
        <source>Menu (F10)</source>
        <translation>Menu (F10)</translation>
    </message>
    <message>
        <source>Opens with F10</source>
        <translation>S’ouvre avec F10</translation>
    </message>
    <message>
        <source>&amp;Open Entries…</source>
        <translation>&amp;Ouvrir des saisies…</translation>
    </message>
    <message>
        <source>&amp;Save Entries…</source>
        <translation>Enregi&amp;strer les saisies…</translation>
    </message>
    <message>
        <source>&amp;Export…</source>
        <translation>&amp;Exporter…</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>À &amp;propos</translation>
    </message>
    <message>
        <source>The export holds the report: finish the wizard first.</source>
        <translation>L’export contient le rapport : terminez d’abord l’assistant.</translation>
    </message>
    <message>
        <source>Entries (*.%1)</source>
        <translation>Saisies (*.%1)</translation>
    </message>
    <message>
        <source>Save Entries</source>
        <translation>Enregistrer les saisies</translation>
    </message>
    <message>
        <source>Open Entries</source>
        <translation>Ouvrir des saisies</translation>
    </message>
    <message numerus="yes">
        <source>and %n more</source>
        <translation>
            <numerusform>et %n de plus</numerusform>
            <numerusform>et %n de plus</numerusform>
        </translation>
    </message>
    <message>
        <source>The catalogue no longer has these, so their entries were left out:</source>
        <translation>Le catalogue ne contient plus ces éléments ; leurs saisies ont été ignorées :</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exporter</translation>
    </message>
    <message>
        <source>Comma-separated values (*.csv)</source>
        <translation>Valeurs séparées par des virgules (*.csv)</translation>
    </message>
    <message>
        <source>Quorvex Document Calculator
Version %1

How many documents your patients need each month.</source>
        <extracomment>The About box; %1 is the version number.</extracomment>
        <translation>Calculateur de documents Quorvex
Version %1

Combien de documents vos patients demandent chaque mois.</translation>
    </message>
    <message>
        <source>The entries have changed since they were last saved. Save them?</source>
        <translation>Les saisies ont changé depuis le dernier enregistrement. Les enregistrer ?</translation>
    </message>
    <message>
        <source>Loading &quot;%1&quot;</source>
        <extracomment>The job in its progress dialog; %1 is the catalogue&apos;s file name.</extracomment>
        <translation>Le chargement de « %1 »</translation>
    </message>
    <message>
        <source>%1 of %2 MB</source>
        <extracomment>How far a load has got: %1 megabytes of the file&apos;s %2.</extracomment>
        <translation>%1 Mo sur %2</translation>
    </message>
    <message>
        <source>Building the summary report</source>
        <comment>the job in its progress dialog</comment>
        <extracomment>The job in its progress dialog; it turns into the summary report&apos;s page.</extracomment>
        <translation>La création du rapport récapitulatif</translation>
    </message>
    <message>
        <source>%1 of %2 patient types read</source>
        <extracomment>How far the summary report has got: %1 patient types of %2 read.</extracomment>
        <translation>%1 types de patients lus sur %2</translation>
    </message>
    <message>
        <source>%1 of %2 patient types laid out</source>
        <extracomment>How far the summary report has got: %1 patient types of %2 laid out.</extracomment>
        <translation>%1 types de patients mis en page sur %2</translation>
    </message>
    <message>
        <source>%1 of %2 patient types opened</source>
        <extracomment>How far Show Details has got: %1 patient types of %2 opened.</extracomment>
        <translation>%1 types de patients ouverts sur %2</translation>
    </message>
    <message>
        <source>Showing the details</source>
        <comment>the job in its progress dialog</comment>
        <extracomment>The job in its progress dialog: every row of the summary report opens.</extracomment>
        <translation>L’affichage des détails</translation>
    </message>
    <message>
        <source>Hiding the details</source>
        <comment>the job in its progress dialog</comment>
        <extracomment>The job in its progress dialog: the summary report&apos;s patient types close.</extracomment>
        <translation>Le masquage des détails</translation>
    </message>
    <message>
        <source>%1 of %2 patient types closed</source>
        <extracomment>How far Hide Details has got: %1 patient types of %2 closed.</extracomment>
        <translation>%1 types de patients fermés sur %2</translation>
    </message>
</context>
<context>
    <name>Vekctrls</name>
    <message>
        <source>Null access object</source>
        <translation>Objet d’accès nul</translation>
    </message>
</context>
<context>
    <name>XmlDocument</name>
    <message>
        <source>No active document</source>
        <translation>Aucun document actif</translation>
    </message>
    <message>
        <source>List index out of bounds (%1)</source>
        <translation>Indice de liste hors limites (%1)</translation>
    </message>
    <message>
        <source>Only one top level element is allowed in an XML document</source>
        <translation>Un document XML ne peut avoir qu’un seul élément de premier niveau</translation>
    </message>
    <message>
        <source>Cannot load the XML document%1.
%2</source>
        <translation>Impossible de charger le document XML%1.
%2</translation>
    </message>
    <message>
        <source>Cannot read the file: %1</source>
        <translation>Impossible de lire le fichier&#xa0;: %1</translation>
    </message>
    <message>
        <source>It is a folder, not a file.</source>
        <translation>C’est un dossier, pas un fichier.</translation>
    </message>
    <message>
        <source>It is not a regular file (a device, pipe or socket).</source>
        <translation>Ce n’est pas un fichier ordinaire (périphérique, tube ou socket).</translation>
    </message>
    <message>
        <source>The file holds %1 MB; at most %2 MB are read.</source>
        <translation>Le fichier fait %1 Mo&#xa0;; au plus %2 Mo sont lus.</translation>
    </message>
    <message>
        <source>It is not a regular file.</source>
        <translation>Ce n’est pas un fichier ordinaire.</translation>
    </message>
    <message>
        <source>The file is larger than %1 MB.</source>
        <translation>Le fichier dépasse %1 Mo.</translation>
    </message>
    <message>
        <source> at line %1:
%2</source>
        <translation> à la ligne %1&#xa0;:
%2</translation>
    </message>
    <message>
        <source>Cannot open file &quot;%1&quot;. %2</source>
        <translation>Impossible d’ouvrir le fichier « %1 ». %2</translation>
    </message>
    <message>
        <source>Loading &quot;%1&quot;</source>
        <comment>the job that ran out of memory</comment>
        <translation>Le chargement de « %1 »</translation>
    </message>
    <message>
        <source>%1 at line %2</source>
        <translation>%1 à la ligne %2</translation>
    </message>
    <message>
        <source>Loaded, it would take about %1 MB of memory: %3 times the %2 MB of the file, where at most %4 times is allowed.</source>
        <extracomment>%1 and %2 are sizes in megabytes, %3 and %4 how many times the file&apos;s size</extracomment>
        <translation>Une fois chargé, il occuperait environ %1 Mo de mémoire : %3 fois les %2 Mo du fichier, alors que %4 fois au plus sont permis.</translation>
    </message>
</context>
<context>
    <name>XmlText</name>
    <message>
        <source>Could not determine tag type</source>
        <translation>Type de balise indéterminable</translation>
    </message>
    <message>
        <source>Error parsing document declaration/processing instruction</source>
        <translation>Erreur dans la déclaration du document ou une instruction de traitement</translation>
    </message>
    <message>
        <source>Error parsing comment</source>
        <translation>Erreur dans un commentaire</translation>
    </message>
    <message>
        <source>Error parsing CDATA section</source>
        <translation>Erreur dans une section CDATA</translation>
    </message>
    <message>
        <source>Error parsing PCDATA section</source>
        <translation>Erreur dans le texte</translation>
    </message>
    <message>
        <source>Error parsing document type declaration</source>
        <translation>Erreur dans la déclaration de type de document</translation>
    </message>
    <message>
        <source>Error parsing start element tag</source>
        <translation>Erreur dans une balise ouvrante</translation>
    </message>
    <message>
        <source>Error parsing element attribute</source>
        <translation>Erreur dans un attribut</translation>
    </message>
    <message>
        <source>Error parsing end element tag</source>
        <translation>Erreur dans une balise fermante</translation>
    </message>
    <message>
        <source>Start-end tags mismatch</source>
        <translation>Les balises ouvrante et fermante ne correspondent pas</translation>
    </message>
    <message>
        <source>No document element found</source>
        <translation>Aucun élément de document trouvé</translation>
    </message>
    <message>
        <source>Internal error occurred</source>
        <translation>Erreur interne</translation>
    </message>
    <message>
        <source>The text ends inside %1</source>
        <translation>Le texte se termine à l’intérieur de %1</translation>
    </message>
    <message>
        <source>Expected %1</source>
        <translation>Attendu : %1</translation>
    </message>
    <message>
        <source>The text is not valid UTF-8</source>
        <translation>Le texte n’est pas de l’UTF-8 valide</translation>
    </message>
    <message>
        <source>The text holds a NUL character</source>
        <translation>Le texte contient un caractère NUL</translation>
    </message>
    <message>
        <source>The text holds a character that XML does not allow (U+%1)</source>
        <translation>Le texte contient un caractère interdit en XML (U+%1)</translation>
    </message>
    <message>
        <source>A comment may not hold &quot;--&quot;</source>
        <translation>Un commentaire ne peut pas contenir « -- »</translation>
    </message>
    <message>
        <source>An XML declaration is allowed only at the very start of the document</source>
        <translation>Une déclaration XML n’est permise qu’au tout début du document</translation>
    </message>
    <message>
        <source>Error parsing a processing instruction</source>
        <translation>Erreur dans une instruction de traitement</translation>
    </message>
    <message>
        <source>Error parsing the XML declaration</source>
        <translation>Erreur dans la déclaration XML</translation>
    </message>
    <message>
        <source>The XML declaration has no version</source>
        <translation>La déclaration XML n’indique pas de version</translation>
    </message>
    <message>
        <source>Error parsing the document type declaration</source>
        <translation>Erreur dans la déclaration de type de document</translation>
    </message>
    <message>
        <source>A public identifier may not hold this character</source>
        <translation>Un identifiant public ne peut pas contenir ce caractère</translation>
    </message>
    <message>
        <source>A document has one document type declaration</source>
        <translation>Un document n’a qu’une déclaration de type de document</translation>
    </message>
    <message>
        <source>Declarations in a document type are not supported</source>
        <translation>Les déclarations dans un type de document ne sont pas prises en charge</translation>
    </message>
    <message>
        <source>Error parsing a character reference</source>
        <translation>Erreur dans une référence de caractère</translation>
    </message>
    <message>
        <source>A character reference names a character that XML does not allow</source>
        <translation>Une référence de caractère désigne un caractère interdit en XML</translation>
    </message>
    <message>
        <source>Error parsing an entity reference: &quot;&amp;&quot; must be written &quot;&amp;amp;&quot;</source>
        <translation>Erreur dans une référence d’entité : « &amp; » doit s’écrire « &amp;amp; »</translation>
    </message>
    <message>
        <source>Error parsing an entity reference</source>
        <translation>Erreur dans une référence d’entité</translation>
    </message>
    <message>
        <source>The entity reference %1 is not supported</source>
        <translation>La référence d’entité %1 n’est pas prise en charge</translation>
    </message>
    <message>
        <source>The entity %1 is not declared</source>
        <translation>L’entité %1 n’est pas déclarée</translation>
    </message>
    <message>
        <source>Error parsing start element tag: an attribute value is not quoted</source>
        <translation>Erreur dans une balise ouvrante : une valeur d’attribut n’est pas entre guillemets</translation>
    </message>
    <message>
        <source>An attribute value may not hold &quot;&lt;&quot;</source>
        <translation>Une valeur d’attribut ne peut pas contenir « &lt; »</translation>
    </message>
    <message>
        <source>Error parsing start element tag: an attribute has no value</source>
        <translation>Erreur dans une balise ouvrante : un attribut n’a pas de valeur</translation>
    </message>
    <message>
        <source>The attribute &quot;%1&quot; appears twice in one tag</source>
        <translation>L’attribut « %1 » apparaît deux fois dans la même balise</translation>
    </message>
    <message>
        <source>Start-end tags mismatch: an element is not closed</source>
        <translation>Les balises ouvrante et fermante ne correspondent pas : un élément n’est pas fermé</translation>
    </message>
    <message>
        <source>Error parsing start element tag: &quot;&lt;&quot; must be written &quot;&amp;lt;&quot; in text</source>
        <translation>Erreur dans une balise ouvrante : « &lt; » doit s’écrire « &amp;lt; » dans le texte</translation>
    </message>
    <message>
        <source>Text may not hold &quot;]]&gt;&quot;</source>
        <translation>Le texte ne peut pas contenir « ]]&gt; »</translation>
    </message>
    <message>
        <source>Only one top level element is allowed in an XML document</source>
        <translation>Un document XML ne peut avoir qu’un seul élément de premier niveau</translation>
    </message>
    <message>
        <source>No document element found: text before it</source>
        <translation>Aucun élément de document trouvé : du texte le précède</translation>
    </message>
    <message>
        <source>Text after the document element</source>
        <translation>Du texte suit l’élément de document</translation>
    </message>
    <message>
        <source>The text is not valid %1: %2</source>
        <translation>Le texte n’est pas du %1 valide : %2</translation>
    </message>
    <message>
        <source>The text declares the encoding &quot;%1&quot; but is stored in 8-bit characters</source>
        <translation>Le texte déclare l’encodage « %1 » mais est enregistré en caractères 8 bits</translation>
    </message>
    <message>
        <source>The encoding &quot;%1&quot; is not supported</source>
        <translation>L’encodage « %1 » n’est pas pris en charge</translation>
    </message>
    <message>
        <source>The text is not valid %1</source>
        <translation>Le texte n’est pas du %1 valide</translation>
    </message>
    <message>
        <source>a comment</source>
        <translation>un commentaire</translation>
    </message>
    <message>
        <source>the target of a processing instruction</source>
        <translation>la cible d’une instruction de traitement</translation>
    </message>
    <message>
        <source>a processing instruction</source>
        <translation>une instruction de traitement</translation>
    </message>
    <message>
        <source>&quot;=&quot; in the XML declaration</source>
        <translation>« = » dans la déclaration XML</translation>
    </message>
    <message>
        <source>the document type declaration</source>
        <translation>la déclaration de type de document</translation>
    </message>
    <message>
        <source>the document type&apos;s name</source>
        <translation>le nom du type de document</translation>
    </message>
    <message>
        <source>an entity name after &quot;&amp;&quot;</source>
        <translation>un nom d’entité après « &amp; »</translation>
    </message>
    <message>
        <source>an attribute value</source>
        <translation>une valeur d’attribut</translation>
    </message>
    <message>
        <source>an element name</source>
        <translation>un nom d’élément</translation>
    </message>
    <message>
        <source>a start tag</source>
        <translation>une balise ouvrante</translation>
    </message>
    <message>
        <source>an attribute name</source>
        <translation>un nom d’attribut</translation>
    </message>
    <message>
        <source>a CDATA section</source>
        <translation>une section CDATA</translation>
    </message>
    <message>
        <source>a high surrogate ends the text</source>
        <translation>un demi-codet haut termine le texte</translation>
    </message>
    <message>
        <source>a high surrogate without a low one</source>
        <translation>un demi-codet haut sans demi-codet bas</translation>
    </message>
    <message>
        <source>a surrogate stands alone</source>
        <translation>un demi-codet isolé</translation>
    </message>
    <message>
        <source>a code point past U+10FFFF</source>
        <translation>un point de code au-delà de U+10FFFF</translation>
    </message>
    <message>
        <source>the last character is cut short</source>
        <translation>le dernier caractère est tronqué</translation>
    </message>
    <message>
        <source>The byte-order mark says %1, but the XML declaration says &quot;%2&quot;</source>
        <extracomment>%1 is an encoding such as &quot;UTF-8&quot;, %2 the encoding as the file&apos;s XML declaration names it</extracomment>
        <translation>L’indicateur d’ordre des octets indique %1, mais la déclaration XML indique « %2 »</translation>
    </message>
    <message>
        <source>The text is stored in %1, but the XML declaration says &quot;%2&quot;</source>
        <translation>Le texte est enregistré en %1, mais la déclaration XML indique « %2 »</translation>
    </message>
</context>
</TS>
