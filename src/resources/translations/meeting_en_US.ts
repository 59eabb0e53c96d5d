<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>AnswerFinishedWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>答案提交成功</source>
        <translation>The answer has been submitted.</translation>
    </message>
    <message>
        <source>请等待主持人公布答题结果</source>
        <translation>Please wait for the quiz result.</translation>
    </message>
</context>
<context>
    <name>ApplyRequesetDetailDialog</name>
    <message>
        <source>申请发言</source>
        <translation>Apply speaking</translation>
    </message>
</context>
<context>
    <name>AudioModeDialog</name>
    <message>
        <source>知道了</source>
        <translation>Ignore</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Tip</translation>
    </message>
    <message>
        <source>会议室已超出通话时长上限，转为语音模式，可联系管理员处理</source>
        <translation>The conference has exceeded the maximum call duration limit and switched to voice call mode</translation>
    </message>
    <message>
        <source>退出语音模式</source>
        <translation>Exit voice mode</translation>
    </message>
    <message>
        <source>语音模式限制已解除，你可以开启摄像头</source>
        <translation>Voice call mode restrictions have been lifted, you can turn on the camera</translation>
    </message>
</context>
<context>
    <name>CloseMeetingAlert</name>
    <message>
        <source>退出会议</source>
        <translation>Leave</translation>
    </message>
    <message>
        <source>关闭窗口退出会议，是否确认</source>
        <translation>Close the window will exit the meeting, Continue?</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>Sure</translation>
    </message>
    <message>
        <source>离开会议</source>
        <translation>Leave</translation>
    </message>
    <message>
        <source>离开会议前，您可以在会控中设置联席主持人继续主持会议</source>
        <translation>To keep the meeting running,Please assign a co-host before leaving the meeting</translation>
    </message>
    <message>
        <source>结束全体会议</source>
        <translation>End meeting for all</translation>
    </message>
    <message>
        <source>加入会议</source>
        <translation>Join a Meeting</translation>
    </message>
    <message>
        <source>您已经在会议中，是否离开当前会议，加入新会议</source>
        <translation>您已经在会议中，是否离开当前会议，加入新会议</translation>
    </message>
</context>
<context>
    <name>CompereWindow</name>
    <message>
        <source>参会者</source>
        <translation>Participants</translation>
    </message>
    <message>
        <source>xxxxxx</source>
        <translation>xxxxxx</translation>
    </message>
    <message>
        <source>保存文件</source>
        <translation>Save File</translation>
    </message>
</context>
<context>
    <name>DialogFactory</name>
    <message>
        <source>检测到当前环境存在回声</source>
        <translation>Echo Detected </translation>
    </message>
    <message>
        <source>可能您离终端太近，麦克风和扬声器已自动关闭，请调整音量键或点击按钮开启声音。</source>
        <translation>Perhaps because you are too close to the terminal, you have been muted automatically. Please adjust the volume using the remote control or click the Unmute button.</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>开启声音</source>
        <translation>Unmute</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Tip</translation>
    </message>
    <message>
        <source>入会提醒</source>
        <translation>Turn on the camera to join the meeting</translation>
    </message>
    <message>
        <source>主持人已禁止关闭摄像头入会，请开启摄像头</source>
        <translation>This meeting does not allow the camera to be turned off, please turn on the camera</translation>
    </message>
    <message>
        <source>开启摄像头</source>
        <translation>Turn on camera</translation>
    </message>
    <message>
        <source>会议室已设置"需要主持人广播才能收看内容共享"，请打开会控进行设置</source>
        <translation>The "Broadcast Shared Content by Host Only" option  is enabled, please use the meeting control platform of the computer client to set. </translation>
    </message>
    <message>
        <source>去设置</source>
        <translation>Assign</translation>
    </message>
    <message>
        <source>会议室已设置"需要主持人广播才能收看内容共享"，请等待主持人指定内容共享</source>
        <translation>The "Broadcast Shared Content by Host Only" option  is enabled, please wait for the host to specify content sharing.</translation>
    </message>
    <message>
        <source>知道了</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>主持人请求开启您的摄像头，是否马上开启?</source>
        <translation>The host requires you to turn on your camera. Are you sure to turn it on now?</translation>
    </message>
    <message>
        <source>保持关闭</source>
        <translation>No</translation>
    </message>
    <message>
        <source>同意开启</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>会议未开始</source>
        <translation>The meeting did not start</translation>
    </message>
    <message>
        <source>主持人有另一场会议正在进行，请等待主持人开始会议后加入</source>
        <translation>Host has another meeting in progress, please wait for the host to start the meeting</translation>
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
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>允许访问您的摄像头</source>
        <translation>Allow Camera Access</translation>
    </message>
    <message>
        <source>当您入会前预览本地画面，在会议中开启摄像头，使用虚拟背景、美颜时，需要开启视频权限；如果您未授权视频权限，则无法使用上述功能</source>
        <translation>
