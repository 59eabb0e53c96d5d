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
    <name>CompereWindow</name>
    <message>
        <source>参会者</source>
        <translation>參會者</translation>
    </message>
    <message>
        <source>xxxxxx</source>
        <translation>xxxxxx</translation>
    </message>
    <message>
        <source>保存文件</source>
        <translation>儲存檔案</translation>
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
    <name>IMWebView</name>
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
    <name>IMWindow</name>
    <message>
        <source>聊天</source>
        <translation>聊天</translation>
    </message>
</context>
<context>
    <name>InteractiveToolH5Window</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>投票</source>
        <translation>投票</translation>
    </message>
</context>
<context>
    <name>KyWebView</name>
    <message>
        <source>浏览器打开</source>
        <translation>瀏覽器開啟</translation>
    </message>
    <message>
        <source>刷新</source>
        <translation>重新整理</translation>
    </message>
    <message>
        <source>Open Dev Tool</source>
        <translation>Open Dev Tool</translation>
    </message>
    <message>
        <source>Close Dev Tool</source>
        <translation>Close Dev Tool</translation>
    </message>
    <message>
        <source>Dev Tools</source>
        <translation>Dev Tools</translation>
    </message>
</context>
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
