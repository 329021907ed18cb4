#pragma once

#include "DemoReply.h"
#include "DemoRequest.h"

#include <QString>

#include <optional>

class DemoData;

// The zone site the program opens in the browser: the home page, the news, guide and video
// indexes and article pages ("<kind>/<page name>.shtml"), the deck sharing page "/special/fx/"
// and "/xueyuan/". Plain UTF-8 HTML.
class ZoneSite
{
public:
    explicit ZoneSite(const DemoData& data) : m_data(data) {}

    std::optional<DemoReply> handle(const DemoRequest& request) const;

private:
    QString home() const;
    QString postIndex(int type) const;
    QString videoIndex() const;
    std::optional<QString> article(const QString& kind, const QString& remark) const;
    QString shareDecks() const;
    QString academy() const;

    const DemoData& m_data;
};
