<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW" sourcelanguage="zh_CN">
<context>
    <name>KyApplicationObserver</name>
    <message>
        <source>中文（简体）</source>
        <translation>中文（簡體）</translation>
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
        <translation>最小化</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>退出</translation>
    </message>
</context>
<context>
    <name>privacyNotice</name>
    <message>
        <source>服务协议和隐私政策</source>
        <translation>服務協議和隱私政策</translation>
    </message>
    <message>
        <source>暂不使用</source>
        <translation>暫不使用</translation>
    </message>
    <message>
        <source>同意 </source>
        <translation>同意 </translation>
    </message>
    <message>
        <source>感谢您信任并使用Vantor！我们非常重视您的隐私保护和个人信息保护，特别提示您阅读并充分理解“服务协议”和“隐私政策”各条款。</source>
        <translation>感謝您信任並使用Vantor！我們非常重視您的隱私保護和個人資訊保護，特別提示您閱讀並充分理解“服務協議”和“隱私政策”各條款。</translation>
    </message>
    <message>
        <source>我们会严格按照法律规定存储和使用您的个人信息，未经您同意，我们不会提供给任何第三方进行使用。我们会采用业界领先的安全措施保护您的个人信息安全。 您可以阅读</source>
        <translation>我們會嚴格按照法律規定儲存和使用您的個人資訊，未經您同意，我們不會提供給任何第三方進行使用。我們會採用業界領先的安全措施保護您的個人資訊安全。 您可以閱讀</translation>
    </message>
    <message>
        <source>《服务协议》</source>
        <translation>《服務協議》</translation>
    </message>
    <message>
        <source>和</source>
        <translation>和</translation>
    </message>
    <message>
        <source>《隐私政策》</source>
        <translation>《隱私政策》</translation>
    </message>
    <message>
        <source>了解详细信息。如您同意，请点击“同意”开始接受我们的服务。</source>
        <translation>瞭解詳細資訊。如您同意，請點選“同意”開始接受我們的服務。</translation>
    </message>
</context>
</TS>
