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
        <source>版本号: </source>
        <translation>Version number: </translation>
    </message>
    <message>
        <source>版本</source>
        <translation>Software Version</translation>
    </message>
    <message>
        <source>检测升级</source>
        <translation>Check for Updates</translation>
    </message>
    <message>
        <source>检查升级中</source>
        <translation>Checking for updates</translation>
    </message>
    <message>
        <source>《服务协议》</source>
        <translation>Service Agreement</translation>
    </message>
    <message>
        <source>和</source>
        <translation> and </translation>
    </message>
    <message>
        <source>《隐私协议》</source>
        <translation>Privacy Policy</translation>
    </message>
    <message>
        <source>企业名称</source>
        <translation>Enterprise name</translation>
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
        <source>名称</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>会议号</source>
        <translation>Meeting number</translation>
    </message>
    <message>
        <source>容量</source>
        <translation>Capacity</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;单位所有用户共享方&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Share parties by all user of the organization&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>立即升级</source>
        <translation>upgrade immediately</translation>
    </message>
    <message>
        <source>入会密码</source>
        <translation>Admission password</translation>
    </message>
    <message>
        <source>仅支持6位数字的密码</source>
        <translation>Only supports 6-digit password</translation>
    </message>
    <message>
        <source>6位数字（为保证会议安全，请设置入会密码）</source>
        <translation>6 digits (Please set a meeting password to enhance security)</translation>
    </message>
    <message>
        <source>主持密码</source>
        <translation>Host password</translation>
    </message>
    <message>
        <source>主持密码不能为空</source>
        <translation>Host password cannot be empty</translation>
    </message>
    <message>
        <source>仅支持6位数字密码</source>
        <translation>Only supports 6-digit password</translation>
    </message>
    <message>
        <source>6位数字（必填）</source>
        <translation>6 digits (Required)</translation>
    </message>
    <message>
        <source>入会静音模式</source>
        <translation>Silent Mode for Joining a Conference</translation>
    </message>
    <message>
        <source>允许呼入</source>
        <translation>Allow incoming calls</translation>
    </message>
    <message>
        <source>通话</source>
        <translation>Call</translation>
    </message>
    <message>
        <source>通话字幕</source>
        <translation>Enable subtitles</translation>
    </message>
    <message>
        <source>开启等候室</source>
        <translation>Enable waiting room</translation>
    </message>
    <message>
        <source>您在此处的更改将应用于该会议号所有已预约的会议</source>
        <translation>Your changes here will be applied to all scheduled meetings of this meeting number</translation>
    </message>
    <message>
        <source>允许在主持人入会前加入</source>
        <translation>Attendees can join before the host</translation>
    </message>
    <message>
        <source>参会者入会时必须开启摄像头</source>
        <translation>Participants must turn on the camera when joining the meeting</translation>
    </message>
    <message>
        <source>仅主持人可发起会议邀请</source>
        <translation>Only the host can send meeting invitations</translation>
    </message>
    <message>
        <source>显示参会者入会和退会动态</source>
        <translation>Show participants joining or leaving</translation>
    </message>
    <message>
        <source>显示会议号</source>
        <translation>Show meeting number</translation>
    </message>
    <message>
        <source>仅允许预约呼叫</source>
        <translation>Only allow appointment calls</translation>
    </message>
    <message>
        <source>录制设置</source>
        <translation>Recording settings</translation>
    </message>
    <message>
        <source>超高清录制（1080P）</source>
        <translation>Ultra HD recording (1080P)</translation>
    </message>
    <message>
        <source>只录制主会场或发言者画面</source>
        <translation>Record main venue or speaker only</translation>
    </message>
    <message>
        <source>录制视频中叠加终端名称</source>
        <translation>Overlay terminal name</translation>
    </message>
    <message>
        <source>允许多路录制</source>
        <translation>Enable multi-channel recording</translation>
    </message>
    <message>
        <source>所有入会终端声音单独录制</source>
        <translation>Record the audio of each terminal separately</translation>
    </message>
    <message>
        <source>所有入会终端单独录制</source>
        <translation>Terminal recording separately</translation>
    </message>
    <message>
        <source>强制录制</source>
        <translation>Force recording</translation>
    </message>
    <message>
        <source>自动生成会议纪要</source>
        <translation>Automatically generate meeting minutes</translation>
    </message>
    <message>
        <source>安全设置</source>
        <translation>Security Settings</translation>
    </message>
    <message>
        <source>媒体加密</source>
        <translation>Media Encrypt</translation>
    </message>
    <message>
        <source>自适应</source>
        <translation>Adaptive</translation>
    </message>
    <message>
        <source>高级设置</source>
        <translation>Advanced settings</translation>
    </message>
    <message>
        <source>同声传译</source>
        <translation>Interpretation</translation>
    </message>
    <message>
        <source>会议水印设置</source>
        <translation>Watermark</translation>
    </message>
    <message>
        <source>开启明水印</source>
        <translation>Watermark</translation>
    </message>
    <message>
        <source>会议中的画面嵌入隐形水印</source>
        <translation>Invisible watermark is embedded in the picture in the meeting</translation>
    </message>
    <message>
        <source>内容共享</source>
        <translation>Content sharing</translation>
    </message>
    <message>
        <source>会议允许多路内容共享</source>
        <translation>Allow more than one participant to send content</translation>
    </message>
    <message>
        <source>需要管理员广播才能收看内容共享</source>
        <translation>Administrator broadcast is required to watch content</translation>
    </message>
    <message>
        <source>智能静音（第6位以后的与会者自动静音）</source>
        <translation>Intelligent mute (the participants after the 6th are automatically muted)</translation>
    </message>
    <message>
        <source>全部静音（所有参会者入会后自动静音）</source>
        <translation>Mute all (all participants are automatically muted after joining the conference)</translation>
    </message>
    <message>
        <source>不静音</source>
        <translation>Not mute</translation>
    </message>
    <message>
        <source>所有用户</source>
        <translation>All users</translation>
    </message>
    <message>
        <source>通讯录用户</source>
        <translation>Address book user</translation>
    </message>
    <message>
        <source>所有非匿名用户</source>
        <translation>All non-anonymous users</translation>
    </message>
    <message>
        <source>开启等候室之后，参会者加入会议时先进入等候室等待，需要主持人批准之后正式入会</source>
        <translation>After enable the waiting room, the participants will enter the waiting room when they join the meeting, and formally join the meeting after the host approves</translation>
    </message>
    <message>
        <source>系统配置了会议审批功能，默认情况下云会议室必须预约且经过审批才能使用。</source>
        <translation>The meeting room need to be scheduled and approved before it can be used.</translation>
    </message>
    <message>
        <source>会议室最大允许50个成员同时发送内容</source>
        <translation>Maximum 50 members are allowed to send content at the same time</translation>
    </message>
    <message>
        <source>仅主持人可查看和分享会议号、密码、链接等会议信息</source>
        <translation>Only the host can view and share meeting information, such as the meeting ID, password, and link.</translation>
    </message>
