<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>TForm1</name>
    <message>
        <source>Quorvex Document Calculator</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TabSheet1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Respiratory Patients</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>We get</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>new respitory patients each month</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>day</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>week</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>month</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>These are the typical documents you need to provide for each respitory patient:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(You may edit the numbers)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>We have</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>existing respitory patients</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>These are the typical documents you need to provide for each respitory patient monthly:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your Respiratory Patients generate 0 documents per month</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Previous</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TabSheet2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Details</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print Preview</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
