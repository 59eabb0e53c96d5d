<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>ACEStatisticsDialog</name>
    <message>
        <source>Aec 调试开关窗口</source>
        <translation>AEC debug switch window</translation>
    </message>
    <message>
        <source>打开调试开关后，之后的通话会把回声消除的调试文件写入：%1</source>
        <translation>With the debug switch on, the following calls write echo-cancellation debug files to: %1</translation>
    </message>
    <message>
        <source>调试开关</source>
        <translation>Debug switch</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>AboutSettingsPage</name>
    <message>
        <source>关于</source>
        <translation>About</translation>
    </message>
    <message>
        <source>检查更新</source>
        <translation>Check for Updates</translation>
    </message>
</context>
<context>
    <name>AudioPageDialog</name>
    <message>
        <source>设置</source>
        <translation>Setting</translation>
    </message>
    <message>
        <source>共享</source>
        <translation>Share</translation>
    </message>
    <message>
        <source>共享内容时采集电脑声音</source>
        <translation>Capture computer sound when sharing content</translation>
    </message>
    <message>
        <source>双显示器</source>
        <translation>Dual monitors</translation>
    </message>
    <message>
        <source>启用双显示器模式</source>
        <translation>Use dual monitors</translation>
    </message>
    <message>
        <source>通话</source>
        <translation>Call</translation>
    </message>
    <message>
        <source>始终显示会议操作栏</source>
        <translation>Always show meeting controls</translation>
    </message>
</context>
<context>
    <name>AudioSettingsPage</name>
    <message>
        <source>音频</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>入会时静音</source>
        <translation>Mute microphone when joining</translation>
    </message>
    <message>
        <source>高级设置</source>
        <translation>Advanced Settings</translation>
    </message>
</context>
<context>
    <name>CommonSettingsPage</name>
    <message>
        <source>通用</source>
        <translation>General</translation>
    </message>
    <message>
        <source>管理员禁止修改</source>
        <translation>Administrator set to not allow username change</translation>
    </message>
    <message>
        <source>退出登录</source>
        <translation>Logout</translation>
    </message>
</context>
<context>
    <name>ConferenceSettingsPage</name>
    <message>
        <source>云会议室</source>
        <translation>Cloud Meeting Room</translation>
    </message>
</context>
<context>
    <name>FeedbackSettingsPage</name>
    <message>
        <source>反馈</source>
        <translation>Feedback</translation>
    </message>
</context>
<context>
    <name>ManagerSettingPage</name>
    <message>
        <source>管理</source>
        <translation>Management</translation>
    </message>
</context>
<context>
    <name>MediaManualSettingPage</name>
    <message>
        <source>专业调试模式</source>
        <translation>Professional Debugging Mode</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>视频选项</source>
        <translation>Video options</translation>
    </message>
    <message>
        <source>音频选项</source>
        <translation>Audio options</translation>
    </message>
</context>
<context>
    <name>RecordSettingsPage</name>
    <message>
        <source>录制</source>
        <translation>Recording</translation>
    </message>
</context>
<context>
    <name>SettingsStandInPage</name>
    <message>
        <source>此页的设置项即将提供。</source>
        <translation>The options of this page are coming soon.</translation>
    </message>
</context>
<context>
    <name>VideoSettingsPage</name>
    <message>
        <source>视频</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>视频镜像</source>
        <translation>Mirror my video</translation>
    </message>
    <message>
        <source>入会时关闭摄像头</source>
        <translation>Turn off camera when joining</translation>
    </message>
    <message>
        <source>专业调试模式</source>
        <translation>Professional Debugging Mode</translation>
    </message>
</context>
</TS>
