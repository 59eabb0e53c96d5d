<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>EditUserHeadWidget</name>
    <message>
        <source>预览</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>仅支持jpg/jpeg/png格式的图片</source>
        <translation>仅支持jpg/jpeg/png格式的图片</translation>
    </message>
    <message>
        <source>重新上传</source>
        <translation>Re-upload</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Images (*.png *.xpm *.bmp *.jpg *.jpeg)</source>
        <translation>Images (*.png *.xpm *.bmp *.jpg *.jpeg)</translation>
    </message>
</context>
<context>
    <name>KickoutDialog</name>
    <message>
        <source>下线通知</source>
        <translation>Logout notification</translation>
    </message>
    <message>
        <source>重新登录</source>
        <translation>Re-login</translation>
    </message>
    <message>
        <source>确认</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>网络异常，请稍后重试</source>
        <translation>网络异常，请稍后重试</translation>
    </message>
    <message>
        <source>您的账号在另一地点登录，您被迫下线，如果这不是您本人的操作，那么您的密码很可能已经泄露，建议您修改密码。</source>
        <translation>Your account is logged in from another device, and you are forced to logout. If this is not your own operation, your password may have been leaked. It is suggested that you change your password.</translation>
    </message>
    <message>
        <source>您的登录认证已经失效，请重新登录</source>
        <translation>Your login authentication has expired. Please login again</translation>
    </message>
</context>
<context>
    <name>LoginMenu</name>
    <message>
        <source>关于</source>
        <translation>About</translation>
    </message>
    <message>
        <source>设置服务器</source>
        <translation>Setup server</translation>
    </message>
    <message>
        <source>设置代理</source>
        <translation>Setup Proxy</translation>
    </message>