</context>
<context>
    <name>FeedbackSettingsPage</name>
    <message>
        <source>请输入您的宝贵意见和建议</source>
        <translation>Please enter your valuable comments and suggestions</translation>
    </message>
    <message>
        <source>提交</source>
        <translation>Submit</translation>
    </message>
    <message>
        <source>Ferno微信服务号</source>
        <translation>Wechat</translation>
    </message>
    <message>
        <source>电话客服：</source>
        <translation>Customer hotline:</translation>
    </message>
    <message>
        <source>视频客服：&lt;a style='text-decoration: underline; color: #3876FF;' href='%2'&gt;%1&lt;/a&gt;(Ferno号)</source>
        <translation>Video service:&lt;a style='text-decoration: underline; color: #3876FF;' href='%2'&gt;%1&lt;/a&gt;(pyxa number)</translation>
    </message>
    <message>
        <source>官网网站：&lt;a style='text-decoration: underline; color: #3876FF;'; href='%1'&gt;%1&lt;/a&gt;</source>
        <translation>Web site:&lt;a style='text-decoration: underline; color: #3876FF;'; href='%1'&gt;%1&lt;/a&gt;</translation>
    </message>
    <message>
        <source>日志上传中</source>
        <translation>upload log</translation>
    </message>
    <message>
        <source>上传成功</source>
        <translation>Success</translation>
    </message>
    <message>
        <source>上传失败</source>
        <translation>Failure</translation>
    </message>
    <message>
        <source>视频客服</source>
        <translation>Video service</translation>
    </message>
    <message>
        <source>呼叫视频客服</source>
        <translation>Call the video customer service </translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>Confirm</translation>
    </message>
