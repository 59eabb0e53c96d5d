<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>AIVideoSetting</name>
    <message>
        <source>虚拟背景</source>
        <translation>Virtual background</translation>
    </message>
    <message>
        <source>美颜</source>
        <translation>Beauty</translation>
    </message>
    <message>
        <source>滤镜</source>
        <translation>Filters</translation>
    </message>
    <message>
        <source>视频镜像</source>
        <translation>Video Mirroring</translation>
    </message>
    <message>
        <source>我看自己</source>
        <translation>Local Display</translation>
    </message>
    <message>
        <source>他人看我</source>
        <translation>Far-end Display</translation>
    </message>
    <message>
        <source>该会议不支持虚拟背景</source>
        <translation>The meeting does not support virtual backgrounds.</translation>
    </message>
    <message>
        <source>删除图片</source>
        <translation>Delete picture</translation>
    </message>
    <message>
        <source>背景图片删除后需重新上传，确定删除此图片？</source>
        <translation>Delete this image?</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>上传16:9比例图片效果最佳</source>
        <translation>Upload a picture with a ratio of 16:9, the effect will be better</translation>
    </message>
    <message>
        <source>添加失败，图片最小支持160*160</source>
        <translation>Failed to add, the minimum size of the image is 160 * 160</translation>
    </message>
    <message>
        <source>图片尺寸大于10M</source>
        <translation>Picture size greater than 10M</translation>
    </message>
    <message>
        <source>添加失败，文件可能已经损坏或编码格式暂不支持</source>
        <translation>Failed to add. The file may be damaged or the encoding format is not supported</translation>
    </message>
    <message>
        <source>允许访问您的摄像头</source>
        <translation>Allow Camera Access</translation>
    </message>
    <message>
        <source>当您入会前预览本地画面，在会议中开启摄像头，使用虚拟背景、美颜时，需要开启视频权限；如果您未授权视频权限，则无法使用上述功能</source>
        <translation>When previewing your local images, turning on the camera, using virtual backgrounds or beauty filters, you need to allow the app to access your camera. Otherwise, you will not be able to use these functions.</translation>
    </message>
    <message>
        <source>前往设置</source>
        <translation>To Set</translation>
    </message>
</context>
<context>
    <name>FaceOptionsDialog</name>
    <message>
        <source>人脸识别</source>
        <translation>Face Recognition</translation>
    </message>
    <message>
        <source>广播本地电子铭牌</source>
        <translation>Broadcast Electronic Nameplate</translation>
    </message>
    <message>
        <source>显示远端人脸信息</source>
        <translation>Display face information</translation>
    </message>
    <message>
        <source>铭牌模式</source>
        <translation>Nameplate mode</translation>
    </message>
    <message>
        <source>扫描框模式</source>
        <translation>Scan box mode</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>Confirm</translation>
    </message>
</context>
<context>
    <name>KyAICaptionMenu</name>
    <message>
        <source>我说的语言</source>
        <translation>My Language</translation>
    </message>
    <message>
        <source>简体中文</source>
        <translation>Chinese</translation>
    </message>
    <message>
        <source>字幕显示的语言</source>
        <translation>Subtitle Language</translation>
    </message>
    <message>
        <source>中英双语</source>
        <translation>Chinese and English</translation>
    </message>
</context>
<context>
    <name>KyAIVideoManager</name>
    <message>
        <source>Images (*.png *.jpg *.jpeg)</source>
        <translation>Images (*.png *.jpg *.jpeg)</translation>
    </message>
</context>
<context>
    <name>TranslatePassView</name>
    <message>
        <source>英语</source>
        <translation>EN</translation>
    </message>
    <message>
        <source>中文</source>
        <translation>CN</translation>
    </message>
</context>
<context>
    <name>TranslationDialog</name>
    <message>
        <source>同声传译</source>
        <translation>Interpretation</translation>
    </message>
    <message>
        <source>请选择翻译语言通道</source>
        <translation>Please select a translation language channel</translation>
    </message>
    <message>
        <source>关闭翻译通道</source>
        <translation>Close the translation channel</translation>
    </message>
    <message>
        <source>关闭原音</source>
        <translation>Turn off original sound</translation>
    </message>
    <message>
        <source>开启原音</source>
        <translation>Turn on original sound</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>Confirm</translation>
    </message>
</context>
<context>
    <name>TranslatorDialog</name>
    <message>
        <source>同声传译</source>
        <translation>Interpretation</translation>
    </message>
    <message>
        <source>管理员已经指定您为传译员</source>
        <translation>The administrator has designated you as an interpreter</translation>
    </message>
    <message>
        <source>确认</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>英语</source>
        <translation>EN</translation>
    </message>
    <message>
        <source>中文</source>
        <translation>CN</translation>
    </message>
</context>
<context>
    <name>VirtualBackgroundItem</name>
    <message>
        <source>背景虚化</source>
        <translation>Blur</translation>
    </message>
    <message>
        <source>添加图片</source>
        <translation>Add picture</translation>
    </message>
</context>
</TS>
