<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW" sourcelanguage="zh_CN">
<context>
    <name>MeetingStateWidget</name>
    <message>
        <source>请输入会议密码</source>
        <translation>請輸入會議密碼</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>密码输入有误, 请重新输入</source>
        <translation>密碼輸入有誤, 請重新輸入</translation>
    </message>
    <message>
        <source>请稍等，主持人稍后邀请您入会</source>
        <translation>請稍等，主持人稍後邀請您入會</translation>
    </message>
    <message>
        <source>会议主题</source>
        <translation>會議主題</translation>
    </message>
    <message>
        <source>会议时间</source>
        <translation>會議時間</translation>
    </message>
    <message>
        <source>离开会议</source>
        <translation>離開會議</translation>
    </message>
    <message>
        <source>密码输入有误，请重新输入</source>
        <translation>密碼輸入有誤，請重新輸入</translation>
    </message>
    <message>
        <source>密码输入错误次数过多，请1分钟后再试</source>
        <translation>密碼輸入錯誤次數過多，請1分鐘後再試</translation>
    </message>
</context>
</TS>