</context>
<context>
    <name>ManagerSettingPage</name>
    <message>
        <source>请在网页上登录云视讯管理平台:</source>
        <translation>Please log in to the cloud meeting management platform on the webpage：</translation>
    </message>
    <message>
        <source>云视讯管理平台</source>
        <translation>Cloud meeting management platform</translation>
    </message>
    <message>
        <source>更方便的管理企业资源</source>
        <translation>More convenient management of enterprise resources</translation>
    </message>
    <message>
        <source>立即进入</source>
        <translation>Enter now</translation>
    </message>
</context>
<context>
    <name>MediaManualSettingPage</name>
    <message>
        <source>返回</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>自动</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>增强</source>
        <translation>Enhance</translation>
    </message>
    <message>
        <source>低</source>
        <translation>Low</translation>
    </message>
    <message>
        <source>中(有键盘声，旁边说话声干扰时使用)</source>
        <translation>Medium (for keyboard noise and people talking nearby)</translation>
    </message>
    <message>
        <source>高(适合更嘈杂环境)</source>
        <translation>High (for noisier places)</translation>
    </message>
    <message>
        <source>禁用（软编码）</source>
        <translation>Disable (Soft Coding)</translation>
    </message>
    <message>
        <source>禁用（软解码）</source>
        <translation>Disable (Soft Decoding)</translation>
    </message>
    <message>
        <source>恢复默认配置</source>
        <translation>Restore Default Settings</translation>
    </message>
    <message>
        <source>使用操作系统进行音频处理</source>
        <translation>Audio Processing via the Operating System</translation>
    </message>
    <message>
        <source>回声消除</source>
        <translation>Echo Cancellation</translation>
    </message>
    <message>
        <source>背景噪音抑制</source>
        <translation>Background Noise Suppression</translation>
    </message>
    <message>
        <source>视频编码硬件加速</source>
        <translation>Video Coding Hardware Acceleration</translation>
    </message>
    <message>
        <source>视频解码硬件加速</source>
        <translation>Video Decoding Hardware Acceleration</translation>
    </message>
    <message>
        <source>视频采集方法</source>
        <translation>Video Capture Method</translation>
    </message>
    <message>
        <source>视频渲染方法</source>
        <translation>Video Rendering Method</translation>
    </message>
    <message>
        <source>重启</source>
        <translation>Rebot</translation>
    </message>
    <message>
        <source>后配置生效</source>
        <translation>Take Effect</translation>
    </message>
    <message>
        <source>通常无需设置，系统自动为您选择最合适的方案。如果您不了解操作的后果，请勿随意修改配置，出现视频问题时，请在</source>
        <translation>The system will automatically selects the most suitable solution. Please be cautious to modify the settings at will.</translation>
    </message>
    <message>
        <source>专业人员的帮助下进行视频频配置。如果您不小心进行了修改，您还可一键</source>
        <translation>If there is any problem, please contact a professional, or you can also click here to</translation>
    </message>
    <message>
        <source>通常无需设置，系统自动为您选择最合适的方案。如果您不了解操作的后果，请勿随意修改配置，出现音频问题时，请在</source>
        <translation>The system will automatically selects the most suitable solution. Please be cautious to modify the settings at will.</translation>
    </message>
    <message>
        <source>专业人员的帮助下进行音频配置。如果您不小心进行了修改，您还可一键</source>
        <translation>If there is any problem, please contact a professional, or you can also click here to</translation>
    </message>
    <message>
        <source>确认要恢复默认配置吗?确定后客户端将重启</source>
        <translation>Are you sure you to restore the default settings? The client will restart after the confirmation.</translation>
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
    <name>RecordSettingsPage</name>
    <message>
        <source>本地录制</source>
        <translation>Local Recording</translation>
    </message>
    <message>
        <source>本地录制文件保存地址</source>
        <translation>Save recording files to</translation>
    </message>
    <message>
        <source>更改</source>
        <translation>Change</translation>
    </message>
    <message>
        <source>打开</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>只录制主会场或者发言者画面（一路）</source>
        <translation>Record Main Venue or Active Speaker Only</translation>
    </message>
    <message>
        <source>自动多画面录制（多路）</source>
        <translation>Automatic multi-screen recording</translation>
    </message>
    <message>
        <source>所见即所录</source>
        <translation>What is seen and recorded</translation>
    </message>
    <message>
        <source>云端录制</source>
        <translation>Cloud Recording</translation>
    </message>
    <message>
        <source>录制分辨率：</source>
        <translation>Recording Resolution:</translation>
    </message>
    <message>
        <source>只录制主会场或发言者画面</source>
        <translation>Record main venue or speaker only</translation>
    </message>
    <message>
        <source>录制视频中叠加终端名称</source>
        <translation>Overlay terminal name</translation>
    </message>
    <message>
        <source>允许多路录制</source>
        <translation>Enable multi-channel recording</translation>
    </message>
    <message>
        <source>所有入会终端声音单独录制</source>
        <translation>Record the audio of each terminal separately</translation>
    </message>
    <message>
        <source>所有入会终端单独录制</source>
        <translation>Terminal recording separately</translation>
    </message>
    <message>
        <source>强制录制</source>
        <translation>Force recording</translation>
    </message>
    <message>
        <source>录制自动生成会议纪要</source>
        <translation>Generate meeting minutes automatically</translation>
    </message>
    <message>
        <source>仅音频录制</source>
        <translation>Record meeting audio only</translation>
    </message>
    <message>
        <source>开启仅音频录制后，会中开启录制，仅录制会议音频，不录制视频画面</source>
        <translation>After enabling this function, only audio is recorded rather than video.</translation>
    </message>
