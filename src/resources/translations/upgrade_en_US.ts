<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>AboutDialog</name>
    <message>
        <source>关于</source>
        <translation>About</translation>
    </message>
    <message>
        <source>版本: </source>
        <translation>Version: </translation>
    </message>
    <message>
        <source>检测升级</source>
        <translation>Check for Updates</translation>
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
        <source>《隐私协议》</source>
        <translation>Privacy Policy</translation>
    </message>
    <message>
        <source>企业名称</source>
        <translation>Enterprise name</translation>
    </message>
    <message>
        <source>版本号</source>
        <translation>version number </translation>
    </message>
    <message>
        <source>检测升级中</source>
        <translation>Checking for updates</translation>
    </message>
    <message>
        <source>下载中: </source>
        <translation>Downloading: </translation>
    </message>
</context>
<context>
    <name>AboutRules</name>
    <message>
        <source>Copyright © 2026 万拓科技有限公司 保留所有权利</source>
        <translation>Copyright © 2026 Vantor Technology Co., Ltd. All rights reserved.</translation>
    </message>
</context>
<context>
    <name>DialogContext</name>
    <message>
        <source>检测升级失败</source>
        <translation>Upgrade check failed</translation>
    </message>
    <message>
        <source>已经是最新版本</source>
        <translation>It is already the latest version</translation>
    </message>
    <message>
        <source>升级安装完成，请重启客户端，点击确认将退出客户端</source>
        <translation>After the upgrade installation is completed, please restart the client. Click OK to exit the client</translation>
    </message>
    <message>
        <source>升级安装失败</source>
        <translation>Upgrade installation failed</translation>
    </message>
</context>
<context>
    <name>QuitHintDialog</name>
    <message>
        <source>确认</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>UpgradeDialog</name>
    <message>
        <source>检查升级</source>
        <translation>Check upgrades</translation>
    </message>
    <message>
        <source>检测到新版本</source>
        <translation>New version detected</translation>
    </message>
    <message>
        <source>版本号</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>稍后提示</source>
        <translation>Prompt later</translation>
    </message>
    <message>
        <source>立即更新</source>
        <translation>Update immediately</translation>
    </message>
    <message>
        <source>版本号：</source>
        <translation>Software Version:</translation>
    </message>
    <message>
        <source>您的应用已是新版本</source>
        <translation>Your app is already a new version</translation>
    </message>
    <message>
        <source>知道了</source>
        <translation>Ignore</translation>
    </message>
    <message>
        <source>您当前版本过低，请安装新版本</source>
        <translation>Your version is too old, please install the new version</translation>
    </message>
    <message>
        <source>下载中...</source>
        <translation>downloading...</translation>
    </message>
    <message>
        <source>下载完成</source>
        <translation>download completed</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>下载失败</source>
        <translation>Download Failed</translation>
    </message>
    <message>
        <source>重试</source>
        <translation>Retry</translation>
    </message>
</context>
<context>
    <name>upgrade_detail_dialog</name>
    <message>
        <source>检查升级</source>
        <translation>Check upgrades</translation>
    </message>
    <message>
        <source>新版本</source>
        <translation>New version</translation>
    </message>
    <message>
        <source>版本号</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>稍后提示</source>
        <translation>Prompt later</translation>
    </message>
    <message>
        <source>立即更新</source>
        <translation>Update immediately</translation>
    </message>
    <message>
        <source>版本号:</source>
        <translation>version number:</translation>
    </message>
    <message>
        <source>下载中...</source>
        <translation>downloading...</translation>
    </message>
    <message>
        <source>下载完成</source>
        <translation>download completed</translation>
    </message>
    <message>
        <source>下载失败</source>
        <translation>download failed</translation>
    </message>
    <message>
        <source>重试</source>
        <translation>Retry</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>Confirm</translation>
    </message>
</context>
</TS>
