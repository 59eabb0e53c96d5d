<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>ContentToolWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>您正在观看</source>
        <translation>Watching </translation>
    </message>
    <message>
        <source>的共享</source>
        <translation> is sharing contents</translation>
    </message>
</context>
<context>
    <name>DualWindow</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>的共享</source>
        <translation> is sharing</translation>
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
        <source>150%</source>
        <translation>150%</translation>
    </message>
    <message>
        <source>200%</source>
        <translation>200%</translation>
    </message>
</context>
<context>
    <name>KyShareSelectionCell</name>
    <message>
        <source>屏幕的部分区域</source>
        <translation>Portion of Screen</translation>
    </message>
    <message>
        <source>白板</source>
        <translation>Whiteboard</translation>
    </message>
    <message>
        <source>音视频文件</source>
        <translation>Media files</translation>
    </message>
    <message>
        <source>其他视频源</source>
        <translation>Other Video</translation>
    </message>
</context>
<context>
    <name>KyShareSelectionWidget</name>
    <message>
        <source>请选择共享内容</source>
        <translation>Select content to share</translation>
    </message>
    <message>
        <source>上一页</source>
        <translation>Previous</translation>
    </message>
    <message>
        <source>下一页</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>共享时采集电脑声音</source>
        <translation>Capture computer sound</translation>
    </message>
    <message>
        <source>共享内容时禁止他人批注</source>
        <translation>Only promoter can annotate</translation>
    </message>
    <message>
        <source>隐藏视频小窗口</source>
        <translation>Hide mini video window</translation>
    </message>
    <message>
        <source>优先保障共享视频流畅度</source>
        <translation>Optimize screen share for video</translation>
    </message>
    <message>
        <source>开始共享</source>
        <translation>Share Start</translation>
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
        <source>建议使用双声道扬声器</source>
        <translation>Suggest Using a Dual-Channel Speaker</translation>
    </message>
    <message>
        <source>检测到您正在使用单声道扬声器，为保证高保真音频分享，需系统支持双声道播放，否则在同时进行共享时采集电脑声音和语音说话时，可能会产生回声。建议使用支持双声道的扬声器，或者关闭共享时采集电脑声音。</source>
        <translation>We have detected that you are using a single-channel speaker. To ensure HF audio sharing, the system needs to support dual-channel playback. Otherwise, when collecting computer sound and speaking at the same time, there may be echoes. It is recommended to use a dual-channel speaker, or to disable the function of collecting computer sound.</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>仍要共享</source>
        <translation>Share Anyway</translation>
    </message>
    <message>
        <source>发起共享</source>
        <translation>Initiate Content Sharing</translation>
    </message>
    <message>
        <source>他人正在共享，发起新共享将替换他人共享，确定继续共享？</source>
        <translation>Other participants are sharing. The sharing content you initiated will replace the original one. Are you sure to continue?</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>ShareConfidentialityTipsWidget</name>
    <message>
        <source>安全提醒</source>
        <translation>Safety alert</translation>
    </message>
    <message>
        <source>Vantor提醒您，请不要在“共享屏幕”的情况下，进行涉及财务转账的操作。</source>
        <translation>Vantor reminds you not to operate financial transfer in the case of "sharing screen".</translation>
    </message>
    <message>
        <source>警惕不法分子仿冒公检法、校园借贷和客服等使用“共享屏幕”功能进行诈骗。</source>
        <translation>Watch out for lawbreakers who use the "sharing screen" function to defraud by counterfeiting public security organs, campus loans and customer service.</translation>
    </message>
    <message>
        <source>知道了(%1s)</source>
        <translation>Know(%1s)</translation>
    </message>
    <message>
        <source>知道了</source>
        <translation>Know</translation>
    </message>
</context>
<context>
    <name>ShareMediaPlayer</name>
    <message>
        <source>播放</source>
        <translation>播放</translation>
    </message>
    <message>
        <source>个本地文件</source>
        <translation>个本地文件</translation>
    </message>
    <message>
        <source>0个本地文件</source>
        <translation>0个本地文件</translation>
    </message>
</context>
<context>
    <name>ShareMoreWidget</name>
    <message>
        <source>设置</source>
        <translation>Setting</translation>
    </message>
    <message>
        <source>键盘</source>
        <translation>Keyboard</translation>
    </message>
    <message>
        <source>挂断</source>
        <translation>Hang</translation>
    </message>
    <message>
        <source>聊天</source>
        <translation>Chat</translation>
    </message>
</context>
<context>
    <name>ShareOperationButton</name>
    <message>
        <source>停止共享</source>
        <translation>Share Stop</translation>
    </message>
    <message>
        <source>暂停共享</source>
        <translation>Share Pause</translation>
    </message>
    <message>
        <source>继续共享</source>
        <translation>Share Resume</translation>
    </message>
</context>
<context>
    <name>ShareOtherSourceSelect</name>
    <message>
        <source>视频输入</source>
        <translation>Video Input</translation>
    </message>
    <message>
        <source>网络视频设备</source>
        <translation>Network Video Equipment</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>ShareOtherSourceVideo</name>
    <message>
        <source>播放</source>
        <translation>Play</translation>
    </message>
    <message>
        <source>共享视频流</source>
        <translation>Shared video stream</translation>
    </message>
</context>
<context>
    <name>ShareToolbarButton</name>
    <message>
        <source>更多</source>
        <translation>More</translation>
    </message>
    <message>
        <source>标注</source>
        <translation>Annotation</translation>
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
        <source>共享</source>
        <translation>Share</translation>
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
        <source>关闭摄像头</source>
        <translation>Stop Video</translation>
    </message>
    <message>
        <source>开启摄像头</source>
        <translation>Start Video</translation>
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
        <source>结束发言</source>
        <translation>End Speech</translation>
    </message>
</context>
<context>
    <name>ShareToolbarInfoWidget</name>
    <message>
        <source>您的屏幕共享已暂停</source>
        <translation>Share Paused</translation>
    </message>
</context>
<context>
    <name>ZuZivezoAudioBackground</name>
    <message>
        <source>正在播放音频文件</source>
        <translation>Sharing audio file</translation>
    </message>
</context>
<context>
    <name>ZuZivezoMediaItem</name>
    <message>
        <source>· </source>
        <translation>· </translation>
    </message>
</context>
<context>
    <name>ZuZivezoMenu</name>
    <message>
        <source>顺序播放</source>
        <translation>Sequence</translation>
    </message>
    <message>
        <source>单个循环</source>
        <translation>Loop one</translation>
    </message>
    <message>
        <source>列表循环</source>
        <translation>Loop all</translation>
    </message>
    <message>
        <source>随机播放</source>
        <translation>Random</translation>
    </message>
</context>
</TS>
