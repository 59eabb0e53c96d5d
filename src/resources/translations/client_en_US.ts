<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>KyApplicationObserver</name>
    <message>
        <source>中文（简体）</source>
        <translation>中文（简体）</translation>
    </message>
    <message>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <source>中文（繁體）</source>
        <translation>中文（繁體）</translation>
    </message>
    <message>
        <source>最小化</source>
        <translation>Min</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Exit</translation>
    </message>
</context>
<context>
    <name>privacyNotice</name>
    <message>
        <source>服务协议和隐私政策</source>
        <translation>Service Agreement and Privacy Policy</translation>
    </message>
    <message>
        <source>暂不使用</source>
        <translation>Not Now</translation>
    </message>
    <message>
        <source>同意 </source>
        <translation> Agree</translation>
    </message>
    <message>
        <source>感谢您信任并使用Vantor！我们非常重视您的隐私保护和个人信息保护，特别提示您阅读并充分理解“服务协议”和“隐私政策”各条款。</source>
        <translation>Thank you for trusting and using Vantor Meeting! We take your privacy and personal information seriously. Please be sure that you read and fully understand our Service Agreement and Privacy Policy.</translation>
    </message>
    <message>
        <source>我们会严格按照法律规定存储和使用您的个人信息，未经您同意，我们不会提供给任何第三方进行使用。我们会采用业界领先的安全措施保护您的个人信息安全。 您可以阅读</source>
        <translation>We will store and use your personal information in strict accordance with the laws, and we will not give it to any third party for use without your consent. </translation>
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
        <source>了解详细信息。如您同意，请点击“同意”开始接受我们的服务。</source>
        <translation> for more information and click Agree to start using our services.</translation>
    </message>
</context>
</TS>
