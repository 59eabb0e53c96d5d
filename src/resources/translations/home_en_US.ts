<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>AVDefaultGuideDialog</name>
    <message>
        <source>入会时关闭摄像头/麦克风</source>
        <translation>Turn off video / audio mute</translation>
    </message>
    <message>
        <source>您可以进入设置 &gt; 视频/音频，配置入会时默认关闭摄像头和麦克风</source>
        <translation>Go to Settings &gt; Video / Audio, and configure turn off video or audio mute when joining the conference.</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>前往设置</source>
        <translation>Setting</translation>
    </message>
</context>
<context>
    <name>CallRecordItem</name>
    <message>
        <source>进入</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>呼叫</source>
        <translation>Call</translation>
    </message>
</context>
<context>
    <name>CoChairDialog</name>
    <message>
        <source>联席主持人</source>
        <translation>Co-host</translation>
    </message>
    <message>
        <source>主持人设置您为联席主持人</source>
        <translation>You are the co-host now</translation>
    </message>
    <message>
        <source>知道了</source>
        <translation>Ignore</translation>
    </message>
</context>
<context>
    <name>ConfJoinLinkDialog</name>
    <message>
        <source>复制入会链接</source>
        <translation>Copy the join link</translation>
    </message>
    <message>
        <source>入会链接邀请</source>
        <translation>Link invitation</translation>
    </message>
    <message>
        <source>将链接发送给参会者，点击链接即可加入会议！</source>
        <translation>Send the link to attendees and click on it to join the meeting!</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
</context>
<context>
    <name>ConfJoinTextDialog</name>
    <message>
        <source>复制邀请文本</source>
        <translation>Copy Text</translation>
    </message>
    <message>
        <source>邀请您参加视频会议</source>
        <translation>is inviting you to a video meeting</translation>
    </message>
    <message>
        <source>拨打云会议室号：</source>
        <translation>Call cloud conference number:</translation>
    </message>
    <message>
        <source>入会密码：</source>
        <translation>Call Password:</translation>
    </message>
    <message>
        <source>点击拨打号码：</source>
        <translation>Click the link to call the number: </translation>
    </message>
    <message>
        <source>按语音提示输入：</source>
        <translation>Follow voice instructions:</translation>
    </message>
    <message>
        <source>或拨打：</source>
        <translation>Or call:</translation>
    </message>
    <message>
        <source>邀请文本</source>
        <translation>Invitation text</translation>
    </message>
    <message>
        <source>客户端入会链接：</source>
        <translation>Client inbound links:</translation>
    </message>
    <message>
        <source>xxxxxx</source>
        <translation>xxxxxx</translation>
    </message>
    <message>
        <source>硬件终端入会：</source>
        <translation>Using hardware terminal to join the meeting</translation>
    </message>
    <message>
        <source>电话语音入会：</source>
        <translation>Join meeting by phone:</translation>
    </message>
    <message>
        <source>点击链接拨号：</source>
        <translation>Click the link to dial:</translation>
    </message>
    <message>
        <source>或拔打：</source>
        <translation>Or call:</translation>
    </message>
</context>
<context>
    <name>ConfJoinWechatDialog</name>
    <message>
        <source>微信邀请</source>
        <translation>Invite Via WeChat</translation>
    </message>
    <message>
        <source>微信扫描二维码，邀请朋友一键入会</source>
        <translation>Use WeChat to scan the QR code and invite friends to type in the meeting</translation>
    </message>
</context>
<context>
    <name>FirstVideoDialog</name>
    <message>
        <source>体验第一次视频通话</source>
        <translation>To Experience the first video call</translation>
    </message>
    <message>
        <source>的用户呼叫了Vantor体验中心</source>
        <translation> of users called the Vantor Experience Center</translation>
    </message>
    <message>
        <source>立即体验</source>
        <translation>Start Now</translation>
    </message>
