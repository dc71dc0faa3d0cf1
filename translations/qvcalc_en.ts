<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>OrderList</name>
    <message numerus="yes">
        <source>%1 existing patients × %2</source>
        <translation>
            <numerusform>%1 existing patient × %2</numerusform>
            <numerusform>%1 existing patients × %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 new patients a day × %2</source>
        <translation>
            <numerusform>%1 new patient a day × %2</numerusform>
            <numerusform>%1 new patients a day × %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 new patients a week × %2</source>
        <translation>
            <numerusform>%1 new patient a week × %2</numerusform>
            <numerusform>%1 new patients a week × %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 new patients × %2</source>
        <translation>
            <numerusform>%1 new patient × %2</numerusform>
            <numerusform>%1 new patients × %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 new patients, no period given × %2</source>
        <translation>
            <numerusform>%1 new patient, no period given × %2</numerusform>
            <numerusform>%1 new patients, no period given × %2</numerusform>
        </translation>
    </message>
</context>
</TS>