When previewing your local images, turning on the camera, using virtual backgrounds or beauty filters, you need to allow the app to access your camera. Otherwise, you will not be able to use these functions.</translation>
    </message>
    <message>
        <source>前往设置</source>
        <translation>To Set</translation>
    </message>
</context>
<context>
    <name>DtmfDialog</name>
    <message>
        <source>键盘</source>
        <translation>Keyboard</translation>
    </message>
</context>
<context>
    <name>HandupDialog</name>
    <message>
        <source>提示</source>
        <translation>Tip</translation>
    </message>
    <message>
        <source>主持人已将您静音，请切换到大窗口举手发言</source>
        <translation>You have been muted by the host, please switch to the big screen and raise hand.</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>IMManager</name>
    <message>
        <source>对你说：</source>
        <translation> talk to you:</translation>
    </message>
    <message>
        <source>对所有人说：</source>
        <translation>Talk to all:</translation>
    </message>
    <message>
        <source>撤回了一条消息</source>
        <translation>撤回了一条消息</translation>
    </message>
    <message>
        <source>图片</source>
        <translation>Picture</translation>
    </message>
    <message>
        <source>文件</source>
        <translation>File</translation>
    </message>
    <message>
        <source>保存文件</source>
        <translation>Save File</translation>
    </message>
</context>
<context>
    <name>IMWebView</name>
    <message>
        <source>保存文件</source>
        <translation>Save file</translation>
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
        <translation>Chat</translation>
    </message>
</context>
<context>
    <name>InfoShow</name>
    <message>
        <source>云会议号已复制到剪切板中</source>
        <translation>Has copied to the clipboard</translation>
    </message>
    <message>
        <source>入会链接已复制到剪切板中</source>
        <translation>Has copied to the clipboard</translation>
    </message>
</context>
<context>
    <name>InoutReminderView</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>隐藏</source>
        <translation>Hide</translation>
    </message>
    <message>
        <source> 离开了会议</source>
        <translation> left the meeting</translation>
    </message>
    <message>
        <source> 加入了会议</source>
        <translation> joined the meeting</translation>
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
        <translation>Vote</translation>
    </message>
</context>
<context>
    <name>InviteLink</name>
    <message>
        <source>邀请</source>
        <translation>Invitation</translation>
    </message>
    <message>
        <source>客户端入会链接：</source>
        <translation>Client inbound links:</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Copy</translation>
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
        <source>取消</source>
        <translation>Cancel</translation>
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
        <source>或拨打：</source>
        <translation>Or call:</translation>
    </message>
    <message>
        <source>按语音提示输入：</source>
        <translation>Follow voice instructions:</translation>
    </message>
    <message>
        <source>的云会议室</source>
        <translation>'s cloud conference</translation>
    </message>
    <message>
        <source>邀请链接</source>
        <translation>Invitation link</translation>
    </message>
    <message>
        <source>通讯录</source>
        <translation>Contacts</translation>
    </message>
    <message>
        <source>拨打终端会议号：</source>
        <translation>Call cloud conference number:</translation>
    </message>
    <message>
        <source>会议密码：</source>
        <translation>Meeting Password:</translation>
    </message>
</context>
<context>
    <name>KyFECCDialog</name>
    <message>
        <source>遥控摄像头</source>
        <translation>Control Camera</translation>
    </message>
    <message>
        <source>默认控制当前大窗口中的参会终端摄像头；或者双击视频窗口，全屏后再进行遥控</source>
        <translation>The default control of the current large window of the participating terminal camera Or double-click the video window, full screen and then remote control</translation>
    </message>