</context>
<context>
    <name>HomeWidget</name>
    <message>
        <source>加入会议</source>
        <translation>Join a Meeting</translation>
    </message>
    <message>
        <source>共享屏幕</source>
        <translation>Share Screen</translation>
    </message>
    <message>
        <source>发起会议</source>
        <translation>Start a Meeting</translation>
    </message>
    <message>
        <source>主持会议</source>
        <translation>Host a Meeting</translation>
    </message>
    <message>
        <source>我的直播</source>
        <translation>My Live</translation>
    </message>
    <message>
        <source>我的会议</source>
        <translation>My Meetings</translation>
    </message>
    <message>
        <source>链接已复制到剪切板中</source>
        <translation>The link has been copied to the clipboard</translation>
    </message>
    <message>
        <source>邀请信息已复制到剪切板中</source>
        <translation>Has copied to the clipboard</translation>
    </message>
    <message>
        <source>会议</source>
        <translation>Meetings</translation>
    </message>
    <message>
        <source>通讯录</source>
        <translation>Contacts</translation>
    </message>
    <message>
        <source>文件夹</source>
        <translation>Folders</translation>
    </message>
    <message>
        <source>我的培训</source>
        <translation>My Training</translation>
    </message>
    <message>
        <source>发现新版本，立即更新！</source>
        <translation>Found a new version, update now? </translation>
    </message>
    <message>
        <source>通用</source>
        <translation>General</translation>
    </message>
    <message>
        <source>云会议室</source>
        <translation>Cloud Meeting Room</translation>
    </message>
    <message>
        <source>录制</source>
        <translation>Recording</translation>
    </message>
    <message>
        <source>音频</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>视频</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>虚拟背景与美颜</source>
        <translation>Beauty Filter</translation>
    </message>
    <message>
        <source>管理</source>
        <translation>Management</translation>
    </message>
    <message>
        <source>反馈</source>
        <translation>Feedback</translation>
    </message>
    <message>
        <source>关于</source>
        <translation>About</translation>
    </message>
    <message>
        <source>图片格式不正确，请重新选择</source>
        <translation>The picture format is incorrect, please select again</translation>
    </message>
    <message>
        <source>消息中心</source>
        <translation>Message Center</translation>
    </message>
    <message>
        <source>公告</source>
        <translation>Announcement</translation>
    </message>
    <message>
        <source>您已被主持人移出会议</source>
        <translation>You have been kicked out of the meeting by the administrator</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>连接号码无效，请核对后重新输入</source>
        <translation>The connection number is invalid. Please check and re-enter</translation>
    </message>
    <message>
        <source>正在打包上传日志...</source>
        <translation>Packing and uploading logs...</translation>
    </message>
    <message>
        <source>上传日志成功</source>
        <translation>Logs uploaded</translation>
    </message>
    <message>
        <source>上传日志失败</source>
        <translation>Failed to upload logs</translation>
    </message>
    <message>
        <source>我知道了</source>
        <translation>Ignore</translation>
    </message>
    <message>
        <source>密码即将到期</source>
        <translation>Password will be expired</translation>
    </message>
    <message>
        <source>管理员提高了密码的安全性，您的密码即将到期，请您尽快修改密码</source>
        <translation>Your administrator has raised the password security. Your password will expire soon, please change it as soon as possible.</translation>
    </message>
    <message>
        <source>修改密码</source>
        <translation>Modify Password</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>不再提醒</source>
        <translation>Never prompt</translation>
    </message>
    <message>
        <source>重新登录</source>
        <translation>Re-login</translation>
    </message>
    <message>
        <source>企业管理员重置您的密码，请重新登录</source>
        <translation>Your administrator reset your password ,you need re-log in.</translation>
    </message>
    <message>
        <source>管理员提高了密码的安全性，重置密码后，才能登录</source>
        <translation>Your organization password policy has been changed, you can only login after resetting the password</translation>
    </message>
    <message>
        <source>消息</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>录制文件即将到期提醒</source>
        <translation>录制文件即将到期提醒</translation>
    </message>
    <message>
        <source>查看详情</source>
        <translation>See Detail</translation>
    </message>
    <message>
        <source>本周不再提醒</source>
        <translation>本周不再提醒</translation>
    </message>
    <message>
        <source>等</source>
        <translation>等</translation>
    </message>
    <message>
        <source>个文件将于</source>
        <translation>个文件将于</translation>
    </message>
    <message>
        <source>天后到期，到期后文件将被删除，若需保留文件请前往下载</source>
        <translation>天后到期，到期后文件将被删除，若需保留文件请前往下载</translation>
    </message>
    <message>
        <source>无法连接服务器，请检查网络设置</source>
        <translation>无法连接服务器，请检查网络设置</translation>
    </message>
</context>
<context>
    <name>HostMeetingPage</name>
    <message>
        <source>主持会议</source>
        <translation>Meeting</translation>
    </message>
    <message>
        <source>输入云会议室号</source>
        <translation>Please Input Meeting ID</translation>
    </message>
    <message>
        <source>我的云会议室</source>
        <translation>My Cloud Conference</translation>
    </message>
    <message>
        <source>云会议号输入有误，请核对后重新输入</source>
        <translation>Wrong meeting ID, please check your input and retry</translation>
    </message>
