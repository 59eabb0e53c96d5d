#pragma once

#include <QByteArray>
#include <QVector>

// The call's statistics as the client keeps them: an owning copy of the SDK's statistics table, whose texts are
// valid only until the SDK's next answer. Texts keep the SDK's bytes; readers decode them.
struct KyAudioStreamRecord
{
    QByteArray codec;
    QByteArray name;
    int32_t bitrate = 0;
};

struct KyVideoStreamRecord
{
    QByteArray codec;
    QByteArray name;
    int32_t bitrate = 0;
    int32_t frameRate = 0;
    QByteArray resolution;
};

struct KyStreamGroupRecord
{
    QVector<KyAudioStreamRecord> audioRx;
    QVector<KyAudioStreamRecord> audioTx;
    QVector<KyVideoStreamRecord> videoRx;
    QVector<KyVideoStreamRecord> videoTx;
};

struct KyStatisticsRecord
{
    KyStreamGroupRecord people;
    KyStreamGroupRecord content;
    int32_t rtt = 0;
    int32_t rxBandwidth = 0;
    int32_t rxJitter = 0;
    int32_t rxLoss = 0;
    int32_t txBandwidth = 0;
    int32_t txJitter = 0;
    int32_t txLoss = 0;
    QByteArray encryptAlgorithm;
};
