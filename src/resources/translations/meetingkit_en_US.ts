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
        <translation>Sign-in is started:</translation>
    </message>
    <message>
        <source>主持人发起答题：</source>
        <translation>Quiz is started:</translation>
    </message>
    <message>
        <source>主持人发起投票：</source>
        <translation>Voting is started:</translation>
    </message>
    <message>
        <source>主持人发起评价：</source>
        <translation>Evaluation is started:</translation>
    </message>
    <message>
        <source>请点击下方按钮，完成签到。</source>
        <translation>Please click the button below to sign in.</translation>
    </message>
    <message>
        <source>请点击下方按钮，完成答题。</source>
        <translation>Please click the button below to take the quiz.</translation>
    </message>
    <message>
        <source>请点击下方按钮，完成投票</source>
        <translation>Please click the button below to vote</translation>
    </message>
    <message>
        <source>请点击下方按钮，完成评价。</source>
        <translation>Please click the button below to evaluate.</translation>
    </message>
    <message>
        <source>开始答题</source>
        <translation>Start Quiz</translation>
    </message>
    <message>
        <source>开始投票</source>
        <translation>Start Voting</translation>
    </message>
    <message>
        <source>开始评价</source>
        <translation>Start Evaluation</translation>
    </message>
    <message>
        <source>签到进行中</source>
        <translation>Sign-in in progress</translation>
    </message>
    <message>
        <source>答题进行中</source>
        <translation>Quiz in progress</translation>
    </message>
    <message>
        <source>投票进行中</source>
        <translation>Voting in progress</translation>
    </message>
    <message>
        <source>评价进行中</source>
        <translation>Evaluation in progress</translation>
    </message>
    <message>
        <source>查看</source>
        <translation>View</translation>
    </message>
    <message>
        <source>签到进行中 (已签到)</source>
        <translation>Sign-in in progress (signed in)</translation>
    </message>
    <message>
        <source>评价进行中（已评价）</source>
        <translation>Evaluation in progress (evaluated)</translation>
    </message>
    <message>
        <source>签到已结束：</source>
        <translation>Sign-in ended:</translation>
    </message>
    <message>
        <source>答题已结束</source>
        <translation>Quiz ended</translation>
    </message>
    <message>
        <source>投票已结束</source>
        <translation>Voting ended</translation>
    </message>
    <message>
        <source>评价已结束</source>
        <translation>Evaluation ended</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>知道了</source>
        <translation>Got It</translation>
    </message>
    <message>
        <source>主持人公布答题结果：</source>
        <translation>The host published the quiz results:</translation>
    </message>
    <message>
        <source>主持人公布投票结果</source>
        <translation>The host published the voting results</translation>
    </message>
    <message>
        <source>请点击下方按钮，查看答题结果。</source>
        <translation>Please click the button below to check the quiz results.</translation>
    </message>
    <message>
        <source>请点击下方按钮，查看投票结果。</source>
        <translation>Please click the button below to check the voting results.</translation>
    </message>
    <message>
        <source>查看结果</source>
        <translation>Check Result</translation>
    </message>
    <message>
        <source>答题结果公布中</source>
        <translation>Quiz results being published</translation>
    </message>
    <message>
        <source>投票结果公布中</source>
        <translation>Voting results being published</translation>
    </message>
    <message>
        <source>答题结果</source>
        <translation>Quiz Results</translation>
    </message>
    <message>
        <source>投票结果</source>
        <translation>Voting Results</translation>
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