</context>
<context>
    <name>KyMeetingBubbleView</name>
    <message>
        <source>人在等候室</source>
        <translation>entered the waiting room</translation>
    </message>
    <message>
        <source>不再提醒</source>
        <translation>Never prompt</translation>
    </message>
    <message>
        <source>查看等候室</source>
        <translation>View</translation>
    </message>
</context>
<context>
    <name>KyModifyNameDialog</name>
    <message>
        <source>改名</source>
        <translation>Rename</translation>
    </message>
    <message>
        <source>不支持输入表情和特殊符号</source>
        <translation>Emoji and special symbols are not supported</translation>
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
    <name>KyToolBarController</name>
    <message>
        <source>更多</source>
        <translation>More</translation>
    </message>
    <message>
        <source>取消全屏</source>
        <translation>Restore</translation>
    </message>
    <message>
        <source>全屏</source>
        <translation>Full Screen</translation>
    </message>
    <message>
        <source>主持直播</source>
        <translation>Meeting</translation>
    </message>
    <message>
        <source>主持会议</source>
        <translation>Meeting</translation>
    </message>
    <message>
        <source>参会者</source>
        <translation>Participants</translation>
    </message>
    <message>
        <source>共享</source>
        <translation>Share</translation>
    </message>
    <message>
        <source>窗口布局</source>
        <translation>Switch Layout</translation>
    </message>
    <message>
        <source>开始录制</source>
        <translation>Record</translation>
    </message>
    <message>
        <source>停止录制</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>打开摄像头</source>
        <translation>Start Video</translation>
    </message>
    <message>
        <source>关闭摄像头</source>
        <translation>Stop Video</translation>
    </message>
    <message>
        <source>静音</source>
        <translation>Mute</translation>
    </message>
    <message>
        <source>取消静音</source>
        <translation>Unmute</translation>
    </message>
    <message>
        <source>举手发言</source>
        <translation>Hands Up</translation>
    </message>
    <message>
        <source>取消举手</source>
        <translation>Cancel Hands up</translation>
    </message>
    <message>
        <source>离开</source>
        <translation>Leave</translation>
    </message>
    <message>
        <source>挂断</source>
        <translation>Hang Up</translation>
    </message>
    <message>
        <source>关闭字幕</source>
        <translation>Disable Subtitle</translation>
    </message>
    <message>
        <source>开启字幕</source>
        <translation>Enable Subtitle</translation>
    </message>
    <message>
        <source>邀请</source>
        <translation>Invitation</translation>
    </message>
</context>
<context>
    <name>MeetingControl</name>
    <message>
        <source>主持会议</source>
        <translation>Meeting</translation>
    </message>
    <message>
        <source>参会者</source>
        <translation>Participants</translation>
    </message>
    <message>
        <source>主持人已允许您发言</source>
        <translation>The host has allowed you to speak</translation>
    </message>
    <message>
        <source>主持人已强制静音，如需发言，请点击"举手发言"按钮请求主持人同意</source>
        <translation>The host has muted you. To speak, click "Raise Hand" to ask the host</translation>
    </message>
    <message>
        <source>您已被主持人静音</source>
        <translation>You have been muted by the host</translation>
    </message>
    <message>
        <source>您已被主持人取消静音</source>
        <translation>The host has unmuted you</translation>
    </message>
    <message>
        <source>麦克风已静音</source>
        <translation>Microphone muted</translation>
    </message>
    <message>
        <source>麦克风已开启</source>
        <translation>Microphone on</translation>
    </message>
    <message>
        <source>您已被主持人允许收听</source>
        <translation>The host has allowed you to listen</translation>
    </message>
    <message>
        <source>发言请求已发送，请等待主持人同意</source>
        <translation>You have applied to speak, please wait for the host to agree</translation>
    </message>
    <message>
        <source>主持人已强制关闭您的摄像头</source>
        <translation>The host has turned off your camera</translation>
    </message>
    <message>
        <source>摄像头已关闭</source>
        <translation>Camera off</translation>
    </message>
    <message>
        <source>人</source>
        <translation> others</translation>
    </message>
    <message>
        <source>等</source>
        <translation> and </translation>
    </message>
    <message>
        <source>申请发言</source>
        <translation> asked to speak</translation>
    </message>
    <message>
        <source>详情</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>本地不支持修改名称</source>
        <translation>Renaming is not allowed in this meeting</translation>
    </message>
    <message>
        <source>改名成功</source>
        <translation>Renamed successfully</translation>
    </message>
    <message>
        <source>主持人已经关闭聊天权限</source>
        <translation>The host has closed chat permissions</translation>
    </message>
    <message>
        <source>网络质量不佳</source>
        <translation>Poor network quality</translation>
    </message>
    <message>
        <source>网络连接正常</source>
        <translation>Network connection is normal</translation>
    </message>
