/*
 * Serves the update channel: a version answer signed once at construction and the archive bytes.
 * Each request gets the same two byte arrays back.
 */
#include "DownloadHost.h"

#include "UpdateSigner.h"

// The signed answer is computed here, once, so the signer is not used again per request.
DownloadHost::DownloadHost(const QByteArray& archive, const QByteArray& versionText, const UpdateSigner& signer)
    : m_archive(archive), m_answer(signer.versionAnswer(archive, versionText))
{
}

std::optional<DemoReply> DownloadHost::handle(const DemoRequest& request) const
{
    // Paths must match exactly; the query string plays no part.
    if (request.path() == QLatin1String("/down/hs/getver.php"))
        return DemoReply::json(m_answer);
    if (request.path() == QLatin1String("/down/hs/mirvahs.zip"))
        return DemoReply::binary(m_archive, "application/zip");
    return std::nullopt;
}
