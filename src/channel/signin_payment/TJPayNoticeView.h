#pragma once

#include "View.h"

#include <functional>

class Button;
class Label;

// The card the cashier shows after a web or payment-app payment: the payment's status and
// two buttons, back to the game and on to the game-box page, each handing the result on.
class TJPayNoticeView : public View
{
    Q_OBJECT
public:
    // (failed, the message to report)
    using Block = std::function<void(bool payError, const QString &payStatus)>;

    explicit TJPayNoticeView(QWidget *parent = nullptr);
    void awakeFromNib();
    // The scale the card is drawn at in a window of this size: the notices' design units.
    static double scaleFor(const QSize &window);

    Label *statusL() const { return m_statusL; }
    Button *cancelBtn() const { return m_cancelBtn; }
    Button *goBtn() const { return m_goBtn; }

    QString payStatus() const { return m_payStatus; }
    void setPayStatus(const QString &status) { m_payStatus = status; }
    bool payError() const { return m_payError; }
    void setPayError(bool error) { m_payError = error; }

    void setGoToGameBlock(Block block) { m_goToGameBlock = std::move(block); }
    void setGoToApplyBlock(Block block) { m_goToApplyBlock = std::move(block); }

    // Back to the game: the card leaves its parent, then reports.
    void doCancel();
    // On to the game-box page: reports; whoever holds the card removes it.
    void doGo();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void drawRules(double scale);

    View *m_rim = nullptr;
    Label *m_statusL;
    Button *m_cancelBtn;
    Button *m_goBtn;
    QString m_payStatus;
    bool m_payError = false;
    Block m_goToGameBlock;
    Block m_goToApplyBlock;
};