</context>
<context>
    <name>MeetingControlManager</name>
    <message>
        <source>距签到结束还有</source>
        <translation>Time left </translation>
    </message>
    <message>
        <source>，请点击下方按钮，完成签到。</source>
        <translation>, Please click button to sign in.</translation>
    </message>
    <message>
        <source>距答题结束还有%1，请点击下方按钮，完成答题。</source>
        <translation>Time left: %1. Please click the button and start to answer.</translation>
    </message>
    <message>
        <source>距投票结束还有%1，请点击下方按钮，完成投票</source>
        <translation>The voting will end after %1. Please click the button below to start voting</translation>
    </message>
    <message>
        <source>距评价结束还有%1，请点击下方按钮，完成评价。</source>
        <translation>Time left: %1. Please click the button and start to evaluate.</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>主持人已在%1结束签到。</source>
        <translation>The host ended the sign-in at %1.</translation>
    </message>
    <message>
        <source>主持人在%1结束答题</source>
        <translation>The host ended the quiz at %1</translation>
    </message>
    <message>
        <source>主持人在%1结束投票</source>
        <translation>The host ended the vote at %1</translation>
    </message>
    <message>
        <source>主持人在%1结束评价</source>
        <translation>The host ended the evaluation at %1</translation>
    </message>
    <message>
        <source>主持人结束了评价</source>
        <translation>The host has ended the evaluation</translation>
    </message>
    <message>
        <source>联席主持人</source>
        <translation>Co-host</translation>
    </message>
    <message>
        <source>主持人设置您为联席主持人</source>
        <translation>You are the co-host now</translation>
    </message>
    <message>
        <source>主持人已收回了您的联席主持人权限</source>
        <translation>You have been revoked co-host permissions</translation>
    </message>
    <message>
        <source>系统发生未知错误</source>
        <translation>Unknown error</translation>
    </message>
    <message>
        <source>签到成功</source>
        <translation>Signed in successfully</translation>
    </message>
    <message>
        <source>您已重复签到</source>
        <translation>Sign in repeat</translation>
    </message>
    <message>
        <source>签到参数有误，请稍后重试</source>
        <translation>Your sign in has Invalid input parameter, please retry later.</translation>
    </message>
    <message>
        <source>无效的用户ID，请您重新登录Vantor客户端进行签到</source>
        <translation>Invalid user id, please re-login Vantor APP to sign in again</translation>
    </message>
    <message>
        <source>无效的企业ID，请您重新登录Vantor客户端进行签到</source>
        <translation>Invalid enterprise id, please re-login Vantor APP to sign in again</translation>
    </message>
    <message>
        <source>无效的云会议号码，请稍后重试</source>
        <translation>Invalid conference id, please retry later.</translation>
    </message>
    <message>
        <source>服务器内部错误，请稍后重试</source>
        <translation>Unknown error, please retry later.</translation>
    </message>
    <message>
        <source>无效的签到，请稍后重试</source>
        <translation>Sign in invalid</translation>
    </message>
    <message>
        <source>签到已结束，请在主持人下次发起时再进行签到</source>
        <translation>Sign in expired</translation>
    </message>
    <message>
        <source>签到已删除，请稍后重试</source>
        <translation>Sign in deleted</translation>
    </message>
</context>
<context>
    <name>MeetingMuteRequestDialog</name>
    <message>
        <source>主持人希望您解除静音</source>
        <translation>The host hopes you to unmute</translation>
    </message>
    <message>
        <source>保持静音</source>
        <translation>Keep mute</translation>
    </message>
    <message>
        <source>解除静音</source>
        <translation>Unmute</translation>
    </message>
    <message>
        <source>（%1s）</source>
        <translation>（%1s）</translation>
    </message>
