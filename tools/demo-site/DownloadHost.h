#pragma once

#include "DemoReply.h"
#include "DemoRequest.h"

#include <QByteArray>

#include <optional>

class UpdateSigner;

// The download host: the signed version answer "/down/hs/getver.php" and the update archive
// "/down/hs/mirvahs.zip".
class DownloadHost
{
public:
    // 'versionText' is written as the JSON number of "ver" and enters the signature as it stands.
    DownloadHost(const QByteArray& archive, const QByteArray& versionText, const UpdateSigner& signer);

    std::optional<DemoReply> handle(const DemoRequest& request) const;

    const QByteArray& versionAnswer() const { return m_answer; }

private:
    QByteArray m_archive;
    QByteArray m_answer;
};
