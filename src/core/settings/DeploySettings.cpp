/*
 * Builds the deployment settings: Defaults supplies built-in values, and LoadFile reads section
 * "Deploy" and replaces a value only when the file's text passes that key's validator. The
 * validators in the anonymous namespace are pure checks on text. After all keys are read, a
 * warning names each key whose text was present but not taken, without showing the text.
 */
#include "DeploySettings.h"

#include "IniFile.h"
#include "LogCategories.h"

#include <QUrl>

#include <algorithm>

namespace {

QString baseUrl(const QString& text, const QString& fallback)
{
    QString value = text.trimmed();
    // Every trailing slash goes, so a value ending in "//" loses both and the stored form never
    // ends with one.
    while (value.endsWith(QLatin1Char('/')))
        value.chop(1);
    const QUrl url(value, QUrl::StrictMode);
    // Only http or https with a host and nothing after it but an optional port; a value with a
    // path, query or fragment keeps the fallback, as does anything StrictMode parsing rejects.
    const bool ok = url.isValid() &&
                    (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")) &&
                    !url.host().isEmpty() && url.path().isEmpty() && !url.hasQuery() && !url.hasFragment();
    return ok ? value : fallback;
}

// The trimmed text when it is exactly `length` characters, each one that `allowed` takes; else
// the fallback.
template <typename Allowed>
QString matching(const QString& text, qsizetype length, Allowed allowed, const QString& fallback)
{
    const QString value = text.trimmed();
    // The length counts UTF-16 units after trimming, and a single non-ASCII character rejects the
    // whole value.
    const bool ok = value.size() == length && std::all_of(value.cbegin(), value.cend(), [&](QChar c) {
                        return c.unicode() < 0x80 && allowed(static_cast<char>(c.unicode()));
                    });
    return ok ? value : fallback;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isLowerHex(char c)
{
    return isDigit(c) || (c >= 'a' && c <= 'f');
}

bool isHex(char c)
{
    return isLowerHex(c) || (c >= 'A' && c <= 'F');
}

bool isPrintable(char c)
{
    // Space (0x20) and DEL are excluded, so a salt can hold no blanks.
    return c >= 0x21 && c <= 0x7e;
}

bool isControl(QChar c)
{
    return c.unicode() < 0x20 || c.unicode() == 0x7f;
}

} // namespace

bool TDeploySettings::UsesDemoUpdateKey() const
{
    // An empty key never counts as the demo key, even if decoding the constant gave nothing.
    return !updatePublicKey.isEmpty() && updatePublicKey == QByteArray::fromBase64(DemoUpdatePublicKey);
}

TDeploySettings TDeploySettings::Defaults()
{
    TDeploySettings d;
    d.contentHost = QStringLiteral("https://api.mirva.cn");
    d.forumHost = QStringLiteral("https://bbs.mirva.cn");
    d.downloadHost = QStringLiteral("https://down.mirva.cn");
    d.zoneSite = QStringLiteral("https://hs.mirva.cn");
    d.portalHome = QStringLiteral("https://www.mirva.cn");
    d.maker = QStringLiteral("岚鹿卡匣制作组");
    d.serial = QStringLiteral("2014031100132");
    d.sign = QStringLiteral("3f9a1c5e7b2d4086a1e3c5f7092b4d6e");
    d.loginSalt = QStringLiteral("Mv7hQ2xLp9Tz4Kc1Rw8Ns3Bd");
    d.legacyPasswordKey = QByteArray::fromHex("5a3c9611e7");
    return d;
}

TDeploySettings TDeploySettings::LoadFile(const QString& fileName)
{
    TDeploySettings d = Defaults();
    TIniFile ini(fileName);
    const QString section = QStringLiteral("Deploy");
    // A value that is there but unusable is named (never shown: some are credentials).
    auto read = [&](const char* key) { return ini.ReadString(section, QLatin1String(key), QString()); };
    auto check = [&](const char* key, bool used) {
        // Blank or missing keys stay silent; only text that was there and got rejected is
        // reported.
        if (!used && !read(key).trimmed().isEmpty())
            qCWarning(lcCore) << "Ignoring" << key << "of" << fileName << "(not a valid value): using the built-in one";
    };

    d.contentHost = baseUrl(read("ContentHost"), d.contentHost);
    d.forumHost = baseUrl(read("ForumHost"), d.forumHost);
    d.downloadHost = baseUrl(read("DownloadHost"), d.downloadHost);
    d.zoneSite = baseUrl(read("ZoneSite"), d.zoneSite);
    d.portalHome = baseUrl(read("PortalHome"), d.portalHome);
    // One short line of printable text; anything else keeps the built-in name.
    const QString maker = read("Maker").trimmed();
    // At most 40 UTF-16 units and no C0 control character or DEL; anything else keeps the built-in
    // maker.
    if (!maker.isEmpty() && maker.size() <= 40 && std::none_of(maker.cbegin(), maker.cend(), isControl))
        d.maker = maker;
    d.serial = matching(read("Serial"), 13, isDigit, d.serial);
    d.sign = matching(read("Sign"), 32, isLowerHex, d.sign);
    d.loginSalt = matching(read("LoginSalt"), 24, isPrintable, d.loginSalt);
    // The fallback is empty rather than the built-in key, so an empty result tells that the file's
    // value was rejected; 10 hex digits of either case become 5 bytes.
    const QString legacy = matching(read("LegacyPasswordKey"), 10, isHex, QString());
    if (!legacy.isEmpty())
        d.legacyPasswordKey = QByteArray::fromHex(legacy.toLatin1());
    const QByteArray key =
        QByteArray::fromBase64(read("UpdatePublicKey").trimmed().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (key.size() == 32)
        d.updatePublicKey = key;
    // Only the exact text "1" enables it; any other text, or none, sets false.
    d.allowPlainLogin = read("AllowPlainLogin").trimmed() == QLatin1String("1");

    // A fresh Defaults() is the yardstick: a key counts as taken when its result differs from the
    // built-in value.
    const TDeploySettings defaults = Defaults();
    check("ContentHost", d.contentHost != defaults.contentHost);
    check("ForumHost", d.forumHost != defaults.forumHost);
    check("DownloadHost", d.downloadHost != defaults.downloadHost);
    check("ZoneSite", d.zoneSite != defaults.zoneSite);
    check("PortalHome", d.portalHome != defaults.portalHome);
    check("Serial", d.serial != defaults.serial);
    check("Sign", d.sign != defaults.sign);
    check("LoginSalt", d.loginSalt != defaults.loginSalt);
    check("LegacyPasswordKey", !legacy.isEmpty());
    check("UpdatePublicKey", key.size() == 32);
    return d;
}