</context>
<context>
    <name>LoginWindow</name>
    <message>
        <source>登录</source>
        <translation>Login</translation>
    </message>
    <message>
        <source>密码</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>账号/邮箱</source>
        <translation>Account or email</translation>
    </message>
    <message>
        <source>手机号/邮箱</source>
        <translation>Phone or email</translation>
    </message>
    <message>
        <source>域名</source>
        <translation>Domain name</translation>
    </message>
    <message>
        <source>请输入您的手机号</source>
        <translation>Input your phone number</translation>
    </message>
    <message>
        <source>请输入验证码</source>
        <translation>Input</translation>
    </message>
    <message>
        <source>输入终端号/云会议号</source>
        <translation>Enter Terminal ID / Meeting ID</translation>
    </message>
    <message>
        <source>会议中显示的名字</source>
        <translation>Display Name</translation>
    </message>
    <message>
        <source>输入验证码</source>
        <translation>Input</translation>
    </message>
    <message>
        <source>输入密码</source>
        <translation>输入密码</translation>
    </message>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>账号密码登录</source>
        <translation>Account password</translation>
    </message>
    <message>
        <source>手机验证码登录</source>
        <translation>Verification code</translation>
    </message>
    <message>
        <source>忘记了？</source>
        <translation>Forgot?</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>账户或密码错误，或超时</source>
        <translation>Invalid user name or password.</translation>
    </message>
    <message>
        <source>记住密码</source>
        <translation>Remember me</translation>
    </message>
    <message>
        <source>自动登录</source>
        <translation>Auto login</translation>
    </message>
    <message>
        <source>验证码错误</source>
        <translation>Verification code error</translation>
    </message>
    <message>
        <source>注册</source>
        <translation>Regist</translation>
    </message>
    <message>
        <source>我已阅读并同意</source>
        <translation>I have read and agree</translation>
    </message>
    <message>
        <source>《个人隐私政策》</source>
        <translation>《个人隐私政策》</translation>
    </message>
    <message>
        <source>已支持</source>
        <translation>已支持</translation>
    </message>
    <message>
        <source>其他账号登录</source>
        <translation>Login with SSO</translation>
    </message>
    <message>
        <source>加入会议 </source>
        <translation>Join</translation>
    </message>
    <message>
        <source> 加入会议</source>
        <translation>Join The Meeting</translation>
    </message>
    <message>
        <source>入会时关闭摄像头</source>
        <translation>Turn off my video</translation>
    </message>
    <message>
        <source>入会时静音</source>
        <translation>Audio mute</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>注册账号</source>
        <translation>Register</translation>
    </message>
    <message>
        <source>登录中.....</source>
        <translation>Login…</translation>
    </message>
    <message>
        <source>手机号找回密码</source>
        <translation>Retrieve by Mobile</translation>
    </message>
    <message>
        <source>邮箱找回密码</source>
        <translation>Retrieve by E-mail</translation>
    </message>
    <message>
        <source>下一步</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>找回密码</source>
        <translation>Forget Password</translation>
    </message>
    <message>
        <source>CheckBox</source>
        <translation>CheckBox</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>双重验证</source>
        <translation>双重验证</translation>
    </message>
    <message>
        <source>忘记密码</source>
        <translation>忘记密码</translation>
    </message>
    <message>
        <source>如果忘记密码请点击“忘记了”找回密码</source>
        <translation>The username or password is incorrect. If you forget the password, please find password in the login window.</translation>
    </message>
    <message>
        <source>管理员提高了密码的安全强度，输入密码后，才能登录</source>
        <translation>管理员提高了密码的安全强度，输入密码后，才能登录</translation>
    </message>
    <message>
        <source>验证码</source>
        <translation>Verify</translation>
    </message>
    <message>
        <source>获取验证码</source>
        <translation>获取验证码</translation>
    </message>
    <message>
        <source>验证码无效</source>
        <translation>验证码无效</translation>
    </message>
    <message>
        <source>管理员提高了密码的安全强度，输入手机验证，才能登录</source>
        <translation>管理员提高了密码的安全强度，输入手机验证，才能登录</translation>
    </message>
    <message>
        <source>设置个人信息</source>
        <translation>设置个人信息</translation>
    </message>
    <message>
        <source>发送验证码</source>
        <translation>Send</translation>
    </message>
    <message>
        <source>中国</source>
        <translation>China</translation>
    </message>
    <message>
        <source>不支持输入表情和特殊符号</source>
        <translation>Emoji and special symbols are not supported</translation>
    </message>
    <message>
        <source>服务器地址输入非法，请输入有效的地址或IP</source>
        <translation>Invalid server address, host address or IP is needed</translation>
    </message>
    <message>
        <source>externalId参数错误，请检查参数是否正确！</source>
        <translation>externalId参数错误，请检查参数是否正确！</translation>
    </message>
    <message>
        <source>用户名或密码不正确</source>
        <translation>Incorrect username or password</translation>
    </message>
    <message>
        <source>您的登录认证已经失效，请重新登录</source>
        <translation>Your login authentication has expired. Please login again</translation>
    </message>
    <message>
        <source>无法连接服务器，请稍后重试</source>
        <translation>Unable to connect to server. Please try again &lt;br/&gt; later</translation>
    </message>
    <message>
        <source>登录超时，请检查您的网络或者本机防火墙配置</source>
        <translation>Login timeout, please check your network or local firewall configuration</translation>
    </message>
    <message>
        <source>邮箱号找回密码</source>
        <translation>Retrieve by E-mail</translation>
    </message>
    <message>
        <source>请输入您的邮箱号</source>
        <translation>Please enter your email</translation>
    </message>
    <message>
        <source>手机号输入有误，请检查后重新输入</source>
        <translation>Wrong phone number, please re-enter</translation>
    </message>
    <message>
        <source>请输入邮箱</source>
        <translation>Please enter your email</translation>
    </message>
    <message>
        <source>邮箱格式错误</source>
        <translation>Email format error</translation>
    </message>
    <message>
        <source>已向 %1 发送验证码短信</source>
        <translation>Sent SMS code to %1 </translation>
    </message>
    <message>
        <source>已向 %1 发送验证码信息</source>
        <translation>Sent SMS code to %1.</translation>
    </message>
    <message>
        <source>8-16位数字、大小写字母和字符组成</source>
        <translation>8-16 digits, uppercase and lowercase letters, and characters</translation>
    </message>
    <message>
        <source>密码由8~16位数字、大小写字母组成</source>
        <translation>8-16 digits, uppercase and lowercase letters, and characters</translation>
    </message>
    <message>
        <source>验证码不正确，请检查后重新输入</source>
        <translation>The verification code is incorrect, please re-enter it.</translation>
    </message>
    <message>
        <source>已向%1发送验证码短信</source>
        <translation>Sent SMS code to %1</translation>
    </message>
    <message>
        <source>s后重新发送</source>
        <translation>s Resend</translation>
    </message>
    <message>
        <source>重新发送</source>
        <translation>Resent</translation>
    </message>
    <message>
        <source>请输入您的名称</source>
        <translation>Please enter your name</translation>
    </message>
    <message>
        <source>密码由8-16位数字、大小写字母组成</source>
        <translation>Password must include case letters and numbers.</translation>
    </message>
    <message>
        <source>请输入您的企业邮箱</source>
        <translation>Please enter your corporate email address</translation>
    </message>
    <message>
        <source>发送</source>
        <translation>send</translation>
    </message>
    <message>
        <source>邮件格式错误</source>
        <translation>Email format error</translation>
    </message>
    <message>
        <source>请输入用户名</source>
        <translation>请输入用户名</translation>
    </message>
    <message>
        <source>密码由8～16位数字、大小写字母组成</source>
        <translation>密码由8～16位数字、大小写字母组成</translation>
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
        <source>《隐私政策》</source>
        <translation>Privacy Policy</translation>
    </message>
    <message>
        <source>秒后可重新发送</source>
        <translation>S Resend</translation>
    </message>
    <message>
        <source>手机号输入有误，请重新输入</source>
        <translation>The mobile phone number is entered incorrectly. Please re-enter it</translation>
    </message>
    <message>
        <source>验证码已发送</source>
        <translation>Verification code sent successfully</translation>
    </message>
    <message>
        <source>请输入密码</source>
        <translation>请输入密码</translation>
    </message>
