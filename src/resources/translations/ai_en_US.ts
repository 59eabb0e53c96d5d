<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>FaceOptionsDialog</name>
    <message>
        <source>人脸识别</source>
        <translation>Face Recognition</translation>
    </message>
    <message>
        <source>广播本地电子铭牌</source>
        <translation>Broadcast Electronic Nameplate</translation>
    </message>
    <message>
        <source>显示远端人脸信息</source>
        <translation>Display face information</translation>
    </message>
    <message>
        <source>铭牌模式</source>
        <translation>Nameplate mode</translation>
    </message>
    <message>
        <source>扫描框模式</source>
        <translation>Scan box mode</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>KyAICaptionMenu</name>
    <message>
        <source>我说的语言</source>
        <translation>My Language</translation>
    </message>
    <message>
        <source>简体中文</source>
        <translation>Chinese</translation>
    </message>
    <message>
        <source>字幕显示的语言</source>
        <translation>Subtitle Language</translation>
    </message>
    <message>
        <source>中英双语</source>
        <translation>Chinese and English</translation>
    </message>
</context>
<context>
    <name>KyAIVideoSetting</name>
    <message>
        <source>虚拟背景</source>
        <translation>Virtual background</translation>
    </message>
    <message>
        <source>美颜</source>
        <translation>Beauty</translation>
    </message>
    <message>
        <source>滤镜</source>
        <translation>Filters</translation>
    </message>
    <message>
        <source>该会议不支持虚拟背景</source>
        <translation>The meeting does not support virtual backgrounds.</translation>
    </message>
</context>
<context>
    <name>TranslatePassView</name>
    <message>
        <source>英语</source>
        <translation>EN</translation>
    </message>
    <message>
        <source>中文</source>
        <translation>CN</translation>
    </message>
</context>
<context>
    <name>TranslationDialog</name>
    <message>
        <source>同声传译</source>
        <translation>Interpretation</translation>
    </message>
    <message>
        <source>请选择翻译语言通道</source>
        <translation>Please select a translation language channel</translation>
    </message>
    <message>
        <source>关闭翻译通道</source>
        <translation>Close the translation channel</translation>
    </message>
    <message>
        <source>关闭原音</source>
        <translation>Turn off original sound</translation>
    </message>
    <message>
        <source>开启原音</source>
        <translation>Turn on original sound</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>确定</translation>
    </message>
</context>
<context>
    <name>TranslatorDialog</name>
    <message>
        <source>同声传译</source>
        <translation>Interpretation</translation>
    </message>
    <message>
        <source>管理员已经指定您为传译员</source>
        <translation>The administrator has designated you as an interpreter</translation>
    </message>
    <message>
        <source>确认</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>英语</source>
        <translation>EN</translation>
    </message>
    <message>
        <source>中文</source>
        <translation>CN</translation>
    </message>
</context>
</TS>
