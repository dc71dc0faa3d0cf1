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
</context>
<context>
    <name>Component</name>
    <message>
        <source>Cannot assign a %1 to a %2</source>
        <translation>Impossible d’affecter un objet %1 à un objet %2</translation>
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
        <source>Document Calculator.pdf</source>
        <translation>Calculateur de documents.pdf</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>Fichiers PDF (*.pdf)</translation>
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
        <translation>Nous recevons</translation>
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
        <translation>(Vous pouvez modifier les nombres)</translation>
    </message>
    <message>
        <source>We have</source>
        <translation>Nous suivons</translation>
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
        <source>Cannot open file &quot;%1&quot;. %2</source>
        <translation>Impossible d’ouvrir le fichier «&#xa0;%1&#xa0;». %2</translation>
    </message>
    <message>
        <source>Cannot read file &quot;%1&quot;. %2</source>
        <translation>Impossible de lire le fichier «&#xa0;%1&#xa0;». %2</translation>
    </message>
    <message>
        <source>The encoding &quot;%1&quot; is not supported</source>
        <translation>L’encodage «&#xa0;%1&#xa0;» n’est pas pris en charge</translation>
    </message>
    <message>
        <source>Cannot load the XML document%1.
%2</source>
        <translation>Impossible de charger le document XML%1.
%2</translation>
    </message>
    <message>
        <source>Cannot load the XML document%1.
%2 at line %3:
%4</source>
        <translation>Impossible de charger le document XML%1.
%2 à la ligne %3&#xa0;:
%4</translation>
    </message>
    <message>
        <source>The text holds a NUL character</source>
        <translation>Le texte contient un caractère NUL</translation>
    </message>
    <message>
        <source>The text is not valid UTF-8</source>
        <translation>Le texte n’est pas de l’UTF-8 valide</translation>
    </message>
    <message>
        <source>Cannot load the XML document%1.
Only one top level element is allowed in an XML document at line %2:
%3</source>
        <translation>Impossible de charger le document XML%1.
Un document XML ne peut avoir qu’un seul élément de premier niveau, à la ligne %2&#xa0;:
%3</translation>
    </message>
</context>
</TS>
