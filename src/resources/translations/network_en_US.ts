<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>NetTestDTDialog</name>
    <message>
        <source>查看详情</source>
        <translation>See Detail</translation>
    </message>
    <message>
        <source>网络接收</source>
        <translation>Network received</translation>
    </message>
    <message>
        <source>测试带宽</source>
        <translation>Bandwidth</translation>
    </message>
    <message>
        <source>网络丢包</source>
        <translation>Packet Loss</translation>
    </message>
    <message>
        <source>抖动</source>
        <translation>Jitter</translation>
    </message>
    <message>
        <source>往返时间</source>
        <translation>RTT</translation>
    </message>
    <message>
        <source>乱序</source>
        <translation>Disorder</translation>
    </message>
    <message>
        <source>网络发送</source>
        <translation>Network sent</translation>
    </message>
</context>
<context>
    <name>NetTestDialog</name>
    <message>
        <source>网络测试</source>
        <translation>Network Test</translation>
    </message>
    <message>
        <source>正在测试你的网络  </source>
        <translation>Testing your network..</translation>
    </message>
    <message>
        <source>当前线路</source>
        <translation>Current Route</translation>
    </message>
    <message>
        <source>系统默认</source>
        <translation>System Default</translation>
    </message>
    <message>
        <source>网络接收:</source>
        <translation>Network received:</translation>
    </message>
    <message>
        <source>网络发送:</source>
        <translation>Network sent:</translation>
    </message>
    <message>
        <source>查看详情</source>
        <translation>See Detail</translation>
    </message>
    <message>
        <source>重新测试</source>
        <translation>Retry</translation>
    </message>
    <message>
        <source>无法链接到服务器，请联系您的IT管理员</source>
        <translation>Unable to link to the server, please contact your IT administrator</translation>
    </message>
    <message>
        <source>非常好</source>
        <translation>nice</translation>
    </message>
    <message>
        <source>较好</source>
        <translation>good</translation>
    </message>
    <message>
        <source>一般</source>
        <translation>common</translation>
    </message>
    <message>
        <source>较弱</source>
        <translation>poor</translation>
    </message>
    <message>
        <source>很弱</source>
        <translation>weak</translation>
    </message>