</context>
<context>
    <name>VideoSettingsPage</name>
    <message>
        <source>视频镜像</source>
        <translation>Video Mirroring</translation>
    </message>
    <message>
        <source>入会时关闭摄像头</source>
        <translation>Turn off video when join meeting</translation>
    </message>
    <message>
        <source>专业调试模式</source>
        <translation>Professional Debugging Mode</translation>
    </message>
    <message>
        <source>视频输入</source>
        <translation>Video Input</translation>
    </message>
    <message>
        <source>视频降噪</source>
        <translation>Video Noise Cancellation</translation>
    </message>
    <message>
        <source>强弱光环境调节</source>
        <translation>Ambient light adjustment</translation>
    </message>
    <message>
        <source>会议</source>
        <translation>Meeting</translation>
    </message>
    <message>
        <source>看不到视频?</source>
        <translation>Can't see the video?</translation>
    </message>
    <message>
        <source>点击进行故障排查</source>
        <translation>Click to troubleshoot</translation>
    </message>
    <message>
        <source>自动</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>手动</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>允许访问您的摄像头</source>
        <translation>Allow Camera Access</translation>
    </message>
    <message>
        <source>当您入会前预览本地画面，在会议中开启摄像头，使用虚拟背景、美颜时，需要开启视频权限；如果您未授权视频权限，则无法使用上述功能</source>
        <translation>When previewing your local images, turning on the camera, using virtual backgrounds or beauty filters, you need to allow the app to access your camera. Otherwise, you will not be able to use these functions.</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>前往设置</source>
        <translation>To Set</translation>
    </message>
    <message>
        <source>实时降低视频画面噪声，使画面更清晰</source>
        <translation>Reduce real-time ambient noises for enhanced video meeting.</translation>
    </message>
    <message>
        <source>在会议场景光照不足或过强时，改善视频体验</source>
        <translation>Improve video quality for dimly lit or excessively bright environment.</translation>
    </message>
    <message>
        <source>● 请确认你的摄像头已接通并开启。
● 检查视频选项以使用正确的网络摄像头。
● 请确认其他程序没有占用你的摄像头。
● 请换一个USB口连接你的摄像头。
● 重启你的电脑。</source>
        <translation>● Please confirm that your camera is connected and turned on.
● Please check video options to use the correct webcam.
● Please confirm if other programs are occupying your camera.
● Please connect your camera to another USB port.
● Restart your computer.</translation>
    </message>
</context>
</TS>
