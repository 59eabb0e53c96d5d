<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>JoinMeetingNotice</name>
    <message>
        <source>链接已复制到剪切板中</source>
        <translation>The link has been copied to the clipboard</translation>
    </message>
</context>
<context>
    <name>KyBubbleWidget</name>
    <message>
        <source>会议中共享内容以独立窗口弹出</source>
        <translation>During meetings, the shared content is displayed in an independent pop-up window</translation>
    </message>
</context>
<context>
    <name>KyDialog</name>
    <message>
        <source>Vantor</source>
        <translation>Vantor</translation>
    </message>
    <message>
        <source>您有一场会议正在进行</source>
        <translation>You have a meeting in progress</translation>
    </message>
    <message>
        <source>会议号：</source>
        <translation>Meeting Number:</translation>
    </message>
    <message>
        <source>会议主题：</source>
        <translation>Topic:</translation>
    </message>
    <message>
        <source>结束会议，进入新会议？</source>
        <translation>End that meeting and enter a new meeting?</translation>
    </message>
    <message>
        <source>入会时关闭摄像头</source>
        <translation>Turn off my video</translation>
    </message>
    <message>
        <source>入会时静音</source>
        <translation>Audio mute</translation>
    </message>
</context>
<context>
    <name>KyProgressHUD</name>
    <message>
        <source>加载中...</source>
        <translation>Loading...</translation>
    </message>
</context>
<context>
    <name>WebLoadFailView</name>
    <message>
        <source>页面加载失败</source>
        <translation>Page load failed</translation>
    </message>
    <message>
        <source>别紧张，请刷新或退出重试</source>
        <translation>Don't be nervous, please refresh or exit and try again</translation>
    </message>
    <message>
        <source>刷新</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>刷新中...</source>
        <translation>Refreshing...</translation>
    </message>
</context>
</TS>