</context>
<context>
    <name>MeetingNotifyWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>回首页</source>
        <translation>First page</translation>
    </message>
    <message>
        <source>已连接成功</source>
        <translation>Connected</translation>
    </message>
    <message>
        <source>本地录制 00:00:00</source>
        <translation>Local recording 00:00:00</translation>
    </message>
    <message>
        <source>云端录制 </source>
        <translation>Cloud recording </translation>
    </message>
    <message>
        <source>主会场模式</source>
        <translation>Main venue mode</translation>
    </message>
    <message>
        <source>您已被主持人禁止收听</source>
        <translation>The host has stopped you from listening</translation>
    </message>
    <message>
        <source>主屏已锁定</source>
        <translation>Main screen locked</translation>
    </message>
    <message>
        <source> 解锁 </source>
        <translation> Unlock </translation>
    </message>
    <message>
        <source>本地录制</source>
        <translation>Local recording</translation>
    </message>
    <message>
        <source>暂停中</source>
        <translation>Paused</translation>
    </message>
    <message>
        <source>录制中</source>
        <translation>Recording</translation>
    </message>
    <message>
        <source>结束共享</source>
        <translation>Stop sharing</translation>
    </message>
    <message>
        <source>开始共享</source>
        <translation>Start sharing</translation>
    </message>
</context>
<context>
    <name>MeetingSettings</name>
    <message>
        <source>设置</source>
        <translation>Setting</translation>
    </message>
    <message>
        <source>键盘</source>
        <translation>Keyboard</translation>
    </message>
    <message>
        <source>聊天</source>
        <translation>Chat</translation>
    </message>
    <message>
        <source>遥控摄像头</source>
        <translation>Control Camera</translation>
    </message>
    <message>
        <source>标注</source>
        <translation>Annotation</translation>
    </message>
    <message>
        <source>人脸识别</source>
        <translation>Face Recognition</translation>
    </message>
    <message>
        <source>同声传译</source>
        <translation>Interpretation</translation>
    </message>
    <message>
        <source>改名</source>
        <translation>Rename</translation>
    </message>
    <message>
        <source>申请发言</source>
        <translation>Apply Speaking</translation>
    </message>
    <message>
        <source>虚拟背景和美颜</source>
        <translation>Beauty Filter</translation>
    </message>
    <message>
        <source>取消申请发言</source>
        <translation>Cancel Apply</translation>
    </message>
    <message>
        <source>退出遥控模式</source>
        <translation>Exit Control Mode</translation>
    </message>
    <message>
        <source>当前没有可以控制的摄像头</source>
        <translation>No remote camera currently</translation>
    </message>
</context>
<context>
    <name>MeetingTipsView</name>
    <message>
        <source>已经使用 SM4 加密</source>
        <translation>You are using SM4 encryption</translation>
    </message>
