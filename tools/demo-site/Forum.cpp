/*
 * Serves the forum host's three paths. handle sends /plugin.php to a signed login that answers
 * JSON, avatar paths to JPEG member pictures drawn by the shared PictureRenderer, and /member.php
 * to HTML pages that list the demo accounts. All three read users from the shared DemoData, and
 * the login also needs the salt given at construction. md5Hex and loginSign are static and need no
 * Forum instance.
 */
#include "Forum.h"

#include "DemoData.h"
#include "JsonText.h"
#include "PictureRenderer.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <QStringDecoder>

namespace {

// A failed login answers {"msg":0,"data":<message>}. A successful login puts the user's uid in msg
// instead.
DemoReply refusal(const QString& message)
{
    return DemoReply::json(JsonText().add(QStringLiteral("msg"), 0).add(QStringLiteral("data"), message).toJson());
}

// Comparison whose time does not depend on where the texts differ.
bool sameBytes(const QByteArray& a, const QByteArray& b)
{
    // Different lengths return at once. For equal lengths every byte pair is XORed into diff, so
    // the loop always runs to the end.
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a.at(i) ^ b.at(i));
    return diff == 0;
}

// Only the title is escaped here. The body is inserted as given, so callers must escape any text
// they put into it.
QString page(const QString& title, const QString& body)
{
    return QStringLiteral("<!DOCTYPE html>\n<html lang=\"zh-CN\"><head><meta charset=\"utf-8\"><title>") +
           title.toHtmlEscaped() +
           QStringLiteral(" - 岚鹿论坛（演示）</title></head><body style=\"font-family:sans-serif;"
                          "max-width:40em;margin:2em auto\"><h1>") +
           title.toHtmlEscaped() + QStringLiteral("</h1>") + body + QStringLiteral("</body></html>\n");
}

} // namespace

// The salt is kept as Latin-1 bytes, which is the form loginSign appends after the inner hash.
Forum::Forum(DemoData& data, PictureRenderer& pictures, const QString& loginSalt)
    : m_data(data), m_pictures(pictures), m_salt(loginSalt.toLatin1())
{
}

// Any path other than these three gets std::nullopt, leaving the request unanswered by this host.
std::optional<DemoReply> Forum::handle(const DemoRequest& request)
{
    const QString& path = request.path();
    if (path == QLatin1String("/plugin.php"))
        return login(request);
    if (path.startsWith(QLatin1String("/uc_server/data/avatar/")))
        return avatar(path);
    if (path == QLatin1String("/member.php"))
        return memberPage(request);
    return std::nullopt;
}

QByteArray Forum::md5Hex(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex();
}

QByteArray Forum::loginSign(const QByteArray& userName, const QByteArray& password, const QByteArray& timestamp,
                            const QByteArray& salt)
{
    // Example: user "ab", password "cd" and timestamp "123" give md5Hex(md5Hex("abcd123") + salt).
    // Both stages yield lower-case hex text.
    return md5Hex(md5Hex(userName + password + timestamp) + salt);
}

DemoReply Forum::login(const DemoRequest& request) const
{
    // The three fixed parameters are checked first. Any mismatch gives the same parameter error as
    // a malformed request.
    if (request.text(QStringLiteral("id")) != QLatin1String("mirva_game") ||
        request.text(QStringLiteral("game")) != QLatin1String("32gx") ||
        request.text(QStringLiteral("opt")) != QLatin1String("login"))
        return refusal(QStringLiteral("参数错误"));
    const QByteArray userBytes = request.bytes(QStringLiteral("username"));
    const QByteArray passwordBytes = request.bytes(QStringLiteral("password"));
    const QByteArray timestamp = request.bytes(QStringLiteral("timestamp"));
    // The signature is lower-cased because md5Hex yields lower-case digits, so a signature sent in
    // upper case still matches.
    const QByteArray sign = request.bytes(QStringLiteral("sign")).toLower();
    // The timestamp must be 1 to 19 ASCII digits. It is checked only for form and is not compared
    // with any clock.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,19}$"));
    if (userBytes.isEmpty() || passwordBytes.isEmpty() || !digits.match(QString::fromLatin1(timestamp)).hasMatch())
        return refusal(QStringLiteral("参数错误"));
    // The signature covers the bytes exactly as they arrived (code page 936).
    if (!sameBytes(sign, loginSign(userBytes, passwordBytes, timestamp, m_salt)))
        return refusal(QStringLiteral("签名校验失败，请稍后重试"));

    // Decoding happens only after the signature has passed. A name or password that is not valid
    // GBK is treated like an unknown user, so the answer is the same message and does not say
    // which part failed.
    QStringDecoder gbk("GBK");
    const QString userName = gbk.decode(userBytes);
    const bool userOk = !gbk.hasError();
    const QString password = gbk.decode(passwordBytes);
    const DemoUser* user = userOk && !gbk.hasError() ? m_data.userByName(userName) : nullptr;
    // The password is compared as the UTF-8 of both decoded texts, in time that does not depend on
    // where they differ.
    if (!user || !sameBytes(user->password.toUtf8(), password.toUtf8()))
        return refusal(QStringLiteral("用户名或密码错误"));
    // On success the numeric uid goes in msg, e.g. {"msg":5}.
    return DemoReply::json(JsonText().add(QStringLiteral("msg"), user->uid).toJson());
}