</context>
<context>
    <name>JoinMeetingPage</name>
    <message>
        <source>加入会议</source>
        <translation>Join a Meeting</translation>
    </message>
    <message>
        <source>请输入云会议号或终端号</source>
        <translation>Enter meeting ID or terminal ID</translation>
    </message>
    <message>
        <source>入会时关闭摄像头</source>
        <translation>Turn off camera when joining</translation>
    </message>
    <message>
        <source>入会时静音</source>
        <translation>Mute microphone when joining</translation>
    </message>
    <message>
        <source>入会</source>
        <translation>Join meeting</translation>
    </message>
    <message>
        <source>最近通话</source>
        <translation>Recent calls</translation>
    </message>
    <message>
        <source>设置默认入会方式</source>
        <translation>Set the default joining method</translation>
    </message>
    <message>
        <source>暂不设置</source>
        <translation>Not set temporarily</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>KyRejoinConfDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Tip</translation>
    </message>
    <message>
        <source>检测到您上次异常退出，是否要恢复会议</source>
        <translation>Your last abnormal exit has been detected. Do you want to resume the meeting</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>立即入会</source>
        <translation>Join now</translation>
    </message>
</context>
<context>
    <name>ProfileWidget</name>
    <message>
        <source>测试账号pyxa</source>
        <translation>Test account pyxa</translation>
    </message>
    <message>
        <source>无企业归属</source>
        <translation>No company ownership</translation>
    </message>
    <message>
        <source>创建企业</source>
        <translation>Create company</translation>
    </message>
    <message>
        <source>下载手机版</source>
        <translation>Download mobile App</translation>
    </message>
</context>
<context>
    <name>ScheduleMeetingDialog</name>
    <message>
        <source>会议提醒</source>
        <translation>Meeting Reminder</translation>
    </message>
    <message>
        <source>您有一个会议即将召开：</source>
        <translation>You will have a meeting to join</translation>
    </message>
    <message>
        <source>发起人:</source>
        <translation>Promoter:</translation>
    </message>
    <message>
        <source>加入会议</source>
        <translation>Join a Meeting</translation>
    </message>
    <message>
        <source>查看详情</source>
        <translation>See Detail</translation>
    </message>
</context>
<context>
    <name>ShareScreenPage</name>
    <message>
        <source>共享屏幕</source>
        <translation>Share Screens</translation>
    </message>
    <message>
        <source>本地或会议中共享屏幕，无音视频入会</source>
        <translation>Share screens in endpoint or conferences, audio&amp;video is off</translation>
    </message>
    <message>
        <source>开始共享</source>
        <translation>Share Start</translation>
    </message>
    <message>
        <source>请输入云会议号或终端号</source>
        <translation>Enter meeting ID or terminal ID</translation>
    </message>
    <message>
        <source>暂不支持与手机号共享桌面,请重新输入云会议室号或终端号</source>
        <translation>Sharing content with phone user is not supported, please enter the meeting ID or Endpoint ID</translation>
    </message>
    <message>
        <source>暂不支持与特服号共享桌面，请重新输入云会议号或终端号</source>
        <translation>暂不支持与特服号共享桌面，请重新输入云会议号或终端号</translation>
    </message>
</context>
<context>
    <name>StartMeetingPage</name>
    <message>
        <source>发起会议</source>
        <translation>Instant Meeting</translation>
    </message>
    <message>
        <source>您的个人专属会议室, 随时邀请他人召开多方视频会议</source>
        <translation>Your personal conference room, ready to invite others to hold multi-party video conference</translation>
    </message>
    <message>
        <source>开始会议</source>
        <translation>Start a Meeting</translation>
    </message>
    <message>
        <source>微信邀请</source>
        <translation>Invite Via WeChat</translation>
    </message>
    <message>
        <source>复制入会链接</source>
        <translation>Copy the join link</translation>
    </message>
    <message>
        <source>复制邀请文本</source>
        <translation>Copy Text</translation>
    </message>
    <message>
        <source>未设置入会密码</source>
        <translation>The meeting password is not set</translation>
    </message>
    <message>
        <source>已设置入会密码</source>
        <translation>A meeting password has been set</translation>
    </message>
</context>
</TS>
