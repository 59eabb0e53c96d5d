<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW" sourcelanguage="zh_CN">
<context>
    <name>AddressBookPage</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
</context>
<context>
    <name>FolderPage</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
</context>
<context>
    <name>MyLiveH5Window</name>
    <message>
        <source>直播</source>
        <translation>直播</translation>
    </message>
</context>
<context>
    <name>MyLivePage</name>
    <message>
        <source>直播</source>
        <translation>直播</translation>
    </message>
    <message>
        <source>保存文件</source>
        <translation>儲存檔案</translation>
    </message>
    <message>
        <source>Text file(*.txt);</source>
        <translation>Text file(*.txt);</translation>
    </message>
</context>
<context>
    <name>NoticeCenterWeb</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
</context>
</TS>
