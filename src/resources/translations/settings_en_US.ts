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
    <message>
        <source>在两个显示器上分别显示参会者的视频和屏幕共享内容</source>
        <translation>Show participant's video and screen sharing content on separate screens</translation>
    </message>
    <message>
        <source>当前设备性能不足时，优先保障音视频不卡顿</source>
        <translation>When the device performance is insufficient, prioritize ensuring the smooth of audio and video.</translation>
    </message>
    <message>
        <source>音频输入</source>
        <translation>Audio Input</translation>
    </message>
    <message>
        <source>音频输出</source>
        <translation> Audio Output</translation>
    </message>
    <message>
        <source>视频镜像</source>
        <translation>Video Mirroring</translation>
    </message>
    <message>
        <source>视频输入</source>
        <translation>Video Input</translation>
    </message>
    <message>
        <source>节能模式</source>
        <translation>Energy Saving Mode</translation>
    </message>
    <message>
        <source>模式</source>
        <translation>Mode</translation>
    </message>
</context>
<context>
    <name>AudioSettingsPage</name>
    <message>
        <source>音频输出</source>
        <translation> Audio Output</translation>
    </message>
    <message>
        <source>如果您无法听到声音, 请切换扬声器</source>
        <translation>If you can't hear the sound, switch the speakers</translation>
    </message>
    <message>
        <source>检测扬声器</source>
        <translation>Test Speaker</translation>
    </message>
    <message>
        <source>音频输入</source>
        <translation>Audio Input</translation>
    </message>
    <message>
        <source>自动调整麦克风音量</source>
        <translation>Automatically adjust microphone volume</translation>
    </message>
    <message>
        <source>检测麦克风</source>
        <translation>Test Microphone</translation>
    </message>
    <message>
        <source>会议</source>
        <translation>Meeting</translation>
    </message>
    <message>
        <source>入会时麦克风静音</source>
        <translation>Audio mute when join meeting</translation>
    </message>
    <message>
        <source>检测到回音时自动静音</source>
        <translation>Mute when echo is detected</translation>
    </message>
    <message>
        <source>请求解除静音的权限</source>
        <translation>Permission to request unmute</translation>
    </message>
    <message>
        <source>高级设置</source>
        <translation>Advanced settings</translation>
    </message>
    <message>
        <source>已检测到语音输入，如果无法听到自己的声音，请检测扬声器</source>
        <translation>Voice input has been detected, if you can't hear your voice, please check the speaker</translation>
    </message>
    <message>
        <source>系统默认</source>
        <translation>System Default</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>主持人解除本地静音时，需要本人确认</source>
        <translation>When the host cancels the local mute, you need to confirm yourself</translation>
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
