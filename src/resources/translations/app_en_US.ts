<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>ErrorCodeHelper</name>
    <message>
        <source>无法连接服务器，请稍后重试</source>
        <translation>Unable to connect to server. Please try again later</translation>
    </message>
    <message>
        <source>无效的号码，请重新输入</source>
        <translation>Invalid number, please enter again</translation>
    </message>
    <message>
        <source>已在其他终端处理</source>
        <translation>Processed at another device</translation>
    </message>
    <message>
        <source>手机号尚未注册</source>
        <translation>The number has not been registered.</translation>
    </message>
    <message>
        <source>您的操作过于频繁，请24小时后再试</source>
        <translation>Your operation is too frequent, please try again in 24 hours</translation>
    </message>
    <message>
        <source>注册不成功，不支持使用该号段或用户名包含敏感信息</source>
        <translation>注册不成功，不支持使用该号段或用户名包含敏感信息</translation>
    </message>
    <message>
        <source>用户名或密码不正确</source>
        <translation>Incorrect username or password</translation>
    </message>
    <message>
        <source>您的账号已被限制登录，请拨打售后服务电话400-606-0216</source>
        <translation>Your account is restricted from signing in. Please call the after-sales service at 400-606-0216</translation>
    </message>
    <message>
        <source>手机号码格式错误</source>
        <translation>Wrong format of phone number</translation>
    </message>
    <message>
        <source>手机号已注册</source>
        <translation>手机号已注册</translation>
    </message>
    <message>
        <source>验证码不正确，请重新输入</source>
        <translation>wrong verification Code</translation>
    </message>
    <message>
        <source>申请验证码过于频繁，请稍后再申请</source>
        <translation>申请验证码过于频繁，请稍后再申请</translation>
    </message>
    <message>
        <source>无法使用该用户名，请重新输入</source>
        <translation>This user name is unavailable, please re-enter</translation>
    </message>
    <message>
        <source>您登录失败过于频繁，请30分钟后再试</source>
        <translation>您登录失败过于频繁，请30分钟后再试</translation>
    </message>
    <message>
        <source>邮箱不存在</source>
        <translation>mail isn't exist</translation>
    </message>
    <message>
        <source>您的操作过于频繁，请30分钟后再试</source>
        <translation>您的操作过于频繁，请30分钟后再试</translation>
    </message>
    <message>
        <source>密码输入错误次数过多，请30分钟后再试</source>
        <translation>密码输入错误次数过多，请30分钟后再试</translation>
    </message>
    <message>
        <source>账号已停用，如需恢复请联系管理员！</source>
        <translation>The account has been disabled. For recovery, please contact the administrator!</translation>
    </message>
</context>
</TS>
