<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>AudioNameView</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
</context>
<context>
    <name>CellState</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>正在接听手机电话</source>
        <translation>Answering a mobile phone call</translation>
    </message>
</context>
<context>
    <name>GroupHandler</name>
    <message>
        <source>进入分组</source>
        <translation>Joined a Group</translation>
    </message>
    <message>
        <source>您已加入“%1”，且拥有&lt;font color="#3876FF"&gt;分组管理员&lt;/font&gt;的权限</source>
        <translation>You have joined "%1" with the rights of &lt;font color="#3876FF"&gt;group administrator&lt;/font&gt;</translation>
    </message>
    <message>
        <source>知道了</source>
        <translation>Got it</translation>
    </message>
    <message>
        <source>您已加入“%1”</source>
        <translation>You have joined "%1"</translation>
    </message>
    <message>
        <source>知道了（%1s）</source>
        <translation>Got it (%1s)</translation>
    </message>
    <message>
        <source>返回主会议</source>
        <translation>Back to the Main Meeting</translation>
    </message>
    <message>
        <source>分组讨论结束，您已返回主会议</source>
        <translation>The group discussion has ended and you are back in the main meeting</translation>
    </message>
    <message>
        <source>授予分组管理员</source>
        <translation>Group Administrator Granted</translation>
    </message>
    <message>
        <source>您已被主持人授予“%1”分组管理员的权限</source>
        <translation>The host has made you administrator of the group "%1"</translation>
    </message>
    <message>
        <source>取消分组管理员</source>
        <translation>Group Administrator Removed</translation>
    </message>
    <message>
        <source>您已被主持人取消“%1”分组管理员的权限</source>
        <translation>The host has removed your administrator rights for the group "%1"</translation>
    </message>
    <message>
        <source>结束分组讨论</source>
        <translation>End Group Discussion</translation>
    </message>
    <message>
        <source>确定结束分组讨论返回主会议？</source>
        <translation>End the group discussion and return to the main meeting?</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>小组返回主会议</source>
        <translation>Whole Group Returns</translation>
    </message>
    <message>
        <source>本人离开会议</source>
        <translation>Leave Meeting Myself</translation>
    </message>
    <message>
        <source>分组讨论</source>
        <translation>Group Discussion</translation>
    </message>
</context>
<context>
    <name>InvitedCallingDialog</name>
    <message>
        <source>视频通话</source>
        <translation>Video Call</translation>
    </message>
    <message>
        <source>这是一个很长的昵称</source>
        <translation>This is a very long nickname</translation>
    </message>
    <message>
        <source>邀请您视频通话</source>
        <translation>invites you to a video call</translation>
    </message>
</context>
<context>
    <name>MeetingControlManager</name>
    <message>
        <source>签到</source>
        <translation>Sign In</translation>
    </message>
    <message>
        <source>答题</source>
        <translation>Quiz</translation>
    </message>
    <message>
        <source>投票</source>
        <translation>Vote</translation>
    </message>
    <message>
        <source>评价</source>
        <translation>Evaluation</translation>
    </message>
    <message>
        <source>主持人发起签到：</source>
        <translation>Please sign in:</translation>
    </message>
    <message>
        <source>主持人发起答题：</source>
        <translation>Quiz is started:</translation>
    </message>
    <message>
        <source>主持人发起投票：</source>
        <translation>The host initiates a vote</translation>
    </message>
    <message>
        <source>主持人发起评价：</source>
        <translation>Evaluation is started:</translation>
    </message>
    <message>
        <source>请点击下方按钮，完成签到。</source>
        <translation>Please click button to sign in.</translation>
    </message>
    <message>
        <source>请点击下方按钮，完成答题。</source>
        <translation>Please click the button and start to answer.</translation>
    </message>
    <message>
        <source>请点击下方按钮，完成投票</source>
        <translation>The host initiates a vote</translation>
    </message>
    <message>
        <source>请点击下方按钮，完成评价。</source>
        <translation>Please click the button and start to evaluate.</translation>
    </message>
    <message>
        <source>开始答题</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>开始投票</source>
        <translation>Start Voting</translation>
    </message>
    <message>
        <source>开始评价</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>签到进行中</source>
        <translation>Sign-in is in progress</translation>
    </message>
    <message>
        <source>答题进行中</source>
        <translation>Quiz is in progress</translation>
    </message>
    <message>
        <source>投票进行中</source>
        <translation>Voting in progress</translation>
    </message>
    <message>
        <source>评价进行中</source>
        <translation>Evaluation is in progress</translation>
    </message>
    <message>
        <source>查看</source>
        <translation>View</translation>
    </message>
    <message>
        <source>签到进行中 (已签到)</source>
        <translation>Sign-in is in progress (Signed)</translation>
    </message>
    <message>
        <source>评价进行中（已评价）</source>
        <translation>Evaluation is in progress(Evaluated)</translation>
    </message>
    <message>
        <source>签到已结束：</source>
        <translation>Sign in has been ended：</translation>
    </message>
    <message>
        <source>答题已结束</source>
        <translation>Quiz has been ended:</translation>
    </message>
    <message>
        <source>投票已结束</source>
        <translation>Voting has ended</translation>
    </message>
    <message>
        <source>评价已结束</source>
        <translation>Evaluation has been ended</translation>
    </message>
    <message>
        <source>知道了</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>主持人公布答题结果：</source>
        <translation>The quiz result is available now:</translation>
    </message>
    <message>
        <source>主持人公布投票结果</source>
        <translation>The host announces the voting results</translation>
    </message>
    <message>
        <source>请点击下方按钮，查看答题结果。</source>
        <translation>Please click the button and check the result.</translation>
    </message>
    <message>
        <source>请点击下方按钮，查看投票结果。</source>
        <translation>Please click the button below to view the voting results.</translation>
    </message>
    <message>
        <source>查看结果</source>
        <translation>Check Result</translation>
    </message>
    <message>
        <source>答题结果公布中</source>
        <translation>Answer is being announced</translation>
    </message>
    <message>
        <source>投票结果公布中</source>
        <translation>Voting results are being announced</translation>
    </message>
    <message>
        <source>答题结果</source>
        <translation>Quiz Result</translation>
    </message>
    <message>
        <source>投票结果</source>
        <translation>Vote Results</translation>
    </message>
</context>
<context>
    <name>VideoCell</name>
    <message>
        <source>共享内容请求中...</source>
        <translation>Shared content request in progress</translation>
    </message>
    <message>
        <source>视频请求中...</source>
        <translation>Video is requesting...</translation>
    </message>
    <message>
        <source>正在共享音频文件</source>
        <translation>Sharing audio file</translation>
    </message>
    <message>
        <source>正在接听手机电话</source>
        <translation>Answering a mobile phone call</translation>
    </message>
    <message>
        <source>另存为</source>
        <translation>Save as</translation>
    </message>
    <message>
        <source>*.png</source>
        <translation>*.png</translation>
    </message>
</context>
</TS>
