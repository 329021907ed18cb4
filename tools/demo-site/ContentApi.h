#pragma once

#include "DemoReply.h"
#include "DemoRequest.h"

#include <QByteArray>
#include <QSet>
#include <QString>

#include <optional>

class DemoData;
struct DemoDeck;
struct DemoPost;
struct DemoVideo;
class PictureRenderer;

// The content host: the JSON endpoints under "/hs/api/", the card pictures under
// "/assets/hs/img/card/" and the slide and thumbnail pictures the records point to.
class ContentApi
{
public:
    ContentApi(DemoData& data, PictureRenderer& pictures, const QString& serial, const QString& sign);

    // Absolute URLs in records ("thumb", "img", "link") start with this.
    void setBaseUrl(const QString& baseUrl) { m_baseUrl = baseUrl; }

    // The answer, or nothing when the path is not served here.
    std::optional<DemoReply> handle(const DemoRequest& request);

    static constexpr int DefaultPageSize = 10;

private:
    bool credentialsOk(const DemoRequest& request) const;

    DemoReply classList() const;
    DemoReply deckList(const DemoRequest& request);
    DemoReply collectionList(const DemoRequest& request);
    DemoReply collect(const DemoRequest& request);
    DemoReply postList(const DemoRequest& request);
    DemoReply videoList(const DemoRequest& request);
    DemoReply slideList(const DemoRequest& request);
    DemoReply search(const DemoRequest& request);
    DemoReply picture(const QString& path);

    QByteArray deckRecord(const DemoDeck& deck, bool withCollectCount, const QSet<QString>& leaveOut) const;
    QByteArray postRecord(const DemoPost& post, const QSet<QString>& leaveOut) const;
    QByteArray videoRecord(const DemoVideo& video, const QSet<QString>& leaveOut) const;
    QByteArray thumbUrl(const DemoVideo& video) const;

    DemoData& m_data;
    PictureRenderer& m_pictures;
    QString m_serial;
    QString m_sign;
    QString m_baseUrl;
};