</context>
<context>
    <name>PassWordDialog</name>
    <message>
        <source>修改密码</source>
        <translation>Modify Password</translation>
    </message>
    <message>
        <source>当前密码</source>
        <translation>Old password</translation>
    </message>
    <message>
        <source>密码输入有误，请重新输入</source>
        <translation>Wrong password. Please retry.</translation>
    </message>
    <message>
        <source>请输入当前密码</source>
        <translation>Please input old password</translation>
    </message>
    <message>
        <source>新密码</source>
        <translation>New Password</translation>
    </message>
    <message>
        <source>密码由8-16位数字、大小写字母和字符组成</source>
        <translation>密码由8-16位数字、大小写字母和字符组成</translation>
    </message>
    <message>
        <source>确认新密码</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>两次输入不一致，请检查后重新输入</source>
        <translation>Two passwords do not match, Please re-enter</translation>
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
        <source>密码由8-16位数字、大小写字母组成</source>
        <translation>密码由8-16位数字、大小写字母组成</translation>
    </message>
    <message>
        <source>您修改的密码与上次相同，请重新输入修改的密码</source>
        <translation>The password you changed is same as last time, please re-enter password</translation>
    </message>
</context>
<context>
    <name>RePasswordDialog</name>
    <message>
        <source>重置密码</source>
        <translation>Reset Password</translation>
    </message>
    <message>
        <source>管理员提高了密码的安全强度，重置密码后，才能登录</source>
        <translation>Your organization password policy has been changed, you can only login after resetting the password</translation>
    </message>
    <message>
        <source>新密码</source>
        <translation>New Password</translation>
    </message>
    <message>
        <source>密码必须:</source>
        <translation>Password need:</translation>
    </message>
    <message>
        <source>• 至少为8个字符，最长不超过16个字符</source>
        <translation>At least 8 characters and no more than 16 characters</translation>
    </message>
    <message>
        <source>• 包含数字、大小写字母和符号</source>
        <translation>Contains numbers, uppercase and lowercase letters, and symbols</translation>
    </message>
    <message>
        <source>确认密码</source>
        <translation>Confirm password</translation>
    </message>
    <message>
        <source>两次密码不一致，请检查后重新输入</source>
        <translation>Two passwords do not match,Please re_enter</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>确认</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>• 包含数字、大小写字母</source>
        <translation>Contains numbers, uppercase and lowercase letters</translation>
    </message>
    <message>
        <source>请修改初始密码</source>
        <translation>Please change your initial password.</translation>
    </message>
    <message>
        <source>您修改的密码与上次相同，请重新输入修改的密码</source>
        <translation>The password you changed is same as last time, please re-enter password</translation>
    </message>
    <message>
        <source>密码必须由8-16位数字、大小写字母和字符组成</source>
        <translation>Password must consist of 8-16 digits, uppercase and lowercase letters, and characters</translation>
    </message>
    <message>
        <source>密码必须由8~16位数字、大小写字母组成</source>
        <translation>Password must consist of 8-16 digits, uppercase and lowercase letters.</translation>
    </message>
