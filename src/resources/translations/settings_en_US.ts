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
        <source>管理员禁止修改</source>
        <translation>Administrator set to not allow username change</translation>
    </message>
    <message>
        <source>退出登录</source>
        <translation>Logout</translation>
    </message>
    <message>
        <source>名称</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>邮箱</source>
        <translation>Email</translation>
    </message>
    <message>
        <source>邮箱修改后需要打开验证邮件进行激活</source>
        <translation>After the mailbox is modified, you need to open the verification email for activation</translation>
    </message>
    <message>
        <source>修改</source>
        <translation>Modify</translation>
    </message>
    <message>
        <source>设置服务器</source>
        <translation>Setup server</translation>
    </message>
    <message>
        <source>更改服务器地址后 , 点击</source>
        <translation>Click </translation>
    </message>
    <message>
        <source>按钮客户端会自动重启 , 再次登录后生效</source>
        <translation> button after changing the server address, PC client will be re-started automatically.</translation>
    </message>
    <message>
        <source>服务器地址  : </source>
        <translation>Server address  : </translation>
    </message>
    <message>
        <source>  HTTP端口  :</source>
        <translation>  HTTP port  :</translation>
    </message>
    <message>
        <source>  HTTPS端口  :</source>
        <translation>  HTTPS port  :</translation>
    </message>
    <message>
        <source>恢复默认值</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>语言选择</source>
        <translation>Language selection</translation>
    </message>
    <message>
        <source>路由线路选择</source>
        <translation>Route Route selection</translation>
    </message>
    <message>
        <source>网络</source>
        <translation>Network</translation>
    </message>
    <message>
        <source>设置代理</source>
        <translation>Setup Proxy</translation>
    </message>
    <message>
        <source>网络测试</source>
        <translation>Network Test</translation>
    </message>
    <message>
        <source>登录</source>
        <translation>Login</translation>
    </message>
    <message>
        <source>修改密码</source>
        <translation>Modify Password</translation>
    </message>
    <message>
        <source>自动登录</source>
        <translation>Auto login</translation>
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
        <source>通话中免打扰</source>
        <translation>Show not disturbed in call</translation>
    </message>
    <message>
        <source>云会议断线重呼</source>
        <translation>Cloud Conference Recovery</translation>
    </message>
    <message>
        <source>主持会议免打扰</source>
        <translation>Do not disturb when hosting a meeting</translation>
    </message>
    <message>
        <source>入会提示音</source>
        <translation>Sound of enter meeting</translation>
    </message>
    <message>
        <source>始终显示会议操作栏</source>
        <translation>Always show meeting controls</translation>
    </message>
    <message>
        <source>人脸识别</source>
        <translation>Face Recognition</translation>
    </message>
    <message>
        <source>广播本地电子铭牌</source>
        <translation>Broadcast Electronic Nameplate</translation>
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
        <source>共享内容画面增强</source>
        <translation>Enhance the image quality of sharing content</translation>
    </message>
    <message>
        <source>共享内容独立弹窗模式</source>
        <translation>Display the shared content in a pop-up window</translation>
    </message>
    <message>
        <source>回显本地共享内容</source>
        <translation>Display the locally shared content</translation>
    </message>
    <message>
        <source>模式</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>节能模式</source>
        <translation>Energy Saving Mode</translation>
    </message>
    <message>
        <source>邮箱（已验证）</source>
        <translation>Email validated</translation>
    </message>
    <message>
        <source>邮箱（未验证）</source>
        <translation>Email not validated</translation>
    </message>
    <message>
        <source>验证</source>
        <translation>Verify</translation>
    </message>
    <message>
        <source>邮箱（未设置）</source>
        <translation>Email unvalidated</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Setting</translation>
    </message>
    <message>
        <source>不支持输入表情和特殊符号</source>
        <translation>Emoji and special symbols are not supported</translation>
    </message>
    <message>
        <source>邮箱格式有误</source>
        <translation>Email format error</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Tip</translation>
    </message>
    <message>
        <source>验证邮箱</source>
        <translation>Validate</translation>
    </message>
    <message>
        <source>邮箱已修改成功，验证邮件已发送至您的邮箱，请查收。点击邮件中的“激活”按钮，完成邮箱验证。</source>
        <translation>The email address has been changed and a verification email has been sent to it. Click the "Activate" button in the email to complete the verification.</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>无法使用该名称，请重新输入</source>
        <translation>This name cannot be used, please enter another one</translation>
    </message>
    <message>
        <source>邮箱已存在，请重新输入</source>
        <translation>Email already exists</translation>
    </message>
    <message>
        <source>服务器地址输入非法，请输入有效的地址或IP</source>
        <translation>Invalid server address, host address or IP is needed</translation>
    </message>
    <message>
        <source>端口号输入错误</source>
        <translation>Invalid port number</translation>
    </message>
    <message>
        <source>系统默认</source>
        <translation>System Default</translation>
    </message>
    <message>
        <source>自有线路</source>
        <translation>Private Lines</translation>
    </message>
    <message>
        <source>公共线路</source>
        <translation>Utility Lines</translation>
    </message>
    <message>
        <source>外网</source>
        <translation>Intrenet</translation>
    </message>
    <message>
        <source>内网</source>
        <translation>Intranet</translation>
    </message>
    <message>
        <source>您确定要退出登录吗？</source>
        <translation>Are you sure you want to logout？</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>在两个显示器上分别显示参会者的视频和屏幕共享内容</source>
        <translation>Show participant's video and screen sharing content on separate screens</translation>
    </message>
    <message>
        <source>会议中共享内容以独立窗口弹出</source>
        <translation>During meetings, the shared content is displayed in an independent pop-up window</translation>
    </message>
    <message>
        <source>当前设备性能不足时，优先保障音视频不卡顿</source>
        <translation>When the device performance is insufficient, prioritize ensuring the smooth of audio and video.</translation>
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