</context>
<context>
    <name>NetWorkDataShow</name>
    <message>
        <source>MainWindow</source>
        <translation>MainWindow</translation>
    </message>
    <message>
        <source>网络探测</source>
        <translation>Network detection</translation>
    </message>
    <message>
        <source>通道名称</source>
        <translation>Channel name</translation>
    </message>
    <message>
        <source>网络带宽(kbps)</source>
        <translation>Network bandwidth(kbps)</translation>
    </message>
    <message>
        <source>使用带宽(kbps)</source>
        <translation>Bandwidth used (kbps)</translation>
    </message>
    <message>
        <source>丢包率(%)</source>
        <translation>Packet loss(%)</translation>
    </message>
    <message>
        <source>往返延时(ms)</source>
        <translation>Round-trip delay(ms)</translation>
    </message>
    <message>
        <source>抖动(ms)</source>
        <translation>Shake(ms)</translation>
    </message>
    <message>
        <source>发送 </source>
        <translation>Send</translation>
    </message>
    <message>
        <source>接收 </source>
        <translation>Receive</translation>
    </message>
    <message>
        <source>媒体加密</source>
        <translation>Media Encrypt</translation>
    </message>
    <message>
        <source>加密算法</source>
        <translation>Encryption Algorithm</translation>
    </message>
    <message>
        <source>与会者</source>
        <translation>Participants</translation>
    </message>
    <message>
        <source>名称</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>编解码器</source>
        <translation>Codec</translation>
    </message>
    <message>
        <source>分辨率 </source>
        <translation>Resolution</translation>
    </message>
    <message>
        <source>帧率(fps)</source>
        <translation>Frame rate(fps)</translation>
    </message>
    <message>
        <source>码率(kbps)</source>
        <translation>Bit rate((kbps)</translation>
    </message>
    <message>
        <source>音频发送 </source>
        <translation>Audio transmission</translation>
    </message>
    <message>
        <source>音频接收 </source>
        <translation>Audio receiving</translation>
    </message>
    <message>
        <source>视频发送 </source>
        <translation>Video transmission</translation>
    </message>
    <message>
        <source>视频接收 </source>
        <translation>Video receiving</translation>
    </message>
    <message>
        <source>内容分享</source>
        <translation>Content sharing</translation>
    </message>
    <message>
        <source>Codec</source>
        <translation>Codec</translation>
    </message>
</context>
<context>
    <name>ProxyAlert</name>
    <message>
        <source>测试结果</source>
        <translation>Test Results</translation>
    </message>
    <message>
        <source>代理连接测试失败，网络问题</source>
        <translation>Proxy connection test failed, network problem</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>ProxyDialog</name>
    <message>
        <source>代理设置</source>
        <translation>Proxy Settings</translation>
    </message>
    <message>
        <source>正在测试…</source>
        <translation>testing…</translation>
    </message>
    <message>
        <source>网络问题</source>
        <translation>internet problem</translation>
    </message>
    <message>
        <source>认证方式错误</source>
        <translation>authentication method is wrong</translation>
    </message>
    <message>
        <source>请检查用户名或密码是否正确</source>
        <translation>please check if the username or password is correct</translation>
    </message>
    <message>
        <source>服务器拒绝了请求</source>
        <translation>the server rejected the request</translation>
    </message>
    <message>
        <source>连接超时</source>
        <translation>connection timed out</translation>
    </message>
    <message>
        <source>未知错误</source>
        <translation>unknown issues</translation>
    </message>
    <message>
        <source>代理连接测试失败</source>
        <translation>Proxy connection test failed</translation>
    </message>
    <message>
        <source>UDP端口转发</source>
        <translation>UDP</translation>
    </message>
    <message>
        <source>SOCKS5代理</source>
        <translation>SOCKS5</translation>
    </message>
    <message>
        <source>主机名</source>
        <translation>Host Name</translation>
    </message>
    <message>
        <source>端口</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>同步代理设置失败，请检查浏览器代理设置后重试</source>
        <translation>Failed to synchronize proxy settings. Please check your browser proxy settings and try again</translation>
    </message>
    <message>
        <source>更改代理设置后，客户端会自动重启</source>
        <translation>After changing the proxy settings, the client will restart automatically</translation>
    </message>
    <message>
        <source>确认</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>鉴权认证</source>
        <translation>Authentication</translation>
    </message>
    <message>
        <source>测试</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>用户名</source>
        <translation>Username</translation>
    </message>
    <message>
        <source>密码</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>不使用代理</source>
        <translation>Do not use proxy</translation>
    </message>
    <message>
        <source>手动</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>同步默认浏览器代理</source>
        <translation>Synchronize default browser proxy</translation>
    </message>
    <message>
        <source>代理连接测试成功！</source>
        <translation>Proxy connection test succeeded!</translation>
    </message>
    <message>
        <source>  不使用代理</source>
        <translation>  Do not use proxy</translation>
    </message>
    <message>
        <source>  手动</source>
        <translation>  Manual</translation>
    </message>
    <message>
        <source>  同步默认浏览器代理</source>
        <translation>  Synchronize default browser proxy</translation>
    </message>
</context>
<context>
    <name>ServerConfigDialog</name>
    <message>
        <source>设置服务器</source>
        <translation>Setup server</translation>
    </message>
    <message>
        <source>服务器地址输入非法，请输入有效的地址或IP</source>
        <translation>Invalid server address, host address or IP is needed</translation>
    </message>
    <message>
        <source>端口号输入错误</source>
        <translation>端口号输入错误</translation>
    </message>
    <message>
        <source>服务器地址:</source>
        <translation>Server Address:</translation>
    </message>
    <message>
        <source>请输入服务器地址</source>
        <translation>Please enter the server address</translation>
    </message>
    <message>
        <source>HTTP端口:</source>
        <translation>HTTP Port:</translation>
    </message>
    <message>
        <source>HTTPS端口:</source>
        <translation>HTTPS Port:</translation>
    </message>
    <message>
        <source>确认</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>恢复默认值</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
</TS>