DemoReply Forum::avatar(const QString& path)
{
    // The four digit groups join into a nine-digit, zero-padded uid. For example,
    // .../000/00/00/05_avatar_middle.jpg joins to "000000005", which becomes 5. The middle, big or
    // small size word does not change the picture.
    static const QRegularExpression avatarPath(QStringLiteral(
        "^/uc_server/data/avatar/([0-9]{3})/([0-9]{2})/([0-9]{2})/([0-9]{2})_avatar_(middle|big|small)\\.jpg$"));
    const QRegularExpressionMatch m = avatarPath.match(path);
    if (!m.hasMatch())
        return DemoReply::notFound();
    const int uid = QString(m.captured(1) + m.captured(2) + m.captured(3) + m.captured(4)).toInt();
    // An unknown uid answers notFound, the same as a path that does not match.
    const DemoUser* user = m_data.userById(uid);
    return user ? DemoReply::binary(m_pictures.avatarJpeg(*user), "image/jpeg") : DemoReply::notFound();
}

DemoReply Forum::memberPage(const DemoRequest& request) const
{
    const QString mod = request.text(QStringLiteral("mod"));
    // Every page ends with this list of demo users, with each name HTML-escaped.
    QString accounts = QStringLiteral("<p>演示账号（密码见演示站点的说明文件）：</p><ul>");
    for (const DemoUser& user : m_data.users())
        accounts += QStringLiteral("<li>") + user.name.toHtmlEscaped() + QStringLiteral("（uid ") +
                    QString::number(user.uid) + QStringLiteral("）</li>");
    accounts += QStringLiteral("</ul>");
    // Both register.php and register as mod show the registration form, whose button is disabled.
    // A referer parameter is echoed back escaped.
    if (mod == QLatin1String("register.php") || mod == QLatin1String("register")) {
        const QString referer = request.text(QStringLiteral("referer"));
        return DemoReply::html(page(
            QStringLiteral("注册帐号"),
            QStringLiteral("<form onsubmit=\"return false\"><p><label>用户名 <input name=\"username\"></label></p>"
                           "<p><label>密码 <input type=\"password\" name=\"password\"></label></p>"
                           "<p><button disabled>注册</button></p></form>"
                           "<p>这是演示站点，注册功能不可用，请使用下面的演示账号。</p>") +
                accounts +
                (referer.isEmpty() ? QString()
                                   : QStringLiteral("<p>来源：") + referer.toHtmlEscaped() + QStringLiteral("</p>"))));
    }
    // The lost-password page needs mod=logging together with viewlostpw=1. Any other combination
    // falls through to the member-centre page.
    if (mod == QLatin1String("logging") && request.text(QStringLiteral("viewlostpw")) == QLatin1String("1"))
        return DemoReply::html(
            page(QStringLiteral("找回密码"),
                 QStringLiteral("<form onsubmit=\"return false\"><p><label>电子邮箱 <input name=\"email\"></label></p>"
                                "<p><button disabled>发送重置邮件</button></p></form>"
                                "<p>这是演示站点，不会发送邮件。</p>") +
                     accounts));
    return DemoReply::html(page(QStringLiteral("会员中心"), accounts));
}