</context>
<context>
    <name>MeetingWindow</name>
    <message>
        <source>检测到系统已静音,您可能无法听到其他人的声音，建议调整音量</source>
        <translation>It is detected that your speaker has been muted. You may not hear others; please adjust the volume.</translation>
    </message>
    <message>
        <source>系统cpu占用过高，请检查其他应用使用情况</source>
        <translation>The system CPU usage is too high. Please check the other applications.</translation>
    </message>
    <message>
        <source>Vantor</source>
        <translation>Vantor</translation>
    </message>
    <message>
        <source>号码不正确</source>
        <translation>Incorrect number</translation>
    </message>
    <message>
        <source>会议连接已断开</source>
        <translation>The meeting connection was lost</translation>
    </message>
    <message>
        <source>正在呼叫</source>
        <translation>Calling </translation>
    </message>
    <message>
        <source>邀请您视频通话</source>
        <translation> invites you to a video call</translation>
    </message>
    <message>
        <source>共享过程中不能最小化窗口</source>
        <translation>The window cannot be minimized while sharing</translation>
    </message>
    <message>
        <source>回声数据已收集 将在通话结束后自动上传</source>
        <translation>Echo data collected; it will be uploaded automatically after the call</translation>
    </message>
    <message>
        <source>参会者</source>
        <translation>Participants</translation>
    </message>
    <message>
        <source>主持会议</source>
        <translation>Meeting</translation>
    </message>
    <message>
        <source>已经使用</source>
        <translation>You are using</translation>
    </message>
    <message>
        <source>加密</source>
        <translation>encryption</translation>
    </message>
    <message>
        <source>云视频演示体验</source>
        <translation>Cloud Video Demo</translation>
    </message>
    <message>
        <source>Ferno支持中心</source>
        <translation>Ferno Support Center</translation>
    </message>
    <message>
        <source>人正在等候室</source>
        <translation> entered the waiting room</translation>
    </message>
    <message>
        <source>管理员已为您指定翻译通道为%1通道</source>
        <translation>The administrator has set %1 translation channel for you</translation>
    </message>
    <message>
        <source>管理员已为您关闭翻译通道</source>
        <translation>The administrator has turned off translation channel for you</translation>
    </message>
    <message>
        <source>该翻译通道已失效，请重新选择</source>
        <translation>This translation channel is no longer valid, please choose again</translation>
    </message>
    <message>
        <source>录制完成，录制视频已保存到云会议室管理员的文件夹中</source>
        <translation>Recording finished; the video has been saved to the cloud meeting room administrator's folder</translation>
    </message>
    <message>
        <source>录制参数错误</source>
        <translation>Recording parameter error</translation>
    </message>
    <message>
        <source>没有录制权限</source>
        <translation>No recording permission</translation>
    </message>
    <message>
        <source>云会议室不属于任何企业，无法录制</source>
        <translation>The cloud meeting room does not belong to any enterprise and cannot record</translation>
    </message>
    <message>
        <source>录制的存储空间已满，您无法开始录制</source>
        <translation>The recording storage is full; you cannot start recording</translation>
    </message>
    <message>
        <source>云会议室存储空间已满，不能再发起录制</source>
        <translation>The cloud meeting room storage is full; no more recordings can be started</translation>
    </message>
    <message>
        <source>所属部门的云会议室存储空间已满，不能再发起录制</source>
        <translation>The cloud meeting room storage of your department is full; no more recordings can be started</translation>
    </message>
    <message>
        <source>所属企业的云会议室存储空间已满，不能再发起录制</source>
        <translation>The cloud meeting room storage of your enterprise is full; no more recordings can be started</translation>
    </message>
    <message>
        <source>未知原因，无法发起录制</source>
        <translation>Recording cannot be started for an unknown reason</translation>
    </message>
    <message>
        <source>云会议室不属于任何单位，无法录制</source>
        <translation>The cloud meeting room does not belong to any organisation and cannot record</translation>
    </message>
    <message>
        <source>录制的存储空间已满，录制服务暂时不可用</source>
        <translation>The recording storage is full; the recording service is temporarily unavailable</translation>
    </message>
    <message>
        <source>本地录制视频已保存指定文件夹</source>
        <translation>The local recording has been saved to the chosen folder</translation>
    </message>
    <message>
        <source>退出直播</source>
        <translation>Exit live</translation>
    </message>
    <message>
        <source>结束直播</source>
        <translation>End live</translation>
    </message>
    <message>
        <source>设备已切换为:</source>
        <translation>Device switched to:</translation>
    </message>
    <message>
        <source>本地网络不佳</source>
        <translation>Poor local network</translation>
    </message>
    <message>
        <source>网络状况不佳</source>
        <translation>Poor network conditions</translation>
    </message>
    <message>
        <source>当前屏幕</source>
        <translation>Screen</translation>
    </message>
    <message>
        <source>共享屏幕%1</source>
        <translation>Share Screens%1</translation>
    </message>
    <message>
        <source>当前网络已断开，请稍后重试</source>
        <translation>The network is disconnected. Please try again later.</translation>
    </message>
    <message>
        <source>打开</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>视频分辨率过高，目前不支持超过1080p的视频共享</source>
        <translation>The video resolution is too high. Sharing videos above 1080p is not supported.</translation>
    </message>
    <message>
        <source>无法识别该文件</source>
        <translation>Failed to identify the file.</translation>
    </message>
    <message>
        <source>当前网络状况差，共享屏幕质量不佳</source>
        <translation>The network is poor; the shared screen quality may be low.</translation>
    </message>
    <message>
        <source>共享内容路数已达上限，无法发起更多的共享。请等待其他参会者停止共享后再重试</source>
        <translation>The number of shared contents has reached the limit. Please try again after another participant stops sharing.</translation>
    </message>
    <message>
        <source>你</source>
        <translation>You</translation>
    </message>
    <message>
        <source>的共享正在被远端查看</source>
        <translation>r sharing is being viewed remotely</translation>
    </message>
    <message>
        <source>的共享正在被广播</source>
        <translation>'s sharing is being broadcast</translation>
    </message>
    <message>
        <source>等待主持人指定内容共享</source>
        <translation>The "Broadcast Shared Content by Host Only" option  is enabled, please wait for the host to specify content sharing.</translation>
    </message>
    <message>
        <source>有%1人发起了内容共享</source>
        <translation>%1 members have initiated content sharing</translation>
    </message>
    <message>
        <source>查看</source>
        <translation>View</translation>
    </message>
    <message>
        <source>标注</source>
        <translation>Annotation</translation>
    </message>
    <message>
        <source>共享缩放</source>
        <translation>Screen Zoom</translation>
    </message>
    <message>
        <source>100%适应窗口</source>
        <translation>Window Adaptive</translation>
    </message>
    <message>
        <source>适应宽度/高度</source>
        <translation>W/H Adaptive</translation>
    </message>
    <message>
        <source>此处可调整画面缩放比例</source>
        <translation>Adjust the picture zoom here</translation>
    </message>
