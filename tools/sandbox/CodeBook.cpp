/*
 * Hands out one-time verification codes and checks them against an in-memory table. issue() stores
 * a code with its expiry time and a zero try count under the joined phone and purpose. use() looks
 * up that same key, and every outcome but an early wrong try leaves no entry behind.
 */
#include "CodeBook.h"
#include "Clock.h"
#include "SandboxLog.h"
#include "SecretMatch.h"

#include <QRandomGenerator>

namespace {

constexpr int kMaxWrongTries = 5;

QString slot(const QString &phone, const QString &purpose)
{
    return phone + QLatin1Char('/') + purpose;
}

} // namespace

CodeBook::CodeBook(const QString &fixedCode, qint64 validSeconds)
    : m_fixedCode(fixedCode)
    , m_validMs(validSeconds * 1000)
{
}

void CodeBook::issue(const QString &phone, const QString &purpose)
{
    // bounded() excludes its upper end, so random codes run from 100000 to 999999 and never start
    // with a zero.
    const QString code = m_fixedCode.isEmpty()
        ? QString::number(QRandomGenerator::system()->bounded(100000, 1000000))
        : m_fixedCode;
    m_issued.insert(slot(phone, purpose), {code, Clock::current().nowMs() + m_validMs, 0});
    // The one line that tells a code: it stands in for the text message.
    qCInfo(lcSandbox).noquote() << QStringLiteral("verification code for %1: %2").arg(phone, code);
}

CodeBook::Check CodeBook::use(const QString &phone, const QString &purpose, const QString &code)
{
    const auto it = m_issued.find(slot(phone, purpose));
    if (it == m_issued.end())
        return Check::NoneIssued;
    // Expiry is tested before the code, so even the right code fails from the exact millisecond it
    // expires.
    if (Clock::current().nowMs() >= it->expiresAtMs) {
        m_issued.erase(it);
        return Check::Expired;
    }
    if (!SecretMatch::equals(code, it->code)) {
        // Wrong tries one to four keep the entry; the fifth erases it, and the right code then
        // gets NoneIssued.
        if (++it->wrongTries < kMaxWrongTries)
            return Check::Wrong;
        m_issued.erase(it);
        return Check::TooManyTries;
    }
    m_issued.erase(it);
    return Check::Accepted;
}

QString CodeBook::refusal(Check check)
{
    switch (check) {
    case Check::NoneIssued:
        return QStringLiteral("请先获取验证码");
    case Check::Wrong:
        return QStringLiteral("验证码错误");
    case Check::Expired:
        return QStringLiteral("验证码已过期，请重新获取");
    case Check::TooManyTries:
        return QStringLiteral("验证码错误次数过多，请重新获取");
    case Check::Accepted:
        break;
    }
    return QString();
}
