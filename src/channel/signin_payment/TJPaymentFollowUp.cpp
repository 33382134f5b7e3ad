#include "TJPaymentFollowUp.h"

#include "Dispatch.h"
#include "Log.h"
#include "TJPayStatusPoll.h"
#include "TamMessage.h"
#include "TestHooks.h"

#include <QHash>
#include <memory>

namespace {

const QString kAppPaid = QStringLiteral("充值成功");

QHash<QString, std::shared_ptr<TJPayStatusPoll>> &underWay()
{
    static auto *polls = [] {
        TestHooks::onReset([] { underWay().clear(); });
        return new QHash<QString, std::shared_ptr<TJPayStatusPoll>>;
    }();
    return *polls;
}

// The poll may be the caller: it goes after the current call.
void finish(const QString &orderNumber)
{
    const std::shared_ptr<TJPayStatusPoll> poll = underWay().take(orderNumber);
    Dispatch::mainAsync([poll] {});
}

} // namespace

void TJPaymentFollowUp::confirm(const QString &orderNumber, Paid paid)
{
    if (orderNumber.isEmpty() || underWay().contains(orderNumber))
        return;
    auto poll = std::make_shared<TJPayStatusPoll>();
    underWay().insert(orderNumber, poll);
    poll->start(
        orderNumber, PollCount + 1, PollIntervalMs,
        [orderNumber, paid] {
            finish(orderNumber);
            TamMessage::showMessage(kAppPaid);
            if (paid)
                paid(kAppPaid);
        },
        [orderNumber] {
            qCInfo(lcChannel) << "a payment the payment app reported paid was not confirmed by the server";
            finish(orderNumber);
        });
}

bool TJPaymentFollowUp::isConfirming(const QString &orderNumber)
{
    return underWay().contains(orderNumber);
}
