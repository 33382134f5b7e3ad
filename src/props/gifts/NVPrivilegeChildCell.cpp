#include "NVPrivilegeChildCell.h"

#include "ImageView.h"
#include "Label.h"
#include "NVPropsStyle.h"
#include "TextView.h"

#include <QUrl>

NVPrivilegeChildCell::NVPrivilegeChildCell(QWidget *parent)
    : CollectionViewCell(reuseIdentifier(), parent)
    , m_backImg(new ImageView(QStringLiteral("NVFUNSDK.bundle/gifts/frame_props_common"), this))
    , m_name(new Label(m_backImg))
    , m_iconBg(new ImageView(QStringLiteral("NVFUNSDK.bundle/gifts/time_ptopsbg"), m_backImg))
    , m_icon(new ImageView(m_iconBg))
    , m_num(new Label(m_iconBg))
    , m_giftContent(new TextView(m_backImg))
{
    setupChilds();
}

void NVPrivilegeChildCell::setupChilds()
{
    m_backImg->setUserInteractionEnabled(true);
    m_iconBg->setUserInteractionEnabled(false);
    m_name->setNumberOfLines(0);
    m_name->setAlignment(Qt::AlignCenter);
    m_name->setTextColor(QColor(164, 100, 36));
    m_num->setNumberOfLines(0);
    m_num->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_giftContent->setTextColor(QColor(122, 91, 64));
    m_giftContent->setAlignment(Qt::AlignLeft);
    // The text starts at the box's edge, and a text longer than the box scrolls under the
    // platform's thin cue: the desktop's scroll bar would take a sixth of its width.
    m_giftContent->document()->setDocumentMargin(0);
    m_giftContent->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_giftContent->setShowsScrollIndicator(true);
    layOut(true);
}

void NVPrivilegeChildCell::layOut(bool landscape)
{
    const auto frame = [landscape](double x, double y, double w, double h) {
        return NVPropsStyle::frame(landscape, x, y, w, h);
    };
    const auto font = [landscape](const char *name, double size) {
        return NVPropsStyle::font(landscape, QLatin1String(name), size);
    };
    if (landscape) {
        m_backImg->setGeometry(frame(0, 0, 112, 140));
        m_name->setGeometry(frame(0, 5, 112, 20));
        m_iconBg->setGeometry(frame(32, 35, 50, 50));
        m_icon->setGeometry(frame(7, 7, 35, 35));
        m_num->setGeometry(frame(0, 36, 43, 10));
        // The description keeps 11 units clear of both sides of the card, off its inner border,
        // and reaches down to 134, where three lines fit; the card's inner border runs at 137,
        // so a third line ends clear of it. 90 wide holds eight
        // characters a line at every size, the font's size rounded up to whole pixels or not,
        // so a text wraps alike at each.
        m_giftContent->setGeometry(frame(11, 85, 112 - 2 * 11, 49));
    } else {
        m_backImg->setGeometry(frame(0, 0, 130, 154));
        m_name->setGeometry(frame(0, 5, 130, 25));
        m_iconBg->setGeometry(frame(32, 41, 60, 60));
        m_icon->setGeometry(frame(7, 7, 45, 45));
        m_num->setGeometry(frame(0, 45, 53, 10));
        m_giftContent->setGeometry(frame(12, 101, 130 - 2 * 12, 45));
    }
    m_name->setFont(font("YouSheBiaoTiHei", landscape ? 12 : 14));
    m_num->setFont(font("FZCuYuan-M03S", landscape ? 8 : 10));
    m_giftContent->setFont(font("FZLanTingKanHei-R-GBK", 11));
}

void NVPrivilegeChildCell::binData(const Items &item)
{
    m_model = item;
    if (item.icon.isEmpty())
        m_icon->setImageName(QString());
    else
        m_icon->setImageWithURL(QUrl(item.icon));
    m_icon->setAccessibleName(item.name);
    m_name->setText(item.name);
    NVPropsStyle::showOutlined(m_num, QString::number(item.amount));
    m_giftContent->setText(item.desc);
}

void NVPrivilegeChildCell::binType(qint64 type)
{
    if (type == 1)
        layOut(false);
}