</context>
<context>
    <name>RecordPresenter</name>
    <message>
        <source>MM月dd日_HH:mm</source>
        <translation>MM-dd_HH:mm</translation>
    </message>
</context>
<context>
    <name>RecordView</name>
    <message>
        <source>我知道了</source>
        <translation>Ignore</translation>
    </message>
    <message>
        <source>仅音频录制中</source>
        <translation>仅音频录制中</translation>
    </message>
    <message>
        <source>和会议纪要</source>
        <translation>和会议纪要</translation>
    </message>
    <message>
        <source>，如需同时录制视频，请前往客户端"设置 - 录制"修改。</source>
        <translation>，如需同时录制视频，请前往客户端"设置 - 录制"修改。</translation>
    </message>
    <message>
        <source>该会议室已开启仅音频录制%1功能%2</source>
        <translation>该会议室已开启仅音频录制%1功能%2</translation>
    </message>
    <message>
        <source>会议录制中，离开会议后是否停止录制</source>
        <translation>The meeting is recording. Do you want to stop recording when you leave the meeting?</translation>
    </message>
    <message>
        <source>暂不退会</source>
        <translation>Not Leave</translation>
    </message>
    <message>
        <source>停止录制并退会</source>
        <translation>Stop Recording</translation>
    </message>
    <message>
        <source>继续录制并退会</source>
        <translation>Continue Recording</translation>
    </message>
</context>
<context>
    <name>RecordingSelectionMenu</name>
    <message>
        <source>停止云端录制</source>
        <translation>Stop Cloud Recording</translation>
    </message>
    <message>
        <source>远端云录制中</source>
        <translation>In Cloud Recording</translation>
    </message>
    <message>
        <source>云端录制</source>
        <translation>Cloud Recording</translation>
    </message>
    <message>
        <source>停止本地录制</source>
        <translation>Stop Local Recording</translation>
    </message>
    <message>
        <source>本地录制</source>
        <translation>Local Recording</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
</context>
<context>
    <name>SuspendWaitRoomWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>等待入会</source>
        <translation>Onhold</translation>
    </message>
    <message>
        <source>主持人稍后邀请您入会</source>
        <translation>The meeting host will let you in soon</translation>
    </message>
</context>
<context>
    <name>WaitingRoomBubbleView</name>
    <message>
        <source>人在等候室</source>
        <translation>entered the waiting room</translation>
    </message>
    <message>
        <source>不再提醒</source>
        <translation>Never prompt</translation>
    </message>
    <message>
        <source>查看等候室</source>
        <translation>View</translation>
    </message>
</context>
<context>
    <name>info_show</name>
    <message>
        <source>会议号：</source>
        <translation>Meeting Number:</translation>
    </message>
    <message>
        <source>复制会议号</source>
        <translation>Copy Number</translation>
    </message>
    <message>
        <source>会议密码：</source>
        <translation>Meeting Password:</translation>
    </message>
    <message>
        <source>会议链接：</source>
        <translation>Meeting Link:</translation>
    </message>
    <message>
        <source>复制链接</source>
        <translation>Copy Link</translation>
    </message>
</context>
<context>
    <name>recordFinishNotice</name>
    <message>
        <source>录制完成，录制视频已保存到云会议室管理员的文件夹中</source>
        <translation>Recording completed, recorded video has been saved to the folder of the meeting room administrator</translation>
    </message>
</context>
</TS>
