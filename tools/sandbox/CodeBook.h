#pragma once

#include <QHash>
#include <QString>

// The verification codes the channel server has sent by text message: one live code for
// each phone and purpose, good for one use until it expires. Times come from the Clock.
class CodeBook
{
public:
    // fixedCode: the code of every message (a random six-digit one when empty).
    CodeBook(const QString &fixedCode, qint64 validSeconds);

    // Issues a code for phone and purpose (replacing an earlier one) and tells it in the
    // log, as the text message would.
    void issue(const QString &phone, const QString &purpose);

    enum class Check { Accepted, NoneIssued, Wrong, Expired, TooManyTries };
    // Accepted uses the code up; a wrong code leaves it live until the fifth wrong try;
    // an expired one is dropped.
    Check use(const QString &phone, const QString &purpose, const QString &code);

    // The refusal text of a check that did not pass.
    static QString refusal(Check check);

private:
    struct Issued {
        QString code;
        qint64 expiresAtMs = 0;
        int wrongTries = 0;
    };
    QString m_fixedCode;
    qint64 m_validMs;
    QHash<QString, Issued> m_issued; // "phone/purpose"
};
