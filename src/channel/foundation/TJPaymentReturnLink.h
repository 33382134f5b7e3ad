#pragma once

#include "RawURL.h"

// Where a payment returning through the application's URL scheme (host "safepay") goes: the
// payment library's hand-back, which passes the result on to the payment bridge. The bridge
// registers it with setShared(); until then no payment can be pending.
class TJPaymentReturnLink
{
public:
    virtual ~TJPaymentReturnLink() = default;

    // The whole URL as it came.
    virtual void handOverPaymentReturn(const RawURL &url) = 0;

    static TJPaymentReturnLink *shared() { return s_shared; }
    // Not owned; nullptr when the bridge goes.
    static void setShared(TJPaymentReturnLink *link) { s_shared = link; }

private:
    inline static TJPaymentReturnLink *s_shared = nullptr;
};
