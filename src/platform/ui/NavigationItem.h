#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

// What the navigation bar shows while its controller is on top of the stack: a title (or a
// title view in its place), a view on the left and one on the right. Without a left view
// the bar shows its back button on every controller but the first, unless the item hides it.
// The item owns its views; the bar borrows them while it shows them. A replaced view is deleted.
class NavigationItem : public QObject
{
    Q_OBJECT
public:
    explicit NavigationItem(QObject *parent = nullptr);
    ~NavigationItem() override;

    void setTitle(const QString &title);
    QString title() const { return m_title; }
    void setTitleView(QWidget *view);
    QWidget *titleView() const { return m_titleView; }
    void setLeftView(QWidget *view);
    QWidget *leftView() const { return m_leftView; }
    void setRightView(QWidget *view);
    QWidget *rightView() const { return m_rightView; }
    void setHidesBackButton(bool hides);
    bool hidesBackButton() const { return m_hidesBackButton; }
    // For a screen whose content stands as a centred column at most this wide in points: the
    // side views stand at the column's edges rather than at a wide bar's ends (0: the bar's).
    void setContentWidth(double points);
    double contentWidth() const { return m_contentWidth; }

signals:
    void changed();

private:
    void replace(QPointer<QWidget> &slot, QWidget *view);

    QString m_title;
    QPointer<QWidget> m_titleView;
    QPointer<QWidget> m_leftView;
    QPointer<QWidget> m_rightView;
    bool m_hidesBackButton = false;
    double m_contentWidth = 0;
};
