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
        <source>The patient type "%1" has no monthly document count.</source>
        <translation>Le type de patients « %1 » n’a pas de nombre mensuel de documents.</translation>
    </message>
    <message>
        <source>The monthly document count "%1" of the patient type "%2" is not a whole number.</source>
        <translation>Le nombre mensuel de documents « %1 » du type de patients « %2 » n’est pas un nombre entier.</translation>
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
        <source>Cannot open file "%1". %2</source>
        <translation>Impossible d’ouvrir le fichier « %1 ». %2</translation>
    </message>
</context>
<context>
    <name>ReportPrinter</name>
    <message>
        <source>The report cannot be printed on this device</source>
        <translation>Le rapport ne peut pas être imprimé sur cet appareil</translation>
    </message>
    <message>
        <source>Cannot write the PDF file "%1".</source>
        <translation>Impossible d’écrire le fichier PDF « %1 ».</translation>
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
        <extracomment>The program's name, the title of the printed report.</extracomment>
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
        <translation>(Vous pouvez modifier les nombres)</translation>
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
        <translation>Total : </translation>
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
        <extracomment>Follows "We have" and the number typed; %1 is the patient type's name from the catalogue, in its own language and usually plural ("Respiratory Patients").</extracomment>
        <translation>%1 déjà suivis</translation>
    </message>
    <message>
        <source>These are the typical documents you need to provide for each %1:</source>
        <extracomment>%1 is the patient type's name from the catalogue, usually plural.</extracomment>
        <translation>Voici les documents à fournir habituellement pour chaque patient du type %1 :</translation>
    </message>
    <message>
        <source>These are the typical documents you need to provide for each %1 monthly:</source>
        <extracomment>%1 is the patient type's name from the catalogue, usually plural.</extracomment>
        <translation>Voici les documents à fournir chaque mois pour chaque patient du type %1 :</translation>
    </message>
    <message>
        <source>day</source>
        <comment>period after "each"</comment>
        <translation>jour</translation>
    </message>
    <message>
        <source>week</source>
        <comment>period after "each"</comment>
        <translation>semaine</translation>
    </message>
    <message>
        <source>month</source>
        <comment>period after "each"</comment>
        <translation>mois</translation>
    </message>
    <message>
        <source>new %1 each %2</source>
        <extracomment>Follows "We get" and the number typed. %1 is the patient type's name from the catalogue, usually plural; %2 is the period: "day", "week" or "month".</extracomment>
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
        <extracomment>The wizard's button on the last patient type; it leads to the report.</extracomment>
        <translation>Terminer</translation>
    </message>
    <message>
        <source>Your %1 generate %2 documents per month</source>
        <extracomment>%1 is the patient type's name from the catalogue, usually plural; %2 the number.</extracomment>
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
        <extracomment>The report's first line; %1 is the sum of all patient types' monthly documents.</extracomment>
        <translation>Total des documents par mois : %1</translation>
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
        <source>Cannot load the XML document%1.
%2</source>
        <translation>Impossible de charger le document XML%1.
%2</translation>
    </message>
    <message>
        <source>Cannot read the file: %1</source>
        <translation>Impossible de lire le fichier : %1</translation>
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
        <translation>Le fichier fait %1 Mo ; au plus %2 Mo sont lus.</translation>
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
        <translation> à la ligne %1 :
%2</translation>
    </message>
</context>
</TS>
