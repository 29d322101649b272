<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- A pseudo-translation for the tests only, no German: each text it knows
     comes out as "[de] " and the English, the settings message with its two
     parts the other way round. The program's own texts the tests read. -->
<TS version="2.1" language="de_DE">
<context>
    <name>TForm1</name>
    <message>
        <source>Kelvaro  (c) 2026 Ondrel</source>
        <translation>[de] Kelvaro  (c) 2026 Ondrel</translation>
    </message>
    <message>
        <source>Today&apos;s Date</source>
        <translation>[de] Today&apos;s Date</translation>
    </message>
    <message>
        <source>This Year</source>
        <translation>[de] This Year</translation>
    </message>
</context>
<context>
    <name>kelvaro::TForm1</name>
    <message>
        <source>Month</source>
        <translation>[de] Month</translation>
    </message>
    <message>
        <source>Next month</source>
        <translation>[de] Next month</translation>
    </message>
    <message>
        <source>Daily Card for today</source>
        <translation>[de] Daily Card for today</translation>
    </message>
</context>
<context>
    <name>kelvaro::TIniFile</name>
    <message>
        <source>Cannot read the settings file %1. %2 Kelvaro shows the sample name and birthday, and does not write over the file.</source>
        <translation>[de] %2 | %1</translation>
    </message>
</context>
<context>
    <name>kelvaro::TProgramWindows</name>
    <message>
        <source>%1 (second window)</source>
        <translation>[de] (second window) %1</translation>
    </message>
</context>
</TS>
