/*
 * Builds the portrait pane that shows a title, a rule text and a tip line. The labels are created
 * on first access and kept, so any method can ask for one without caring whether drawIt has run.
 * drawIt places them and showRecordTexts fills them from a menu record. setBottomTip writes styled
 * text to the same tip label, so whichever of the two ran last decides what the tip line shows.
 */
#include "NVPorContentGiftCell.h"

#include "AttributedText.h"
#include "Label.h"
#include "NVPropsStyle.h"

NVPorContentGiftCell::NVPorContentGiftCell(const QString &reuseIdentifier)
    : NVPropsPaneCell(reuseIdentifier, false, false)
{
    // While this constructor runs, an override in a derived pane cannot be reached, so a derived
    // pane has to lay out its own parts from its own constructor.
    NVPorContentGiftCell::drawIt();
}

Label *NVPorContentGiftCell::bottomTipLabel()
{
    if (!m_bottomTipLabel) {
        m_bottomTipLabel = NVPropsStyle::label(this, isLandscape(), QStringLiteral("FZLanTingKanHei-R-GBK"), 10,
                                               QColor(101, 80, 46), Qt::AlignCenter, 0);
    }
    return m_bottomTipLabel;
}

Label *NVPorContentGiftCell::titleLabel()
{
    if (!m_titleLabel) {
        // Set from its box's left edge, on the line the rule's wrapped lines and the list's
        // props start from, rather than floating in the middle of its box.
        m_titleLabel = NVPropsStyle::label(this, isLandscape(), QStringLiteral("YouSheBiaoTiHei"), 20,
                                           QColor(85, 53, 61), Qt::AlignLeft | Qt::AlignVCenter);
    }
    return m_titleLabel;
}

Label *NVPorContentGiftCell::ruleLabel()
{
    if (!m_ruleLabel) {
        m_ruleLabel = NVPropsStyle::label(this, isLandscape(), QStringLiteral("FZLanTingKanHei-R-GBK"), 11,
                                          QColor(101, 80, 46), Qt::AlignLeft | Qt::AlignVCenter, 0);
    }
    return m_ruleLabel;
}

void NVPorContentGiftCell::drawIt()
{
    NVPropsPaneCell::drawIt();
    bottomTipLabel()->setGeometry(frame(22, 484, 320, 22));
    titleLabel()->setGeometry(frame(30, 15, 150, 30));
    // Starts 12 under the title, whose box runs from 15 to 45, so the rule's box spans 57 to 97.
    ruleLabel()->setGeometry(frame(30, 15 + 30 + 12, 220, 40));
    // Comes after the accessors above, which may just have created their labels: a newer child
    // widget stacks over its older siblings.
    nosetLabel()->raise();
}

void NVPorContentGiftCell::showRecordTexts(const NVMenuReplyModel &record)
{
    bottomTipLabel()->setText(record.rule_1);
    titleLabel()->setText(record.title);
    ruleLabel()->setText(record.rule_2);
}

void NVPorContentGiftCell::setBottomTip(const QString &text)
{
    TextAttributes attributes;
    attributes.font = font(QStringLiteral("FZLanTingKanHei-R-GBK"), 10);
    attributes.color = QColor(114, 68, 11);
    attributes.shadow = NVPropsStyle::shadow(false, QColor(244, 241, 233), QPointF(0, 1));
    bottomTipLabel()->setAttributedText(AttributedText(text, attributes));
}