</context>
<context>
    <name>RegisterWithPhone</name>
    <message>
        <source>发送验证码</source>
        <translation>Send</translation>
    </message>
    <message>
        <source>s后重新发送</source>
        <translation>s Resend</translation>
    </message>
    <message>
        <source>请输入正确的手机号码</source>
        <translation>Please enter the correct mobile phone number</translation>
    </message>
    <message>
        <source>点击验证即表示同意</source>
        <translation>Click Verify agree</translation>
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
        <source>《隐私政策》</source>
        <translation>Privacy Policy</translation>
    </message>
    <message>
        <source>验证手机号码</source>
        <translation>Verify phone number</translation>
    </message>
    <message>
        <source>验证码</source>
        <translation>Verify</translation>
    </message>
    <message>
        <source>验证</source>
        <translation>Verify</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>输入手机号</source>
        <translation>Input your phone number</translation>
    </message>
    <message>
        <source>输入验证码</source>
        <translation>Input</translation>
    </message>
    <message>
        <source>已有账号，</source>
        <translation>Have account?</translation>
    </message>
    <message>
        <source>登录入会</source>
        <translation>Login &amp; join meeting</translation>
    </message>
</context>
<context>
    <name>SimPlePasswordDialog</name>
    <message>
        <source>修改密码</source>
        <translation>Modify Password</translation>
    </message>
    <message>
        <source>当前密码</source>
        <translation>Old password</translation>
    </message>
    <message>
        <source>密码输入有误，请重新输入</source>
        <translation>Wrong password. Please retry</translation>
    </message>
    <message>
        <source>请输入当前密码</source>
        <translation>Please input old password</translation>
    </message>
    <message>
        <source>新密码</source>
        <translation>New Password</translation>
    </message>
    <message>
        <source>8-16位数字、大小写字母和字符组成</source>
        <translation>8-16 digits, uppercase and lowercase letters, and characters</translation>
    </message>
    <message>
        <source>密码由8~16位数字、大小写字母组成</source>
        <translation>8-16 digits, uppercase and lowercase letters, and characters</translation>
    </message>
    <message>
        <source>确认新密码</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>两次输入不一致，请检查后重新输入</source>
        <translation>Two passwords do not match, Please re-enter</translation>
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
        <source>密码由8-16位数字、大小写字母组成</source>
        <translation>8-16 digits, uppercase and lowercase letters, and characters</translation>
    </message>
    <message>
        <source>您修改的密码与上次相同，请重新输入修改的密码</source>
        <translation>The password you changed is same as last time, please re-enter password</translation>
    </message>
</context>
<context>
    <name>ThirdLoginWindow</name>
    <message>
        <source>其他账号登录</source>
        <translation>Login with SSO</translation>
    </message>
    <message>
        <source>第三方登录</source>
        <translation>Use certification authorit to login</translation>
    </message>
    <message>
        <source>SSO登录</source>
        <translation>SSO Login</translation>
    </message>
    <message>
        <source>请选择认证机构</source>
        <translation>Authentication Company</translation>
    </message>
    <message>
        <source>使用SSO登录</source>
        <translation>SSO Login</translation>
    </message>
    <message>
        <source>搜索企业域名</source>
        <translation>Search company domain name</translation>
    </message>
    <message>
        <source>企业的域名</source>
        <translation>Company domain name</translation>
    </message>
    <message>
        <source>请输入您企业的电子邮件</source>
        <translation>Please enter your business email address</translation>
    </message>
    <message>
        <source>企业域名不存在，请重新输入</source>
        <translation>Invalid domain name, please try again</translation>
    </message>
    <message>
        <source>未找到匹配域名</source>
        <translation>Domain name not found</translation>
    </message>
    <message>
        <source>使用认证机构登录</source>
        <translation>Use certification authorit to login</translation>
    </message>
    <message>
        <source>记住企业域名</source>
        <translation>Remember this</translation>
    </message>
    <message>
        <source>查找我的企业域名</source>
        <translation>Go search</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>继续</source>
        <translation>Continue</translation>
    </message>
</context>
<context>
    <name>joinmeetingwithurl</name>
    <message>
        <source>加入会议</source>
        <translation>Join meeting</translation>
    </message>
    <message>
        <source>输入终端号/会议号</source>
        <translation>Enter Terminal ID / Meeting ID</translation>
    </message>
    <message>
        <source>会议中显示的名字</source>
        <translation>Display Name</translation>
    </message>
    <message>
        <source>入会时关闭摄像头</source>
        <translation>Turn off my video</translation>
    </message>
    <message>
        <source>入会时静音</source>
        <translation>Audio mute</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>注册账号</source>
        <translation>Register</translation>
    </message>
</context>
</TS>
